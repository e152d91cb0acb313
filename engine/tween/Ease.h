#pragma once
// How a tween's progress through its time maps to progress through its
// values. Every curve starts at 0 and ends at 1; the "Back" curve overshoots
// past 1 on the way.
//
// The default is OutQuad: fast at first and settling gently, which reads well
// for UI that slides in or fades, and never overshoots, so an opacity or a
// position ends where it was sent without a bounce.

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InOutSine,
    OutBack,
};

inline constexpr Ease DefaultEase = Ease::OutQuad;

// The eased progress for a time fraction t (clamped to 0..1).
float Eased(Ease ease, float t);

} // namespace engine
