#include "platform/pagememory.h"

#include <malloc.h>

#include <cstdlib>
#include <thread>

namespace tamsel {

void keepPageMemory() {
    mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
}

void touchHeapAhead(std::size_t bytes) {
    // Taken from the caller's heap (the main thread's is the one the windows
    // use); freed by the other thread back into the same heap, which keeps it.
    void* block = std::malloc(bytes);
    if (!block) return;
    std::thread([block, bytes] {
        // One write a page (a store before free() could be left out).
        auto* pages = static_cast<volatile char*>(block);
        for (std::size_t at = 0; at < bytes; at += 4096) pages[at] = 0;
        std::free(block);
    }).detach();
}

}  // namespace tamsel
