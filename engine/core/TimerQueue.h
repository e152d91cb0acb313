#pragma once
// A min-heap of timed entries ordered by due time, ties broken by the order
// of scheduling so equal due times fire first-come first-served. Cancelled
// entries are not searched for: their owner's generation moves on and they
// are dropped when they reach the top. A frame with nothing due costs one
// comparison whatever the number pending.
//
// An entry is due once the clock is within DueTolerance of its time. The
// clock is a sum of frame steps and a due time a sum of whole waits, and the
// two round differently: sixty steps of 1/60 s add up to a hair under one
// second, so an exact comparison ended a one-second wait a frame late, and a
// wait repeated in a loop lost a frame every time.

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

struct TimerEntry {
    double Due;
    uint64_t Sequence;
    uint32_t Slot;
    uint32_t Generation;
};

class TimerQueue {
public:
    void Push(double due, uint32_t slot, uint32_t generation) {
        heap_.push_back(TimerEntry{due, nextSequence_++, slot, generation});
        std::push_heap(heap_.begin(), heap_.end(), Later{});
    }
    // A microsecond: far above the rounding of frame sums over days of play,
    // far below a frame even at the pause scale (1/6000 s at 60 frames a second).
    static constexpr double DueTolerance = 1e-6;

    bool HasDue(double now) const { return !heap_.empty() && heap_.front().Due <= now + DueTolerance; }
    const TimerEntry& Top() const { return heap_.front(); }
    TimerEntry Pop() {
        std::pop_heap(heap_.begin(), heap_.end(), Later{});
        TimerEntry entry = heap_.back();
        heap_.pop_back();
        return entry;
    }
    size_t Size() const { return heap_.size(); }
    bool Empty() const { return heap_.empty(); }
    void Clear() { heap_.clear(); }

private:
    // A function object, not a function pointer, so the heap algorithms inline it.
    struct Later {
        bool operator()(const TimerEntry& a, const TimerEntry& b) const {
            return a.Due != b.Due ? a.Due > b.Due : a.Sequence > b.Sequence;
        }
    };
    std::vector<TimerEntry> heap_;
    uint64_t nextSequence_ = 0;
};

} // namespace engine
