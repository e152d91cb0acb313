#pragma once
// A sequence while it plays: which step it is on and how far into it. The
// tween system owns tracks; handles watch them weakly. Internal to the tween
// module.

#include "engine/tween/Sequence.h"

#include <cstdint>
#include <functional>

namespace engine {

struct TweenTrack {
    Sequence Steps;
    size_t Current = 0;
    double StepElapsed = 0.0;
    float From = 0.0f;
    bool FromRead = false; // the current move has read its start value
    bool RealTime = false;
    // Frames before this one do not move the track: it was made during it.
    int64_t MadeInFrame = 0;
    bool Done = false; // completed, killed or ended with its target
    std::function<void()> OnComplete;
};

} // namespace engine
