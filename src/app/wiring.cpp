#include "app/wiring.h"

#include <QPointer>

#include "controls/messageboxform.h"
#include "core/appcontext.h"
#include "core/editionstart.h"
#include "core/medialocation.h"
#include "launcher/formselectbook.h"
#include "launcher/launcherwindow.h"
#include "progress/formuser.h"
#include "viewer/formmain.h"

namespace tamsel {

namespace {

// Every window of the program, opened by name. The launcher's part knows the
// launcher on screen; the page window is opened afresh on each book.
class AppWindows : public LauncherWindows {
public:
    using LauncherWindows::LauncherWindows;

    void openPageWindow() override {
        if (m_pageWindow) m_pageWindow->deleteLater();
        m_pageWindow = FormMain::openOnCurrentCourse(context());
    }
    void showUsers() override { showUsersWindow(currentLauncher()); }

private:
    QPointer<FormMain> m_pageWindow;
};

}  // namespace

void wireWindows(AppContext& context) {
    context.setWindows(std::make_unique<AppWindows>(context));
    installSkinnedMessageBox(context);
    context.editionStart = [](int16_t id) { RunEditionStartProcedure(id); };
    context.mediaCheck = [](int16_t buttons) { return int(LocateCourseMedia(buttons)); };
}

}  // namespace tamsel
