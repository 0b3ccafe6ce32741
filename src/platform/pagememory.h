#pragma once
// Page pictures and their composed buffers are a few megabytes each and are
// allocated afresh at every page change. Above glibc's default thresholds
// such blocks are mapped and unmapped each time (or the heap top is handed
// back), and touching fresh pages costs more than decoding the picture on a
// virtual machine. The program keeps freed blocks below 64 MB in its heap
// instead, so a page change reuses the memory of the page before; the peak
// stays what it was, only the return of memory to the system waits.
namespace tamsel {

// Called once, before the first picture is decoded.
void keepPageMemory();

}  // namespace tamsel
