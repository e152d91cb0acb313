/*
 * Evaluates an easing curve at a time fraction, clamping it first so that times before the start
 * or past the end give the curve's end values.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

float Eased(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return t * (2.0f - t);
    case Ease::InOutQuad:
        // The two halves meet at 0.5 and mirror each other: t = 0.25 gives 0.125 and t = 0.75
        // gives 0.875.
        return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic: {
        const float u = 1.0f - t;
        return 1.0f - u * u * u;
    }
    case Ease::InOutCubic: {
        const float u = 1.0f - t;
        return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * u * u * u;
    }
    case Ease::InOutSine:
        return 0.5f * (1.0f - std::cos(std::numbers::pi_v<float> * t));
    case Ease::OutBack: {
        // The usual overshoot constant: about 10% past the end at its peak.
        constexpr float Overshoot = 1.70158f;
        const float u = t - 1.0f;
        // u runs from -1 to 0, so the curve begins at 1 - 2.70158 + 1.70158 = 0 and ends at 1.
        return 1.0f + (Overshoot + 1.0f) * u * u * u + Overshoot * u * u;
    }
    }
    return t;
}

} // namespace engine
