#pragma once
// A state animation: the record a StateAnimator plays. It lists states, each
// with a length, whether it loops, the values it animates over its time
// (keys of a named property on the animator's object or an object below it)
// and the calls it makes at given times; the transitions that triggers make
// between states ("*" as the source: from any other state); the state to
// start in; and whether it runs on game time (stretched by the time scale)
// or on real time (a pause menu's fade keeps moving at time scale 0).
//
// Records are JSON resources (StateAnimationReader.h has the format) loaded
// through the asset cache, so every animator naming one shares it.

#include "engine/animation/AnimatedProperty.h"
#include "engine/assets/Resources.h"
#include "engine/core/MethodTable.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AnimationKey {
    float Time = 0.0f;
    float Value = 0.0f;
};

struct AnimatedValue {
    std::string Object; // a path below the animator's object; empty: the object itself
    AnimatedProperty Property = AnimatedProperty::ControlGroupAlpha;
    std::vector<AnimationKey> Keys; // at least one, in time order

    // The value at a time of the state: held before the first key and after the last.
    float At(float time) const;
};

struct AnimationCall {
    float Time = 0.0f;
    std::string Method; // sent by name to the behaviours of the animator's object
    Argument Value;
};

struct AnimationState {
    std::string Name;
    float Length = 0.0f;
    bool Loop = false;
    std::vector<AnimatedValue> Values;
    std::vector<AnimationCall> Calls; // in time order
};

struct AnimationTransition {
    int From = AnyState;
    std::string Trigger;
    int To = 0;
    static constexpr int AnyState = -1;
};

class StateAnimation {
public:
    std::vector<AnimationState> States; // at least one
    std::vector<AnimationTransition> Transitions;
    int Start = 0;
    bool RealTime = false;
    std::string ResourcePath;

    int FindState(std::string_view name) const;
    bool HasTrigger(std::string_view trigger) const;
    // The state a trigger leads to from `state`, or -1. A transition from that
    // state wins over one from any state; one from any state never leads back
    // into the state it starts from, so repeating a trigger does not restart it.
    int Follow(int state, std::string_view trigger) const;

    static std::shared_ptr<const StateAnimation> LoadFrom(const Resources& resources, std::string_view path);
};

} // namespace engine
