#pragma once
// Connects the windows of the subsystems through core's hooks (core never
// includes a window of a higher layer). Called once by main() before start-up.
namespace tamsel {
void wireWindows();
}
