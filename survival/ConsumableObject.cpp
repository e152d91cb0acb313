/*
 * Feeds the player on the spot, bypassing the inventory; a user with no ThePlayer leaves the food
 * where it lies.
 */
#include "survival/ConsumableObject.h"

#include "survival/ActionSounds.h"
#include "survival/ActionToast.h"
#include "survival/TheGameManager.h"
#include "survival/ThePlayer.h"

#include "engine/core/World.h"

namespace Tamberworks::Survival {

void ConsumableObject::Collect(engine::Transform& InteractParent) {
    auto* player = InteractParent.Owner().Get<ThePlayer>();
    if (!player) return;
    player->IncreaseHunger(Value);
    ActionSounds::Play(ActionSound::Pickup);
    ActionToast::Say(GetWorld(), Name + " eaten");
    // Comes last, because the message still needs Name.
    TheGameManager::TakeBack(Owner());
}

} // namespace Tamberworks::Survival
