#include "app/wiring.h"

#include "launcher/formselectbook.h"
#include "launcher/launcherwindow.h"
#include "progress/formuser.h"
#include "viewer/formmain.h"

#include "controls/messageboxform.h"
#include "core/editionstart.h"
#include "core/medialocation.h"
#include "core/messagebox.h"
#include "core/startup.h"

// Each subsystem installs its windows here, one line each.

namespace tamsel {

void wireWindows() {
    installLauncherWindows();
    setPageWindowOpener([] { FormMain::openOnCurrentCourse(); });
    FormMain::setLauncherHooks([] { showFreshLauncher(); },
                               [] {
                                   if (FormSelectBook* launcher = currentLauncher()) launcher->unloadLater();
                               });
    setUsersDialog([] { showUsersWindow(currentLauncher()); });
    installSkinnedMessageBox();
    setEditionStartProcedure([](int16_t id) { RunEditionStartProcedure(id); });
    setMessageMediaCheck([](int16_t buttons) { return int(LocateCourseMedia(buttons)); });
}

}  // namespace tamsel
