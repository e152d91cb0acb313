#include "desktop/LargeBuffers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define SURVIVAL_OWN_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SURVIVAL_OWN_ALLOCATOR 1
#endif
#endif

namespace {

// Stops the compiler from taking a block it can see freed unused out altogether.
void* volatile Kept = nullptr;

void* Touched(size_t bytes) {
    void* block = std::malloc(bytes);
    if (block) std::memset(block, 1, bytes);
    Kept = block;
    return block;
}

#if defined(__GLIBC__) && !defined(SURVIVAL_OWN_ALLOCATOR)
size_t MappedBlocks() {
    return mallinfo2().hblks;
}
#endif

} // namespace

// A target replaced when the level changes frees one large block; the next
// large blocks (the new target, a decoded picture) must still get mappings of
// their own, or their pages stay resident after they are freed.
TEST(LargeBlocksTest, AFreedLargeBlockLeavesTheNextLargeOnesMappedApart) {
#if !defined(__GLIBC__) || defined(SURVIVAL_OWN_ALLOCATOR)
    GTEST_SKIP() << "not the C library's allocator";
#else
    desktop::KeepLargeBlocksMappedApart();
    std::free(Touched(8u << 20));
    const size_t before = MappedBlocks();
    void* next = Touched(1u << 20);
    const size_t during = MappedBlocks();
    std::free(next);
    EXPECT_EQ(during, before + 1) << "a 1 MB block went into the heap after an 8 MB one was freed";
    EXPECT_EQ(MappedBlocks(), before) << "freeing it gave its mapping back";
#endif
}
