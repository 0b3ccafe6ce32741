#pragma once
// Builds the program's window directory and fills the application context
// with the presenters and start-up steps of the subsystems (core never
// includes a window of a higher layer). Called once by main() before start-up.
namespace tamsel {
class AppContext;
void wireWindows(AppContext& context);
}  // namespace tamsel
