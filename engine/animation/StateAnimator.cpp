/*
 * Moves one state of a record forward each frame: OnFrame picks the clock, Advance moves the time,
 * ApplyValues writes the values and CallBetween sends the calls that have come due. Play and
 * SetTrigger enter a state at once, outside that path. A call can lead back into either of them,
 * so entries_ is compared around calls to notice that the state has changed. playing_ tells
 * whether state_ belongs to the record now in Animation.
 */
#include "engine/animation/StateAnimator.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A looping state shorter than a frame sends its calls for at most this many
// passes per frame; the rest of the frame's passes are skipped.
constexpr int MaxPassesPerFrame = 64;

// CurrentState returns a reference, so the empty name needs an object that outlives the call.
const std::string NoState;

} // namespace

void StateAnimator::Play(std::shared_ptr<const StateAnimation> animation) {
    Animation = std::move(animation);
    // Forgetting the old record makes EnsureStarted enter the start state even when the same
    // record is played again.
    playing_ = nullptr;
    EnsureStarted();
}

bool StateAnimator::EnsureStarted() {
    if (!Animation) return false;
    // Also catches a record assigned straight to Animation, at the next frame or trigger.
    if (Animation.get() != playing_) {
        playing_ = Animation.get();
        // The warnings are remembered by state and value index, which mean something else in
        // another record.
        warned_.clear();
        Enter(Animation->Start);
    }
    return true;
}

void StateAnimator::WarnNoRecord() {
    if (warnedNoRecord_) return;
    warnedNoRecord_ = true;
    Log::Warning(
        fmt::format("State animator on '{}' has no readable animation record; the object stays as it is",
                    Owner().Path()));
}

void StateAnimator::OnCreate() {
    EnsureStarted();
}

void StateAnimator::OnStart() {
    // Not at creation: code that adds an animator gives it its record right after.
    if (!Animation) WarnNoRecord();
}

const std::string& StateAnimator::CurrentState() const {
    if (!Animation) return NoState;
    // A record assigned but not yet entered reports its start state, since state_ still belongs to
    // the earlier one.
    const bool entered = Animation.get() == playing_;
    return Animation->States[static_cast<size_t>(entered ? state_ : Animation->Start)].Name;
}

bool StateAnimator::HasTrigger(std::string_view trigger) const {
    return Animation && Animation->HasTrigger(trigger);
}

bool StateAnimator::SetTrigger(std::string_view trigger) {
    // Starting first gives Follow a valid state when a trigger arrives before the first frame.
    if (!EnsureStarted()) {
        WarnNoRecord();
        Log::Warning(fmt::format("State animator on '{}': trigger '{}' is ignored", Owner().Path(), trigger));
        return false;
    }
    if (!Animation->HasTrigger(trigger)) {
        Log::Warning(fmt::format("State animator on '{}': no transition of '{}' uses trigger '{}'",
                                 Owner().Path(), Animation->ResourcePath, trigger));
        return false;
    }
    const int next = Animation->Follow(state_, trigger);
    // The record knows the trigger but has no way out of this state for it, so it is dropped
    // without a warning.
    if (next < 0) return false;
    Enter(next);
    return true;
}

void StateAnimator::Enter(int state) {
    state_ = state;
    time_ = 0.0;
    // CallBetween leaves out its lower bound, so a start below 0 is needed for calls at time 0 to
    // be sent.
    calledUpTo_ = -1.0;
    // Counting entries also notices a state that is entered again from itself, which comparing
    // state_ would miss.
    ++entries_;
    // Keep the record alive while its values are applied: nothing here replaces it, but a value
    // switching an object on runs that object's hooks.
    const auto animation = Animation;
    ApplyValues(animation->States[static_cast<size_t>(state)]);
}

void StateAnimator::OnFrame(double dt) {
    if (!EnsureStarted()) return;
    Advance(Animation->RealTime ? GetWorld().GetTime().RealDelta() : dt);
}

void StateAnimator::Advance(double seconds) {
    if (seconds <= 0.0) return;
    // A call may play another record or trigger another state; this pass keeps its own.
    const auto animation = Animation;
    const AnimationState& state = animation->States[static_cast<size_t>(state_)];
    const double length = state.Length;
    const unsigned entries = entries_;
    if (!state.Loop) {
        // Both tests are needed: a state of length 0 is at its end on entry, but its calls at time
        // 0 are still to be sent.
        if (time_ >= length && calledUpTo_ >= length) return; // holding the end
        const double before = calledUpTo_;
        time_ = std::min(time_ + seconds, length);
        ApplyValues(state);
        CallBetween(state, before, time_);
        return;
    }
    double end = time_ + seconds;
    // With length 1, time 0.75 and a step of 1.5, end is 2.25: two passes are finished, each
    // sending its remaining calls, and 0.25 is left. Landing exactly on the length counts as
    // finished and goes on at 0.
    for (int pass = 0; end >= length; ++pass) {
        if (pass == MaxPassesPerFrame) {
            end = std::fmod(end, length);
            // Marks the shortened pass as sent up to its time, so the last CallBetween below sends
            // nothing for it.
            calledUpTo_ = end;
            break;
        }
        // A call entered another state, so time_ and calledUpTo_ now belong to that one and must
        // not be overwritten.
        if (!CallBetween(state, calledUpTo_, length) || entries != entries_) return;
        end -= length;
        calledUpTo_ = -1.0;
    }
    time_ = end;
    ApplyValues(state);
    CallBetween(state, calledUpTo_, time_);
}

bool StateAnimator::CallBetween(const AnimationState& state, double after, double upTo) {
    const unsigned entries = entries_;
    for (const AnimationCall& call : state.Calls) {
        if (call.Time <= after || call.Time > upTo) continue;
        // Set before the call goes out: if the call enters a state, Enter resets this to -1, and
        // that value has to stand.
        calledUpTo_ = call.Time;
        Owner().CallByName(call.Method, call.Value);
        if (entries != entries_) return false;
    }
    calledUpTo_ = upTo;
    return true;
}

// Walks down one name at a time: "Panel/Shade" finds the child Panel, then Shade below it. An
// empty path gives the animator's own object, and a name that is not found gives null.
SceneObject* StateAnimator::FindTarget(const std::string& path) const {
    SceneObject* current = &Owner();
    std::string_view rest = path;
    while (!rest.empty() && current) {
        const auto slash = rest.find('/');
        Transform* child = current->GetTransform().FindChild(rest.substr(0, slash));
        current = child ? &child->Owner() : nullptr;
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    }
    return current;
}

void StateAnimator::ApplyValues(const AnimationState& state) {
    const auto time = static_cast<float>(time_);
    for (size_t i = 0; i < state.Values.size(); ++i) {
        const AnimatedValue& value = state.Values[i];
        const int key = static_cast<int>(i);
        SceneObject* target = FindTarget(value.Object);
        if (!target) {
            WarnOnce(key,
                     fmt::format("State animator on '{}': state '{}' animates '{}', which is not below it",
                                 Owner().Path(), state.Name, value.Object));
            continue;
        }
        if (!ApplyAnimatedValue(*target, value.Property, value.At(time)))
            WarnOnce(key,
                     fmt::format("State animator on '{}': state '{}' animates {} of '{}', which has none",
                                 Owner().Path(), state.Name, AnimatedPropertyName(value.Property),
                                 target->Path()));
    }
}

void StateAnimator::WarnOnce(int value, const std::string& text) {
    // The insert succeeds only the first time for a pair of state and value, which keeps a lasting
    // problem from being logged every frame.
    if (warned_.insert({state_, value}).second) Log::Warning(text);
}

} // namespace engine
