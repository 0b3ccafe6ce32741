#include "platform/pagememory.h"

#include <malloc.h>

namespace tamsel {

void keepPageMemory() {
    mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
}

}  // namespace tamsel
