/*
 * Writes the chosen vital of the first player found to the label after each frame, assigning only
 * when the text differs. Without a player the label keeps its last text.
 */
#include "survival/VitalReadout.h"

#include "survival/ThePlayer.h"

#include "engine/core/World.h"

#include <algorithm>

namespace Tamberworks::Survival {

std::string VitalReadout::Shown(const ThePlayer& player) const {
    const int value = Vital == VitalKind::Hunger ? player.Hunger : player.Temperature;
    return std::to_string(std::max(value, 0));
}

void VitalReadout::OnAfterFrame(double) {
    auto* label = Number.Get();
    const ThePlayer* player = GetWorld().FindFirst<ThePlayer>();
    if (!label || !player) return;
    std::string shown = Shown(*player);
    if (label->Value != shown) label->Value = std::move(shown);
}

} // namespace Tamberworks::Survival
