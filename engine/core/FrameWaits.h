#pragma once
// The routines waiting one frame. A wait registered during frame N is due in
// frame N+1.
//
// Nearly every such wait comes from a routine that was itself resumed from a
// one-frame wait and waits again. Such a waiter keeps its entry: the entry
// stays where it is, so a frame of steady waiters costs no queue traffic. Any
// other wait registered in the routine phase is appended; from the first one
// on, waiters that wait again are appended too, so the list stays in
// registration order. Waits registered outside the phase (an OnFrame starting
// a routine) carry their frame number and are held back until the frame count
// has moved on.

#include "engine/core/Routine.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// The coroutine is only touched once the slot's generation shows the routine
// is still running (ending a routine moves its slot's generation on).
struct FrameWait {
    Routine::Handle Coroutine;
    uint32_t Slot;
    uint32_t Generation;
};

class FrameWaits {
public:
    explicit FrameWaits(const int64_t& frameCounter) : frame_(frameCounter) {}

    // A wait registered by anything but the waiter being resumed by ResumeDue.
    void Add(FrameWait wait) {
        if (!inPhase_) {
            outside_.push_back({wait, frame_});
            return;
        }
        appending_ = true; // entries kept from here on would sit before this newer one
        appended_.push_back(wait);
    }

    // Starts the routine phase and resumes every one-frame wait registered
    // before it, in order: `resume(wait)` returns whether that routine waits
    // one frame again. Waits added until EndPhase are due in the next phase.
    template <class Resume> void ResumeDue(Resume&& resume) {
        inPhase_ = true;
        appending_ = false;
        TakeOutsideWaits();
        // Nothing is added to this list while it is walked (waits registered
        // meanwhile go to appended_), so it can be walked by pointer.
        FrameWait* kept = waiting_.data();
        FrameWait* const end = kept + waiting_.size();
        for (FrameWait* wait = kept; wait != end; ++wait) {
            if (!resume(*wait)) continue;
            if (appending_) [[unlikely]] {
                appended_.push_back(*wait);
            } else {
                // Towards the front, never past an entry not yet read.
                if (kept != wait) *kept = *wait;
                ++kept;
            }
        }
        waiting_.resize(static_cast<std::size_t>(kept - waiting_.data()));
    }
    void EndPhase() {
        inPhase_ = false;
        waiting_.insert(waiting_.end(), appended_.begin(), appended_.end());
        appended_.clear();
    }

private:
    struct OutsideWait {
        FrameWait Wait;
        int64_t Frame;
    };

    void TakeOutsideWaits() {
        std::size_t held = 0;
        for (const OutsideWait& wait : outside_) {
            if (wait.Frame < frame_) {
                waiting_.push_back(wait.Wait);
            } else {
                outside_[held++] = wait;
            }
        }
        outside_.resize(held);
    }

    const int64_t& frame_;
    std::vector<FrameWait> waiting_;   // due in the next routine phase
    std::vector<FrameWait> appended_;  // registered in this phase, due after the kept ones
    std::vector<OutsideWait> outside_; // registered outside the phase
    bool appending_ = false;
    bool inPhase_ = false;
};

} // namespace engine
