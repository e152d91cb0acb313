#include "survival/ConsumableObject.h"

#include "survival/ActionSounds.h"
#include "survival/TheGameManager.h"
#include "survival/ThePlayer.h"

namespace Tamberworks::Survival {

void ConsumableObject::Collect(engine::Transform& InteractParent) {
    auto* player = InteractParent.Owner().Get<ThePlayer>();
    if (!player) return;
    player->IncreaseHunger(Value);
    ActionSounds::Play(ActionSound::Pickup);
    TheGameManager::TakeBack(Owner());
}

} // namespace Tamberworks::Survival
