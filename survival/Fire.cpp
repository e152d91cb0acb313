/*
 * Turns the fish recipe's materials directly into hunger points, with no cooked item passing
 * through the inventory.
 */
#include "survival/Fire.h"

#include "survival/ActionSounds.h"
#include "survival/ActionToast.h"
#include "survival/ThePlayer.h"
#include "survival/private/StoryProgress.h"

#include "engine/core/World.h"

namespace Tamberworks::Survival {

void Fire::Interact(engine::Transform& InteractedWith) {
    auto* player = InteractedWith.Owner().Get<ThePlayer>();
    if (!player || !player->RecipeBook || !player->PlayerInventory) return;
    // CookAndEatFood feeds the player without checking the recipe itself, so this test must come
    // before it.
    if (player->RecipeBook->CheckIfMakeable(CraftType::Fish, *player->PlayerInventory))
        CookAndEatFood(*player);
}

void Fire::CookAndEatFood(ThePlayer& player) {
    player.IncreaseHunger(100);
    if (player.PlayerInventory && player.RecipeBook)
        player.PlayerInventory->MakeDeductions(CraftType::Fish, *player.RecipeBook);
    ActionSounds::Play(ActionSound::Craft);
    ActionToast::Say(GetWorld(), "Fish cooked");
    // Last, so the meal is paid for and announced before the story moves on.
    if (PlaysStoryLevel(2)) AdvanceStoryLevel();
}

} // namespace Tamberworks::Survival
