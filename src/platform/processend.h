#pragma once
// How the program and its test runners end, once everything they own is
// torn down: the standard streams flushed, then the process ended without the
// libraries' static destructors. Qt Multimedia's PulseAudio engine is one of
// those; its destructor stops the engine's mainloop thread while that thread
// may still be dispatching, and libpulse then aborts now and then
// ("Assertion 'pd' failed", "io_events_please_scan == 0"), after every
// window has closed and every file is written. Nothing of ours waits for a
// static destructor: the log file is written unbuffered, the learner's files
// are saved as each step ends, and Qt's post routines run when the
// application object goes, before this is called.
//
// The process's private temporary folder goes first.
//
// In a sanitizer build the leak check still runs first, as it would at exit.

namespace tamsel {

[[noreturn]] void endProcess(int status);

}  // namespace tamsel
