#pragma once
// The routines waiting one frame. A wait registered during frame N is due in
// frame N+1. Nearly every such wait is registered by a routine resumed in the
// routine phase itself, so that path is one push with no frame check; waits
// registered elsewhere in a frame (an OnFrame starting a routine) carry their
// frame number and are held back until the frame count has moved on.

#include <cstddef>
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
        if (inPhase_) [[likely]] {
            next_.push_back({slot, generation});
        } else {
            AddOutsidePhase(slot, generation);
        }
    }

    // Starts the routine phase: `due` receives every wait registered before the
    // current frame; waits added until EndPhase are due next frame.
    void BeginPhase(std::vector<FrameWait>& due) {
        due.clear();
        std::swap(due, next_); // all registered in earlier routine phases
        std::size_t kept = 0;
        for (const OutsideWait& wait : outside_) {
            if (wait.Frame < frame_) {
                due.push_back({wait.Slot, wait.Generation});
            } else {
                outside_[kept++] = wait;
            }
        }
        outside_.resize(kept);
        inPhase_ = true;
    }
    void EndPhase() { inPhase_ = false; }

private:
    struct OutsideWait {
        uint32_t Slot;
        uint32_t Generation;
        int64_t Frame;
    };
    [[gnu::noinline]] void AddOutsidePhase(uint32_t slot, uint32_t generation) {
        outside_.push_back({slot, generation, frame_});
    }

    const int64_t& frame_;
    std::vector<FrameWait> next_;
    std::vector<OutsideWait> outside_;
    bool inPhase_ = false;
};

} // namespace engine
