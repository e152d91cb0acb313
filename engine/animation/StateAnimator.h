#pragma once
// Plays a state animation on its object: one state at a time, its values
// applied every frame at the state's time, its calls sent by name to the
// behaviours of the object (SceneObject::CallByName) when their time comes,
// each once per pass through the state even when a long frame skips past it.
// A looping state starts over at its end; any other holds its last values.
// Triggers move between states at once (SetTrigger): the new state's values
// at time 0 are applied right away. A trigger the current state has no
// transition for is dropped, never kept for later, so a stale "FadeIn" cannot
// cut a later fade short.
//
// Time is the frame's game time, or its real time when the record says so.
// Without a readable record (missing, malformed: logged with its path) the
// animator does nothing and its object stays as it is.

#include "engine/animation/StateAnimation.h"
#include "engine/core/Behaviour.h"

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

class StateAnimator : public Behaviour {
public:
    static constexpr const char* TypeName = "StateAnimator";

    // Set in scene data or code; a record set directly (not through Play) starts from its start state.
    std::shared_ptr<const StateAnimation> Animation;

    template <class V> void Fields(V& v) { v("Animation", Animation); }

    // Plays another record from its start state.
    void Play(std::shared_ptr<const StateAnimation> animation);

    // Moves to the state the trigger leads to from the current one; false when there is none.
    bool SetTrigger(std::string_view trigger);
    bool HasTrigger(std::string_view trigger) const;
    // The state's name; empty without a record.
    const std::string& CurrentState() const;
    // Seconds into the current state (within its length).
    double StateTime() const { return time_; }

    void OnCreate() override;
    void OnStart() override;
    void OnFrame(double dt) override;

private:
    // Enters the record's start state if the record is new; false without a record.
    bool EnsureStarted();
    void WarnNoRecord();
    void Enter(int state);
    void Advance(double seconds);
    // Sends the calls in (after, upTo]; false when one of them moved the animator to another state.
    bool CallBetween(const AnimationState& state, double after, double upTo);
    void ApplyValues(const AnimationState& state);
    SceneObject* FindTarget(const std::string& path) const;
    void WarnOnce(int value, const std::string& text);

    const StateAnimation* playing_ = nullptr; // the record state_ belongs to
    int state_ = -1;
    double time_ = 0.0;
    double calledUpTo_ = -1.0; // the calls up to this time of this pass have been sent
    unsigned entries_ = 0;     // counts state entries, so a call that triggers a move is noticed
    std::set<std::pair<int, int>> warned_;
    bool warnedNoRecord_ = false;
};

} // namespace engine
