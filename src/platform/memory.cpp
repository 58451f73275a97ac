#include "platform/memory.h"

#include <malloc.h>

namespace platform {

void TuneHeap() {
#ifdef __GLIBC__
    constexpr int kMiB = 1 << 20;
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_MMAP_THRESHOLD, 12 * kMiB);  // above any picture, below an atlas page
    mallopt(M_TRIM_THRESHOLD, 48 * kMiB);
#endif
}

}  // namespace platform
