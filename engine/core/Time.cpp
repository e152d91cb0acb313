#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void Time::BeginFrame(double realDelta) {
    realDelta = std::max(0.0, realDelta);
    ++frameCount_;
    unscaledDelta_ = realDelta;
    realTime_ += realDelta;
    deltaTime_ = std::min(realDelta, maximumDelta_) * timeScale_;
    gameTime_ += deltaTime_;
    accumulator_ += deltaTime_;
}

bool Time::NextFixedStep() {
    // A tiny tolerance keeps 0.02-second frames from losing a step to rounding.
    if (accumulator_ + 1e-9 < fixedDelta_) {
        inFixedStep_ = false;
        return false;
    }
    accumulator_ -= fixedDelta_;
    fixedTime_ += fixedDelta_;
    inFixedStep_ = true;
    return true;
}

} // namespace engine
