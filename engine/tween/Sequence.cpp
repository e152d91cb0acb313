/*
 * Builds an ordered list of move, wait and callback steps, and searches it for moves of a given
 * object. Each append fills only the field its kind uses and returns the sequence, so calls can be
 * chained.
 */
#include "engine/tween/Sequence.h"

#include "engine/core/SceneObject.h"

namespace engine {

Sequence& Sequence::Append(Tween tween) {
    SequenceStep step;
    step.What = SequenceStep::Kind::Move;
    step.Motion = std::move(tween);
    steps_.push_back(std::move(step));
    return *this;
}

Sequence& Sequence::AppendInterval(double seconds) {
    SequenceStep step;
    step.What = SequenceStep::Kind::Interval;
    step.Seconds = seconds;
    steps_.push_back(std::move(step));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> action) {
    SequenceStep step;
    step.What = SequenceStep::Kind::Callback;
    step.Action = std::move(action);
    steps_.push_back(std::move(step));
    return *this;
}

bool Sequence::Moves(const Object& target) const {
    for (const SequenceStep& step : steps_) {
        if (step.What != SequenceStep::Kind::Move) continue;
        const Component* moved = step.Motion.Target.Get();
        if (!moved) continue;
        // The target may be a component or a scene object, so both the moved component and its
        // owner are compared by address.
        if (moved == &target || &moved->Owner() == &target) return true;
    }
    return false;
}

} // namespace engine
