/*
 * Refresh compares what is recorded for a behaviour with its enabled flag and its object's active
 * state, and runs the hooks that close the gap. A first activation puts the behaviour into
 * pendingStarts_; RunStarts calls OnStart, and only then does it join the dispatch lists walked
 * once per phase. Created, Live and Started are set before their hook is called, so a hook that
 * leads back into Refresh does not run twice, and the state is read afresh afterwards. At the end
 * of a life Deactivate precedes Teardown, and Release comes last because both need the state.
 */
#include "Lifecycle.h"

#include "ObjectInternals.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/core/TypeRegistry.h"

#include <fmt/format.h>

#include <exception>

namespace engine {
namespace {

constexpr uint32_t kNoSlot = Behaviour::kNoLifecycleSlot;

// Nothing a behaviour throws may unwind through the engine: log it and go on
// with the next behaviour, as the rest of the frame does not depend on it.
template <class F> void CallHook(Behaviour& behaviour, const char* hook, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error(fmt::format("{} of '{}' ({}) failed: {}", hook, behaviour.Owner().Name(),
                               behaviour.Type().Name, e.what()));
    } catch (...) {
        Log::Error(
            fmt::format("{} of '{}' ({}) failed", hook, behaviour.Owner().Name(), behaviour.Type().Name));
    }
}

// Parents come before their children, depth first, so RefreshHierarchy reaches a parent's
// behaviours ahead of those below it.
void CollectSubtree(SceneObject& root, std::vector<SceneObject*>& out) {
    out.push_back(&root);
    const auto& children = root.GetTransform().Children();
    for (size_t i = 0; i < children.size(); ++i)
        CollectSubtree(children[i]->Owner(), out);
}

} // namespace

Lifecycle::Lifecycle(Scheduler& scheduler) : scheduler_(scheduler) {}

BehaviourState& Lifecycle::StateOf(const Behaviour& behaviour) {
    const uint32_t slot = ObjectInternals::LifecycleSlot(behaviour);
    ENGINE_ASSERT(slot != kNoSlot, "a behaviour without life-cycle state");
    return states_[slot];
}

bool Lifecycle::IsLive(const Behaviour& behaviour) const {
    const uint32_t slot = ObjectInternals::LifecycleSlot(behaviour);
    return slot != kNoSlot && states_[slot].Live;
}

void Lifecycle::Added(Behaviour& behaviour) {
    uint32_t slot;
    if (!freeStates_.empty()) {
        slot = freeStates_.back();
        freeStates_.pop_back();
        states_[slot] = BehaviourState{};
    } else {
        slot = static_cast<uint32_t>(states_.size());
        states_.emplace_back();
    }
    states_[slot].Self = &behaviour;
    ObjectInternals::LifecycleSlot(behaviour) = slot;
    if (batchDepth_ > 0) {
        batchCreated_.emplace_back(&behaviour);
    } else {
        Refresh(behaviour);
    }
}

void Lifecycle::Release(Behaviour& behaviour) {
    uint32_t& slot = ObjectInternals::LifecycleSlot(behaviour);
    if (slot == kNoSlot) return;
    BehaviourState& state = states_[slot];
    // Must come before the reset: HookIndex locates the behaviour's entries in the lists, and
    // losing it would leave pointers to a slot that Added may hand to another behaviour.
    RemoveFromHooks(state);
    state = BehaviourState{};
    freeStates_.push_back(slot);
    slot = kNoSlot;
}

void Lifecycle::EndBatch() {
    ENGINE_ASSERT(batchDepth_ > 0, "EndBatch without BeginBatch");
    if (--batchDepth_ > 0) return;
    // Taken out first because the hooks below may open a batch of their own and add to
    // batchCreated_ during the loop. The depth is already 0, so behaviours they add outside such a
    // batch are refreshed at once.
    auto created = std::move(batchCreated_);
    batchCreated_.clear();
    for (auto& ref : created) {
        if (Behaviour* b = ref.Get()) Refresh(*b);
    }
}

void Lifecycle::Refresh(Behaviour& b) {
    SceneObject& object = b.Owner();
    if (ObjectInternals::IsDying(object)) return;
    // The state is looked up again after each hook: a hook may change this
    // behaviour (disable it, destroy its object) while it runs.
    if (batchDepth_ > 0 && !StateOf(b).Created) return; // its creation hooks run when the batch closes
    if (!StateOf(b).Created && object.IsActive()) {
        StateOf(b).Created = true;
        CallHook(b, "OnCreate", [&] { b.OnCreate(); });
        if (ObjectInternals::IsDying(object)) return;
    }
    BehaviourState& state = StateOf(b);
    // A disabled behaviour on an active object thus gets OnCreate but not OnActivated; on an
    // inactive object it gets neither.
    const bool wanted = state.Created && object.IsActive() && b.Enabled();
    if (wanted && !state.Live) {
        state.Live = true;
        CallHook(b, "OnActivated", [&] { b.OnActivated(); });
        if (ObjectInternals::IsDying(object)) return;
        BehaviourState& after = StateOf(b);
        // OnActivated may have disabled the behaviour again, so Live is checked anew. One that
        // started earlier goes straight back to the lists; StartQueued keeps one switched off and
        // on before its start from being queued twice.
        if (after.Live) {
            if (after.Started) {
                AddToHooks(after);
            } else if (!after.StartQueued) {
                after.StartQueued = true;
                pendingStarts_.emplace_back(&b);
            }
        }
    } else if (!wanted && state.Live) {
        state.Live = false;
        RemoveFromHooks(state);
        CallHook(b, "OnDeactivated", [&] { b.OnDeactivated(); });
    }
    // Deactivating an object ends its behaviours' routines; disabling one behaviour does not.
    if (!ObjectInternals::IsDying(object) && !object.IsActive() && !StateOf(b).RoutineSlots.empty())
        scheduler_.StopAll(b);
}

void Lifecycle::RefreshHierarchy(SceneObject& object) {
    std::vector<SceneObject*> subtree;
    CollectSubtree(object, subtree);
    for (SceneObject* o : subtree) {
        auto& components = ObjectInternals::Components(*o);
        // Indexed, with the size read each turn, because a hook may add a component to this object
        // while the loop runs.
        for (size_t i = 0; i < components.size(); ++i) {
            if (auto* b = dynamic_cast<Behaviour*>(components[i].get())) Refresh(*b);
        }
    }
}

void Lifecycle::AddToHooks(BehaviourState& state) {
    const uint32_t hooks = state.Self->Type().Hooks;
    if (hooks & HookFrame) frameHooks_.Add(state);
    if (hooks & HookPhysicsStep) physicsStepHooks_.Add(state);
    if (hooks & HookAfterFrame) afterFrameHooks_.Add(state);
}

void Lifecycle::RemoveFromHooks(BehaviourState& state) {
    frameHooks_.Remove(state);
    physicsStepHooks_.Remove(state);
    afterFrameHooks_.Remove(state);
}

void Lifecycle::RunPhysicsStepHooks(double dt) {
    physicsStepHooks_.Dispatch(
        [dt](Behaviour& b) { CallHook(b, "OnPhysicsStep", [&] { b.OnPhysicsStep(dt); }); });
}

void Lifecycle::RunFrameHooks(double dt) {
    frameHooks_.Dispatch([dt](Behaviour& b) { CallHook(b, "OnFrame", [&] { b.OnFrame(dt); }); });
}

void Lifecycle::RunAfterFrameHooks(double dt) {
    afterFrameHooks_.Dispatch(
        [dt](Behaviour& b) { CallHook(b, "OnAfterFrame", [&] { b.OnAfterFrame(dt); }); });
}

void Lifecycle::RunStarts() {
    // Starts may create objects whose own starts then run in the same phase;
    // the bound keeps a runaway chain from freezing the frame.
    for (int pass = 0; pass < 64 && !pendingStarts_.empty(); ++pass) {
        // A start queued by an OnStart lands in the emptied pendingStarts_ and is taken by the
        // next pass. In a chain where each start creates the next object, 64 run here and the 65th
        // stays queued for the next call.
        auto batch = std::move(pendingStarts_);
        pendingStarts_.clear();
        for (auto& ref : batch) {
            Behaviour* b = ref.Get();
            if (!b || ObjectInternals::LifecycleSlot(*b) == kNoSlot) continue;
            BehaviourState& state = StateOf(*b);
            state.StartQueued = false;
            // A behaviour switched off before its start drops out here with StartQueued already
            // cleared, so its next activation queues it again.
            if (!state.Live || state.Started || b->IsDestroying() || b->Owner().IsDestroying()) continue;
            state.Started = true;
            CallHook(*b, "OnStart", [&] { b->OnStart(); });
            if (ObjectInternals::IsDying(b->Owner())) continue;
            if (BehaviourState& after = StateOf(*b); after.Live) AddToHooks(after);
        }
    }
}

void Lifecycle::AppSuspend(Behaviour& b, bool suspended) {
    if (IsLive(b)) CallHook(b, "OnAppSuspend", [&] { b.OnAppSuspend(suspended); });
}

void Lifecycle::Deactivate(Behaviour& b) {
    BehaviourState& state = StateOf(b);
    // Keeps OnDeactivated paired with OnActivated: a behaviour that is already off is not told a
    // second time.
    if (!state.Live) return;
    state.Live = false;
    RemoveFromHooks(state);
    CallHook(b, "OnDeactivated", [&] { b.OnDeactivated(); });
}

void Lifecycle::Teardown(Behaviour& b) {
    scheduler_.StopAll(b);
    scheduler_.CancelAllCalls(b);
    // A behaviour that never got OnCreate, for example because its object was never active, gets
    // no OnTeardown either.
    if (StateOf(b).Created) CallHook(b, "OnTeardown", [&] { b.OnTeardown(); });
}

} // namespace engine
