#pragma once
// Windows of higher layers that core opens at start-up, installed by
// src/app/wiring.cpp so core never includes them.
#include <functional>

namespace tamsel {

// Shows the launcher window without waiting.
void setShowLauncher(std::function<void()> show);
// Calls the installed launcher, or shows a plain window with the edition's
// title while no launcher is installed.
void showLauncherWindow();

}  // namespace tamsel
