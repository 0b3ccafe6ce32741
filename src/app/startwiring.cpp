#include "app/wiring.h"

#include "controls/messageboxform.h"
#include "core/appcontext.h"
#include "core/courseoptions.h"
#include "core/editionstart.h"
#include "core/medialocation.h"
#include "core/startsteps.h"
#include "launcher/formselectbook.h"

namespace tamsel {

namespace {

// The program's own start: the edition's full procedure, the disc asked for
// before a message text is read, and the launcher's skin decoded while the
// fonts are installed.
class AppStartSteps : public StartSteps {
public:
    explicit AppStartSteps(AppContext& context) : m_context(context) {}
    void startEdition(int16_t editionId) override { RunEditionStartProcedure(editionId); }
    void pictureLibraryOpened() override { DecodeLauncherSkinAhead(m_context.options()); }
    int16_t checkCourseMedia(int16_t buttonSet) override { return LocateCourseMedia(buttonSet); }

private:
    AppContext& m_context;
};

}  // namespace

void wireStart(AppContext& context) {
    installSkinnedMessageBox(context);
    context.setStartSteps(std::make_unique<AppStartSteps>(context));
}

}  // namespace tamsel
