#include "app/wiring.h"

#include "launcher/formselectbook.h"
#include "launcher/launcherwindow.h"
#include "viewer/formmain.h"

#include "controls/messageboxform.h"

// Each subsystem installs its windows here, one line each.

namespace tamsel {

void wireWindows() {
    setPageWindowOpener([] { FormMain::openOnCurrentCourse(); });
    FormMain::setLauncherHooks([] { showFreshLauncher(); },
                               [] {
                                   if (FormSelectBook* launcher = currentLauncher())
                                       launcher->hide(), launcher->deleteLater();
                               });
    installSkinnedMessageBox();
}

}  // namespace tamsel
