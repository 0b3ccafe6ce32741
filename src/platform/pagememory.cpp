#include "platform/pagememory.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <thread>
#include <vector>

namespace tamsel {

namespace {
std::atomic<bool> g_stopTouching{false};
}  // namespace

void keepPageMemory() {
    mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
}

void touchHeapAhead(std::size_t bytes, std::function<void()> first) {
    // Taken from the caller's heap (the main thread's is the one the windows
    // use) in blocks of a megabyte, one after the other; freed by the other
    // thread back into the same heap, which keeps them. The blocks are
    // touched and freed from the last one, at the top of the heap, down:
    // each one freed joins the free memory the caller's next large blocks
    // come from, so a window built while the touching runs already finds
    // part of its memory there.
    constexpr std::size_t kBlock = 1u << 20;
    std::vector<void*> blocks;
    for (std::size_t taken = 0; taken < bytes; taken += kBlock)
        if (void* block = std::malloc(kBlock)) blocks.push_back(block);
    std::thread([blocks = std::move(blocks), first = std::move(first)] {
        if (first) first();
        for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) {
            // One write a page (a store before free() could be left out),
            // until told to stop (asked every 64 KB).
            auto* pages = static_cast<volatile char*>(*it);
            for (std::size_t at = 0; at < kBlock; at += 4096) {
                if (at % (64u << 10) == 0 && g_stopTouching.load(std::memory_order_relaxed)) break;
                pages[at] = 0;
            }
            std::free(*it);
        }
    }).detach();
}

void stopTouchingHeap() {
    g_stopTouching.store(true, std::memory_order_relaxed);
}

}  // namespace tamsel
