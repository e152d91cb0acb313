#pragma once
// The one owner of the behaviour life cycle. It keeps each behaviour's state
// (created, live, started), the per-frame dispatch lists, the start queue and
// the creation batch, and runs the one retire sequence that destroying an
// object and destroying a single behaviour share. Every hook call goes
// through here, so nothing a behaviour throws unwinds through the engine.
//
// The world owns it; objects, behaviours, the scheduler and scene creation
// reach it through WorldInternals.

#include "BehaviourState.h"
#include "HookList.h"

#include "engine/core/Object.h"

#include <cstdint>
#include <deque>
#include <vector>

namespace engine {

class Behaviour;
class Scheduler;
class SceneObject;

class Lifecycle {
public:
    explicit Lifecycle(Scheduler& scheduler);
    Lifecycle(const Lifecycle&) = delete;
    Lifecycle& operator=(const Lifecycle&) = delete;

    // A behaviour was added to an object: it gets its state, and its creation
    // hooks run now (or when the open batch closes).
    void Added(Behaviour& behaviour);
    // Brings a behaviour's hooks in line with its enabled flag and its object's
    // active state: creation, activation, queuing its start, deactivation.
    void Refresh(Behaviour& behaviour);
    void RefreshHierarchy(SceneObject& object);

    // While a batch is open, new behaviours get no hooks; closing the outermost
    // batch runs the creation hooks of everything created in it, in order.
    void BeginBatch() { ++batchDepth_; }
    void EndBatch();

    // The frame's hook phases (FrameLoop.cpp holds their order).
    void RunStarts();
    void RunPhysicsStepHooks(double dt);
    void RunFrameHooks(double dt);
    void RunAfterFrameHooks(double dt);
    void AppSuspend(Behaviour& behaviour, bool suspended);

    // The retire sequence: every live behaviour of the list is deactivated
    // first, then `beforeTeardown` runs (the world marks the objects as dying),
    // then each one's routines and calls end and its OnTeardown runs. The
    // behaviours' states are released.
    template <class F> void Retire(const std::vector<Behaviour*>& behaviours, F&& beforeTeardown) {
        for (Behaviour* b : behaviours)
            Deactivate(*b);
        beforeTeardown();
        for (Behaviour* b : behaviours)
            Teardown(*b);
    }

    // Drops a retired behaviour's state, just before the behaviour is deleted
    // (not at retirement: hooks still running may look at it).
    void Release(Behaviour& behaviour);

    // The state of a behaviour that has not been released.
    BehaviourState& StateOf(const Behaviour& behaviour);
    bool IsLive(const Behaviour& behaviour) const;
    size_t FrameHookCount() const { return frameHooks_.Size(); }

private:
    void AddToHooks(BehaviourState& state);
    void RemoveFromHooks(BehaviourState& state);
    void Deactivate(Behaviour& behaviour);
    void Teardown(Behaviour& behaviour);

    Scheduler& scheduler_;
    std::deque<BehaviourState> states_; // a deque: dispatch lists hold pointers into it
    std::vector<uint32_t> freeStates_;
    HookList frameHooks_{FrameHookSlot};
    HookList physicsStepHooks_{PhysicsStepHookSlot};
    HookList afterFrameHooks_{AfterFrameHookSlot};
    std::vector<Ref<Behaviour>> pendingStarts_;
    std::vector<Ref<Behaviour>> batchCreated_;
    int batchDepth_ = 0;
};

} // namespace engine
