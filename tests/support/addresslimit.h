#pragma once
// Caps this process's address space at what it has now and extraBytes more,
// for a death test's child that must not take more memory than that. Does
// nothing under the address sanitizer, whose shadow memory leaves no room.
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>

namespace tamsel::test {

inline void limitAddressSpace(int64_t extraBytes) {
#if !defined(__SANITIZE_ADDRESS__)
    std::ifstream statm("/proc/self/statm");
    unsigned long pages = 0;
    statm >> pages;
    const rlimit limit{rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + rlim_t(extraBytes), RLIM_INFINITY};
    setrlimit(RLIMIT_AS, &limit);
#else
    (void)extraBytes;
#endif
}

}  // namespace tamsel::test
