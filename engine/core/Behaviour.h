#pragma once
// Behaviours: components with lifecycle hooks, routines and named calls.
//
// Hooks (override what you need; see docs/lifecycle.md for when each runs):
//   OnCreate          once, when the object is first active (during its creation,
//                     before any OnStart of the same scene)
//   OnActivated / OnDeactivated   each time the behaviour becomes live / stops
//                     being live (live = enabled and its object active)
//   OnStart           once, before the behaviour's first OnFrame
//   OnPhysicsStep(dt) every physics step while live (dt: the step's length)
//   OnFrame(dt)       every frame while live (dt: this frame's game time)
//   OnAfterFrame(dt)  every frame, after routines and tweens
//   OnVolumeEnter / OnVolumeExit  trigger-volume contacts
//   OnAppSuspend(bool) the app lost (true) or regained focus
//   OnTeardown        once, when the object or behaviour is destroyed (if created)

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Collider;

class Behaviour : public Component {
public:
    virtual void OnCreate() {}
    virtual void OnActivated() {}
    virtual void OnDeactivated() {}
    virtual void OnStart() {}
    virtual void OnFrame(double /*dt*/) {}
    virtual void OnPhysicsStep(double /*dt*/) {}
    virtual void OnAfterFrame(double /*dt*/) {}
    virtual void OnVolumeEnter(Collider&) {}
    virtual void OnVolumeExit(Collider&) {}
    virtual void OnAppSuspend(bool) {}
    virtual void OnTeardown() {}

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsLive() const;

    static constexpr uint32_t kNoLifecycleSlot = 0xffffffffu;

    // Routines end when this behaviour is destroyed or its object deactivated.
    RoutineHandle StartRoutine(Routine routine);
    // Starts a registered routine method; the name is also its stop key.
    RoutineHandle StartRoutine(std::string_view methodName);
    void StopRoutine(const RoutineHandle& routine);
    void StopRoutine(std::string_view methodName);
    void StopAllRoutines();

    // Calls a registered method after `delay` seconds of game time, then every
    // `period` seconds for the repeating form, until cancelled or destroyed.
    void CallLater(std::string_view methodName, double delay);
    void CallEvery(std::string_view methodName, double delay, double period);
    void CancelCalls();
    void CancelCalls(std::string_view methodName);
    bool IsCallPending(std::string_view methodName) const;

private:
    friend struct ObjectInternals;
    bool enabled_ = true;
    uint32_t lifecycleSlot_ = kNoLifecycleSlot; // where the life cycle keeps this behaviour's state
};

} // namespace engine
