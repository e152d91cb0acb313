/*
 * Copies the controller's last paid reward into the star images and the breakdown label, on
 * activation and again on each frame.
 */
#include "survival/RewardStarsView.h"

#include "session/PFK_GameController.h"

#include "engine/core/World.h"

#include <fmt/format.h>

namespace Tamberworks::Survival {

void RewardStarsView::Refresh() {
    auto* controller = GetWorld().FindFirst<Playframe::Controllers::PFK_GameController>();
    // Until a reward is paid, the stars and text keep what they had.
    if (!controller || !controller->LastReward.Paid) return;
    const Playframe::Controllers::RewardBreakdown& paid = controller->LastReward;
    ShownStars = paid.Stars;
    for (size_t i = 0; i < Stars.size(); ++i) {
        // With 2 stars paid and three images, indexes 0 and 1 are lit and 2 is dim.
        if (auto* star = Stars[i].Get())
            star->Color = static_cast<int32_t>(i) < paid.Stars ? LitColor : DimColor;
    }
    if (auto* text = Breakdown.Get()) {
        std::string line =
            fmt::format("Level reward {} + time bonus {} = {}", paid.LevelReward, paid.TimeBonus, paid.Total);
        if (text->Value != line) text->Value = std::move(line);
    }
}

} // namespace Tamberworks::Survival
