/*
 * Serves coroutine frames from free lists, one per 16-byte size class, and carves new ones from
 * the latest 64 KiB block when a list is empty. Larger frames go to the global allocator. Nothing
 * locks, so pooled frames must be allocated and freed on one thread.
 */
#include "engine/core/RoutineFrames.h"

#include <array>
#include <memory>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_POOL_ROUTINE_FRAMES 0
#else
#define ENGINE_POOL_ROUTINE_FRAMES 1
#endif

namespace engine {
#if ENGINE_POOL_ROUTINE_FRAMES
namespace {

constexpr std::size_t kGranule = 16;
constexpr std::size_t kClasses = 64; // frames up to 1 KiB are pooled
constexpr std::size_t kBlockBytes = 64 * 1024;

// The link is written into the freed frame itself, so the smallest class must hold a pointer.
struct FreeFrame {
    FreeFrame* Next;
};

class FramePools {
public:
    void* Allocate(std::size_t size) {
        // Rounds up to a class: 100 bytes gives index 6, a 112-byte frame. 1024 gives 63, the last
        // pooled class; 1025 gives 64.
        const std::size_t index = (size + kGranule - 1) / kGranule - 1;
        if (index >= kClasses) return ::operator new(size);
        if (FreeFrame* frame = free_[index]) {
            free_[index] = frame->Next;
            return frame;
        }
        const std::size_t bytes = (index + 1) * kGranule;
        // used_ counts only the newest block. A tail too short for this frame is left behind.
        if (used_ + bytes > kBlockBytes || blocks_.empty()) {
            blocks_.push_back(std::make_unique<std::byte[]>(kBlockBytes));
            used_ = 0;
        }
        void* frame = blocks_.back().get() + used_;
        used_ += bytes;
        return frame;
    }
    void Free(void* frame, std::size_t size) noexcept {
        // Must match the computation in Allocate, and size must be the one allocated with, or the
        // frame joins the wrong list.
        const std::size_t index = (size + kGranule - 1) / kGranule - 1;
        if (index >= kClasses) {
            ::operator delete(frame);
            return;
        }
        auto* node = static_cast<FreeFrame*>(frame);
        node->Next = free_[index];
        free_[index] = node;
    }

private:
    std::array<FreeFrame*, kClasses> free_{};
    std::vector<std::unique_ptr<std::byte[]>> blocks_;
    std::size_t used_ = 0;
};

FramePools& Pools() {
    // Never destroyed: frames may be freed during static destruction.
    static FramePools* pools = new FramePools();
    return *pools;
}

} // namespace
#endif

void* AllocateRoutineFrame(std::size_t size) {
#if ENGINE_POOL_ROUTINE_FRAMES
    return Pools().Allocate(size);
#else
    return ::operator new(size);
#endif
}

void FreeRoutineFrame(void* frame, std::size_t size) noexcept {
#if ENGINE_POOL_ROUTINE_FRAMES
    Pools().Free(frame, size);
#else
    (void)size;
    ::operator delete(frame);
#endif
}

} // namespace engine
