#pragma once
// Behaviours: components with lifecycle hooks, routines and named calls.
//
// Hooks (override what you need; see docs/lifecycle.md for when each runs):
//   Awake        once, when the object is first active (during its creation, before
//                any Start of the same scene)
//   OnEnable / OnDisable   each time the behaviour becomes live / stops being live
//                (live = enabled and its object active in the hierarchy)
//   Start        once, before the behaviour's first Update
//   FixedUpdate, Update, LateUpdate   every fixed step / frame while live
//   OnTriggerEnter / OnTriggerExit    physics trigger contacts
//   OnApplicationPause(bool)          the app lost (true) or regained focus
//   OnDestroy    once, when the object or behaviour is destroyed (if it was awake)

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Collider;

class Behaviour : public Component {
public:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnDestroy() {}

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return live_; }

    // Routines end when this behaviour is destroyed or its object deactivated.
    RoutineHandle StartRoutine(Routine routine);
    // Starts a registered routine method; the name is also its stop key.
    RoutineHandle StartRoutine(std::string_view methodName);
    void StopRoutine(const RoutineHandle& routine);
    void StopRoutine(std::string_view methodName);
    void StopAllRoutines();

    // Calls a registered method after `delay` seconds of game time, then every
    // `period` seconds for the repeating form, until cancelled or destroyed.
    void Invoke(std::string_view methodName, double delay);
    void InvokeRepeating(std::string_view methodName, double delay, double period);
    void CancelInvoke();
    void CancelInvoke(std::string_view methodName);
    bool IsInvoking(std::string_view methodName) const;

private:
    friend class World;
    friend class Scheduler;
    friend class SceneInstantiator;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    int hookIndex_[3] = {-1, -1, -1};
    std::vector<uint32_t> routineSlots_;
    std::vector<uint32_t> invokeSlots_;
};

} // namespace engine
