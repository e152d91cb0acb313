#pragma once
// A min-heap of timed entries ordered by due time, ties broken by the order
// of scheduling so equal due times fire first-come first-served. Cancelled
// entries are not searched for: their owner's generation moves on and they
// are dropped when they reach the top. A frame with nothing due costs one
// comparison whatever the number pending.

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
    bool HasDue(double now) const { return !heap_.empty() && heap_.front().Due <= now; }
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
