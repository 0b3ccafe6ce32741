#include "platform/pagememory.h"

#include <malloc.h>
#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace tamsel {

namespace {

constexpr std::uintptr_t kHugePage = std::uintptr_t(2) << 20;

// The blocks taken for the touching, until touched or given back.
struct TouchBlocks {
    std::mutex mutex;
    std::vector<void*> blocks;  // the last one is touched first
    bool stopped = false;
};

std::shared_ptr<TouchBlocks>& touching() {
    static std::shared_ptr<TouchBlocks> blocks;
    return blocks;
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

void touchHeapAhead(std::size_t bytes, std::function<void()> first) {
    // Taken from the caller's heap (the main thread's is the one the windows
    // use) in blocks of a megabyte, one after the other; freed by the other
    // thread back into the same heap, which keeps them. The blocks are
    // touched and freed from the last one, at the top of the heap, down:
    // each one freed joins the free memory the caller's next large blocks
    // come from, so a window built while the touching runs already finds
    // part of its memory there.
    constexpr std::size_t kBlock = 1u << 20;
    auto state = std::make_shared<TouchBlocks>();
    for (std::size_t taken = 0; taken < bytes; taken += kBlock)
        if (void* block = std::malloc(kBlock)) state->blocks.push_back(block);
    if (state->blocks.empty()) return;
    // The heap grows upwards, so the blocks lie one after the other: their
    // span is asked for in huge pages (a block mapped on its own is too
    // small for one).
    const auto [low, high] = std::minmax_element(state->blocks.begin(), state->blocks.end());
    const std::size_t span = std::uintptr_t(*high) + kBlock - std::uintptr_t(*low);
    if (span <= bytes + state->blocks.size() * 64) adviseHugePages(*low, span);
    touching() = state;
    std::thread([state, first = std::move(first)] {
        if (first) first();
        for (;;) {
            void* block = nullptr;
            {
                const std::lock_guard<std::mutex> lock(state->mutex);
                if (state->stopped || state->blocks.empty()) return;
                block = state->blocks.back();
                state->blocks.pop_back();
            }
            // One write a page (a store before free() could be left out).
            auto* pages = static_cast<volatile char*>(block);
            for (std::size_t at = 0; at < kBlock; at += 4096) pages[at] = 0;
            std::free(block);
        }
    }).detach();
}

void stopTouchingHeap() {
    const std::shared_ptr<TouchBlocks> state = std::exchange(touching(), {});
    if (!state) return;
    std::vector<void*> left;
    {
        const std::lock_guard<std::mutex> lock(state->mutex);
        state->stopped = true;
        left.swap(state->blocks);
    }
    for (void* block : left) std::free(block);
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
