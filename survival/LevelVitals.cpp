/*
 * Writes a level's starting hunger and warmth into the played character, once, and redraws the
 * matching bars.
 */
#include "survival/LevelVitals.h"

#include "survival/ThePlayer.h"

#include "engine/core/World.h"

#include <algorithm>

namespace Tamberworks::Survival {
namespace {

// The floor of 1 keeps a total of 0 out of the division; 30 of 100 with a fullFill of 0.5 fills
// 0.15.
void SetBar(const engine::Ref<engine::Image>& bar, int32_t value, float total, float fullFill) {
    if (auto* image = bar.Get()) image->SetFillAmount(fullFill * static_cast<float>(value) / std::max(total, 1.0f));
}

} // namespace

void LevelVitals::OnFrame(double) {
    if (applied_) return;
    // Set before the player is looked up, so a first frame without one is not tried again.
    applied_ = true;
    // Only the played character is active.
    auto* player = GetWorld().FindFirst<ThePlayer>();
    if (!player) return;
    if (StartHunger >= 0) {
        player->Hunger = StartHunger;
        SetBar(player->HungerFill, player->Hunger, player->TotalHunger, player->TotalFillValue);
    }
    if (StartWarmth >= 0) {
        player->Temperature = StartWarmth;
        SetBar(player->TempFill, player->Temperature, player->TotalTemp, player->TotalFillValue);
    }
}

} // namespace Tamberworks::Survival
