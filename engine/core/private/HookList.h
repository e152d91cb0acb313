#pragma once
// The behaviours that receive one per-frame hook, in the order they started.
// Removal leaves a hole that is compacted after the pass, so a behaviour may
// disable or destroy any other while the list is being dispatched.
//
// Each entry keeps the behaviour beside its state: the pass calls through the
// behaviour pointer read from the list itself, without a dependent load of the
// state first (the state is only needed to add, remove and compact).

#include "BehaviourState.h"

#include <cstddef>
#include <vector>

namespace engine {

class HookList {
public:
    explicit HookList(HookSlot slot) : slot_(slot) {}

    void Add(BehaviourState& state) {
        if (state.HookIndex[slot_] >= 0) return;
        state.HookIndex[slot_] = static_cast<int>(items_.size());
        items_.push_back({state.Self, &state});
    }
    void Remove(BehaviourState& state) {
        const int index = state.HookIndex[slot_];
        if (index < 0) return;
        items_[static_cast<std::size_t>(index)] = Entry{};
        state.HookIndex[slot_] = -1;
        ++holes_;
        if (depth_ == 0 && holes_ * 2 > items_.size()) Compact();
    }
    // Behaviours added during the pass wait for the next one.
    template <class F> void Dispatch(F&& call) {
        ++depth_;
        const std::size_t count = items_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (Behaviour* self = items_[i].Self) call(*self);
        }
        if (--depth_ == 0 && holes_ > 0) Compact();
    }
    std::size_t Size() const { return items_.size() - holes_; }

private:
    void Compact() {
        std::size_t write = 0;
        for (const Entry& entry : items_) {
            if (!entry.Self) continue;
            entry.State->HookIndex[slot_] = static_cast<int>(write);
            items_[write++] = entry;
        }
        items_.resize(write);
        holes_ = 0;
    }
    struct Entry {
        Behaviour* Self = nullptr; // null: a hole left by a removal
        BehaviourState* State = nullptr;
    };
    HookSlot slot_;
    std::vector<Entry> items_;
    std::size_t holes_ = 0;
    int depth_ = 0;
};

} // namespace engine
