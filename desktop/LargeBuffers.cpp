#include "desktop/LargeBuffers.h"

#include <cstdlib> // for the C library's own macros, tested below

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace desktop {

void KeepLargeBlocksMappedApart() {
#if defined(__GLIBC__)
    // The C library's own starting values; setting them at all is what stops
    // them moving. Both: by the time a window opens a large block may already
    // have been freed, and the raised trim threshold would keep up to twice
    // that block's size of freed heap resident.
    constexpr int LargeBlockBytes = 128 * 1024;
    mallopt(M_MMAP_THRESHOLD, LargeBlockBytes);
    mallopt(M_TRIM_THRESHOLD, LargeBlockBytes);
#endif
}

} // namespace desktop
