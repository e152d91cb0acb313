/*
 * Feeds the player before giving the object back; a user without ThePlayer changes nothing, so the
 * food stays.
 */
#include "survival/ConsumableObject.h"

#include "survival/TheGameManager.h"
#include "survival/ThePlayer.h"

namespace Tamberworks::Survival {

void ConsumableObject::Collect(engine::Transform& InteractParent) {
    auto* player = InteractParent.Owner().Get<ThePlayer>();
    if (!player) return;
    player->IncreaseHunger(Value);
    TheGameManager::TakeBack(Owner());
}

} // namespace Tamberworks::Survival
