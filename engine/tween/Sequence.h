#pragma once
// Steps played one after another by the tween system: tweens, intervals
// (waits) and callbacks. Time carries over from step to step, so a sequence of
// 0.25 s, 1 s and 0.25 s ends after exactly 1.5 s however the frames fall.
// Callbacks run in the tween phase, at their place in the order.
//
// A Sequence is a plain description until it is played; a copy can be played
// more than once.

#include "engine/tween/Tween.h"

#include <functional>
#include <vector>

namespace engine {

class Object;

struct SequenceStep {
    enum class Kind { Move, Interval, Callback };
    Kind What = Kind::Move;
    engine::Tween Motion;         // Move
    double Seconds = 0.0;         // Interval
    std::function<void()> Action; // Callback
};

class Sequence {
public:
    Sequence& Append(Tween tween);
    Sequence& AppendInterval(double seconds);
    Sequence& AppendCallback(std::function<void()> action);

    const std::vector<SequenceStep>& Steps() const { return steps_; }
    // Whether one of its moves acts on this component or on a component of this scene object.
    bool Moves(const Object& target) const;

private:
    std::vector<SequenceStep> steps_;
};

} // namespace engine
