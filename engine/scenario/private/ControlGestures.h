#pragma once
// The gestures behind the `set` and `select` steps: a player's input on a
// slider or a drop-down, spread over the frames a finger would take, so the
// controls are operated through the same input and hit testing as in play.
//
//   set PATH VALUE     press on the slider's handle, move to where VALUE lies
//                      along its track, release: one frame each
//   select PATH INDEX  tap the drop-down to open it (unless it is open), then,
//                      in the next frame, tap the option's row
//
// Each stage checks what it taps first and refuses, with the reason, what a
// player could not do (the control inactive, not interactable, covered or off
// screen, a value outside the slider's range, an index past the options).

#include "engine/scenario/Script.h"

#include <memory>
#include <string>

namespace engine {
class World;
}

namespace engine::scenario {

struct GestureStage {
    enum class Outcome { Continues, Done, Refused };
    Outcome What = Outcome::Continues;
    std::string Why; // when refused
};

class ControlGesture {
public:
    virtual ~ControlGesture() = default;
    // Queues the input of the gesture's next frame.
    virtual GestureStage Next(World& world) = 0;
};

// The gesture of a `set` or `select` step.
std::unique_ptr<ControlGesture> MakeControlGesture(const Step& step);

} // namespace engine::scenario
