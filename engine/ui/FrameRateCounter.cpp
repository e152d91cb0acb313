/*
 * Averages over the real time that actually passed, not the nominal Interval: 31 frames in 0.51
 * seconds give about 60.8, shown as "61 FPS".
 */
#include "engine/ui/FrameRateCounter.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/TextLabel.h"

#include <cmath>
#include <string>

namespace engine {

void FrameRateCounter::OnFrame(double) {
    elapsed_ += GetWorld().GetTime().RealDelta();
    ++frames_;
    // A zero or negative Interval falls back to half a second.
    const double interval = Interval > 0.0f ? Interval : 0.5;
    if (elapsed_ < interval) return;
    FramesPerSecond = static_cast<float>(frames_ / elapsed_);
    elapsed_ = 0.0;
    frames_ = 0;
    if (auto* label = Owner().Get<TextLabel>())
        label->Value = std::to_string(static_cast<int>(std::lround(FramesPerSecond))) + " FPS";
}

} // namespace engine
