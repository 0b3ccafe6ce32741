#include "platform/processend.h"

#include <cstdio>
#include <cstdlib>

#include "platform/tempfolder.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace tamsel {

void endProcess(int status) {
    removePrivateTempFolder();
    std::fflush(nullptr);
#if defined(__SANITIZE_ADDRESS__)
    // Reports the leaks and ends the process with the checker's own status
    // when it finds one; returns when it finds none.
    __lsan_do_leak_check();
#endif
    std::_Exit(status);
}

}  // namespace tamsel
