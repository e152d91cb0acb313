#pragma once
// The routines waiting one frame. A wait registered during frame N is due in
// frame N+1: waits go to the current frame's list, which becomes the "due"
// list once the frame count moves on. Inline, because a routine that waits
// every frame registers here on every resume.

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

struct FrameWait {
    uint32_t Slot;
    uint32_t Generation;
};

class FrameWaits {
public:
    explicit FrameWaits(const int64_t& frameCounter) : frame_(frameCounter) {}

    [[gnu::always_inline]] void Add(uint32_t slot, uint32_t generation) {
        if (thisFrame_ != frame_) [[unlikely]] Rotate();
        this_.push_back({slot, generation});
    }

    // Moves the waits registered before the current frame into `out`.
    void TakeDue(std::vector<FrameWait>& out) {
        if (thisFrame_ != frame_) Rotate();
        out.clear();
        std::swap(out, before_);
    }

private:
    [[gnu::noinline]] void Rotate() {
        // Everything in the current list belongs to an earlier frame now.
        if (before_.empty()) {
            std::swap(before_, this_);
        } else {
            before_.insert(before_.end(), this_.begin(), this_.end());
            this_.clear();
        }
        thisFrame_ = frame_;
    }

    const int64_t& frame_;
    std::vector<FrameWait> before_;
    std::vector<FrameWait> this_;
    int64_t thisFrame_ = 0;
};

} // namespace engine
