#pragma once
// Page pictures and their composed buffers are a few megabytes each and are
// allocated afresh at every page change. Above glibc's default thresholds
// such blocks are mapped and unmapped each time (or the heap top is handed
// back), and touching fresh pages costs more than decoding the picture on a
// virtual machine. The program keeps freed blocks below 64 MB in its heap
// instead, so a page change reuses the memory of the page before; the peak
// stays what it was, only the return of memory to the system waits.
//
// The page window's first open still takes thousands of fresh pages (its
// skin, its page, its buffers). On a virtual machine each fault of a 4 kB
// page costs tens of microseconds under load; the same memory in 2 MB pages
// costs one fault for every 512 of them. Once the launcher has painted, the
// memory made ready for the page window is asked for in such huge pages.
#include <QImage>

#include <cstddef>
#include <functional>

namespace tamsel {

// Called once, before the first picture is decoded.
void keepPageMemory();

// The calling thread's heap grown by bytes now (in huge pages where the
// system gives them), and the new pages touched and given back to it by a
// thread of their own while the caller goes on: the first window built
// afterwards on the calling thread (its viewport, skin and page buffers)
// finds memory that is already there instead of faulting in fresh pages.
// Needs keepPageMemory, which keeps freed blocks in the heap. first, when
// given, runs on that thread before it touches anything.
void touchHeapAhead(std::size_t bytes, std::function<void()> first = {});
// The touching stops: a block the thread has not begun is given back at
// once by the caller, one it has begun within a huge page's worth. A window
// being built now takes each fresh page it needs itself (a huge one, mostly),
// without the touching thread's faults beside its own (on a virtual machine
// the faults of a process's threads wait for each other).
void stopTouchingHeap();

// Asks for huge pages for the whole 2 MB pages inside [start, start + bytes)
// (nothing when none fits, or the system gives none).
void adviseHugePages(void* start, std::size_t bytes);
// The calling thread's heap (a worker's) asked for in huge pages around a
// block of bytes taken and given back at once, to the 2 MB boundaries on
// either side: the thread's next large blocks, carved from the same memory,
// fault in huge pages (a block smaller than 2 MB never holds a whole one
// itself). Once a thread, and only once allowHugePictures was called.
void primeHeapForHugePages(std::size_t bytes);
// From now on, large pictures made by newLargePicture come in huge pages.
// Called once the launcher has painted, whose own pictures stay as they are.
void allowHugePictures();
bool hugePicturesAllowed();
// A picture of the size and format, uninitialised: in memory of its own in
// huge pages when allowHugePictures was called and it takes 2 MB or more,
// else an ordinary QImage. Null when the memory cannot be had.
QImage newLargePicture(int width, int height, QImage::Format format);

// A block of memory of its own, in huge pages, for bytes read and gone once
// used (a large picture's stored bytes, before their decode). Null data when
// it cannot be had.
class LargeBlock {
public:
    explicit LargeBlock(std::size_t bytes);
    ~LargeBlock();
    LargeBlock(const LargeBlock&) = delete;
    LargeBlock& operator=(const LargeBlock&) = delete;
    char* data() const { return m_data; }

private:
    char* m_data = nullptr;
    std::size_t m_mapped = 0;
};

}  // namespace tamsel
