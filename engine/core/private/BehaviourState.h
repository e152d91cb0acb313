#pragma once
// What the life cycle keeps for each behaviour: where it is in its life and
// which dispatch lists and scheduler slots it holds. Only the life cycle and
// the scheduler read it; behaviours see it through their public queries.

#include <cstdint>
#include <vector>

namespace engine {

class Behaviour;

enum HookSlot : int { FrameHookSlot = 0, PhysicsStepHookSlot = 1, AfterFrameHookSlot = 2, HookSlotCount = 3 };

struct BehaviourState {
    Behaviour* Self = nullptr;
    bool Created = false;     // OnCreate has run
    bool Live = false;        // enabled, object active, between OnActivated and OnDeactivated
    bool Started = false;     // OnStart has run
    bool StartQueued = false; // waiting in the start queue
    int HookIndex[HookSlotCount] = {-1, -1, -1};
    std::vector<uint32_t> RoutineSlots; // the scheduler's routines of this behaviour
    std::vector<uint32_t> CallSlots;    // the scheduler's timed calls of this behaviour
};

} // namespace engine
