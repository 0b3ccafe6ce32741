#include "platform/pagememory.h"

#include <malloc.h>
#include <sys/mman.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace tamsel {

namespace {

constexpr std::uintptr_t kHugePage = std::uintptr_t(2) << 20;

// The block taken for the touching, until touched or given back.
struct TouchBlock {
    std::mutex mutex;
    void* block = nullptr;  // not yet taken by the touching thread
    bool stopped = false;
};

std::shared_ptr<TouchBlock>& touching() {
    static std::shared_ptr<TouchBlock> block;
    return block;
}

std::atomic<bool> g_hugePictures{false};

// Memory mapped for one picture or block, whole huge pages at a huge
// page's boundary; unmapped when it goes.
struct MappedRegion {
    uchar* start = nullptr;
    std::size_t size = 0;
    MappedRegion() = default;
    MappedRegion(uchar* s, std::size_t n) : start(s), size(n) {}
    MappedRegion(MappedRegion&& other) noexcept
        : start(std::exchange(other.start, nullptr)), size(other.size) {}
    MappedRegion(const MappedRegion&) = delete;
    MappedRegion& operator=(const MappedRegion&) = delete;
    ~MappedRegion() {
        if (start) munmap(start, size);
    }
};

MappedRegion mapHugePages(std::size_t bytes) {
    const std::size_t size = (bytes + kHugePage - 1) & ~(kHugePage - 1);
    // One huge page more than needed, so that an aligned start lies inside;
    // what lies before and after it goes back at once.
    void* mapped =
        mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return {};
    const std::uintptr_t from = std::uintptr_t(mapped);
    const std::uintptr_t start = (from + kHugePage - 1) & ~(kHugePage - 1);
    if (start > from) munmap(mapped, start - from);
    if (from + size + kHugePage > start + size)
        munmap(reinterpret_cast<void*>(start + size), from + size + kHugePage - (start + size));
    madvise(reinterpret_cast<void*>(start), size, MADV_HUGEPAGE);
    return MappedRegion(reinterpret_cast<uchar*>(start), size);
}

}  // namespace

void keepPageMemory() {
    mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
}

void adviseHugePages(void* start, std::size_t bytes) {
    const std::uintptr_t from = (std::uintptr_t(start) + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t to = (std::uintptr_t(start) + bytes) & ~(kHugePage - 1);
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

void primeHeapForHugePages(std::size_t bytes) {
    thread_local bool primed = false;
    if (primed || !hugePicturesAllowed()) return;
    primed = true;
    void* block = std::malloc(bytes);
    if (!block) return;
    // Outwards: the heap's memory on either side is the same thread's (a
    // range partly outside any mapping is advised where it is mapped).
    const std::uintptr_t from = std::uintptr_t(block) & ~(kHugePage - 1);
    const std::uintptr_t to = (std::uintptr_t(block) + bytes + kHugePage - 1) & ~(kHugePage - 1);
    madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
    std::free(block);
}

void touchHeapAhead(std::size_t bytes, std::function<void()> first) {
    // Taken from the caller's heap (the main thread's is the one the windows
    // use) in one block, one growth of the heap asked for in huge pages, and
    // freed by the other thread back into the same heap once touched, where
    // the caller's next blocks come from. (A heap grown a megabyte at a time
    // held the caller for tens of milliseconds under load, each growth
    // waiting for the other threads' faults.)
    auto state = std::make_shared<TouchBlock>();
    state->block = std::malloc(bytes);
    if (!state->block) return;
    adviseHugePages(state->block, bytes);
    touching() = state;
    std::thread([state, bytes, first = std::move(first)] {
        if (first) first();
        void* block = nullptr;
        {
            const std::lock_guard<std::mutex> lock(state->mutex);
            if (state->stopped) return;
            block = std::exchange(state->block, nullptr);
        }
        // One write a page, from the top down, until told to stop (asked at
        // every huge page's worth).
        auto* pages = static_cast<volatile char*>(block);
        for (std::size_t at = bytes; at >= 4096; at -= 4096) {
            if (at % kHugePage == 0) {
                const std::lock_guard<std::mutex> lock(state->mutex);
                if (state->stopped) break;
            }
            pages[at - 4096] = 0;
        }
        std::free(block);
    }).detach();
}

void stopTouchingHeap() {
    const std::shared_ptr<TouchBlock> state = std::exchange(touching(), {});
    if (!state) return;
    void* left = nullptr;
    {
        const std::lock_guard<std::mutex> lock(state->mutex);
        state->stopped = true;
        left = std::exchange(state->block, nullptr);
    }
    std::free(left);
}

void allowHugePictures() {
    g_hugePictures.store(true, std::memory_order_relaxed);
}

bool hugePicturesAllowed() {
    return g_hugePictures.load(std::memory_order_relaxed);
}

QImage newLargePicture(int width, int height, QImage::Format format) {
    if (!hugePicturesAllowed() || width <= 0 || height <= 0) return QImage(width, height, format);
    const int depth = QImage::toPixelFormat(format).bitsPerPixel();
    const qsizetype bytesPerLine = ((qsizetype(width) * depth + 31) / 32) * 4;
    const std::size_t bytes = std::size_t(bytesPerLine) * std::size_t(height);
    if (bytes < kHugePage) return QImage(width, height, format);
    auto* region = new MappedRegion(mapHugePages(bytes));
    if (!region->start) {
        delete region;
        return QImage(width, height, format);
    }
    QImage picture(
        region->start, width, height, bytesPerLine, format,
        [](void* info) { delete static_cast<MappedRegion*>(info); }, region);
    if (picture.isNull()) delete region;
    return picture;
}

LargeBlock::LargeBlock(std::size_t bytes) {
    MappedRegion region = mapHugePages(bytes);
    m_data = reinterpret_cast<char*>(std::exchange(region.start, nullptr));
    m_mapped = region.size;
}

LargeBlock::~LargeBlock() {
    if (m_data) munmap(m_data, m_mapped);
}

}  // namespace tamsel
