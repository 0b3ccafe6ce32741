#pragma once
// Time stamps of the start, for measuring what runs before the launcher's
// first paint and in the first open after it (the start's last steps, the
// windows module's load, the page window's build): with TAMSEL_START_TRACE
// set, each stamp writes one line
//   start_stamp WHAT MONOTONIC_US THREAD_CPU_US
// to standard error. Without it a stamp costs one test of a flag.
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace tamsel {

inline void startStamp(const char* what) {
    static const bool on = std::getenv("TAMSEL_START_TRACE") != nullptr;
    if (!on) return;
    timespec mono{}, cpu{};
    clock_gettime(CLOCK_MONOTONIC, &mono);
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
    std::fprintf(stderr, "start_stamp %s %lld %lld\n", what, mono.tv_sec * 1000000LL + mono.tv_nsec / 1000,
                 cpu.tv_sec * 1000000LL + cpu.tv_nsec / 1000);
}

}  // namespace tamsel
