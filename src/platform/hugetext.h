#pragma once
// The machine code of the program (and of the libraries it names) in 2 MB
// pages. A page change runs a little code in many places (the page window's
// steps, Qt's widgets, painter and events) right after its decode has swept
// the caches; on a virtual machine each of those code pages then costs a
// nested page-table walk. Mapped in huge pages, the same code needs a few
// translations instead of hundreds.
//
// Each chosen code segment's whole 2 MB pages are copied into fresh memory
// in huge pages, made read-only and executable, and moved over the original
// range in one step, so every address keeps its bytes at every moment. The
// edges of a segment that fill no whole huge page stay as they were. The
// copies are private memory (the file's pages stay in the page cache).
//
// Off with TAMSEL_HUGE_TEXT=0, and always under a sanitizer or valgrind
// (which watch the code's mappings).
#include <QStringList>

#include <cstddef>
#include <functional>

namespace tamsel {

struct HugeTextResult {
    int segments = 0;       // code segments moved, wholly or in part
    std::size_t bytes = 0;  // bytes now in huge pages
};

// The code segments of the executable and of the loaded libraries whose file
// names start with one of libraryPrefixes, moved as above, in that order
// (the executable first); stop, when given, is asked before each segment,
// and true leaves the rest as they are. Once per process: once a call has
// begun on a segment, later calls do nothing and return nothing moved.
HugeTextResult moveCodeToHugePages(const QStringList& libraryPrefixes,
                                   const std::function<bool()>& stop = {});
// False when the switch or the build rules moving code out.
bool hugeTextAllowed();

}  // namespace tamsel
