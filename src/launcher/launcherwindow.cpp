#include "launcher/launcherwindow.h"

#include "launcher/formselectbook.h"

namespace tamsel {

FormSelectBook* LauncherWindows::showFreshLauncher() {
    if (m_current && !m_current->isUnloading()) m_current->unloadLater();
    auto* form = new FormSelectBook(*this);
    m_current = form;
    form->load();
    form->show();
    form->raise();
    form->activateWindow();
    return form;
}

FormSelectBook* LauncherWindows::currentLauncher() const {
    FormSelectBook* f = m_current;
    return f && !f->isUnloading() ? f : nullptr;
}

void LauncherWindows::unloadLauncher() {
    if (FormSelectBook* f = currentLauncher()) f->unloadLater();
}

}  // namespace tamsel
