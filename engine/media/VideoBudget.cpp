/*
 * Compares a video's stated picture size, then its length, with the budget and returns the first
 * limit broken as the reason.
 */
#include "engine/media/VideoBudget.h"

#include <fmt/format.h>

namespace engine {

Status CheckPictureAndLength(const VideoFacts& facts, const VideoBudget& budget) {
    if (facts.Width <= 0 || facts.Height <= 0) return Failure("the picture has no size");
    if (facts.Width > budget.MaxSide || facts.Height > budget.MaxSide ||
        static_cast<uint64_t>(facts.Width) * static_cast<uint64_t>(facts.Height) > budget.MaxPixels)
        return Failure(fmt::format("{}x{} pixels, over the budget of {} pixels and {} a side", facts.Width,
                                   facts.Height, budget.MaxPixels, budget.MaxSide));
    // Negated so that a NaN length, which fails every comparison and would slip past the next
    // test, is refused here.
    if (!(facts.Length > 0.0)) return Failure("the length is unknown");
    if (facts.Length > budget.MaxSeconds)
        return Failure(fmt::format("{:.1f} s long, over the budget of {:.0f} s", facts.Length, budget.MaxSeconds));
    return Ok();
}

} // namespace engine
