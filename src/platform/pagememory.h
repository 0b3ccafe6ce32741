#pragma once
// Page pictures and their composed buffers are a few megabytes each and are
// allocated afresh at every page change. Above glibc's default thresholds
// such blocks are mapped and unmapped each time (or the heap top is handed
// back), and touching fresh pages costs more than decoding the picture on a
// virtual machine. The program keeps freed blocks below 64 MB in its heap
// instead, so a page change reuses the memory of the page before; the peak
// stays what it was, only the return of memory to the system waits.
#include <cstddef>
#include <functional>

namespace tamsel {

// Called once, before the first picture is decoded.
void keepPageMemory();

// The calling thread's heap grown by bytes now, and the new pages touched and
// given back to it by a thread of their own while the caller goes on: the
// first window built afterwards on the calling thread (its viewport, skin and
// page buffers) finds memory that is already there instead of faulting in
// fresh pages. Needs keepPageMemory, which keeps freed blocks in the heap.
// first, when given, runs on that thread before it touches anything.
void touchHeapAhead(std::size_t bytes, std::function<void()> first = {});
// The touching stops: the blocks not yet touched are given back as they are.
// A window being built now takes each fresh page it needs itself, without
// the touching thread's faults beside its own (on a virtual machine the
// faults of a process's threads wait for each other).
void stopTouchingHeap();

}  // namespace tamsel
