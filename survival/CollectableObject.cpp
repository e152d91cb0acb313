/*
 * Turns a material lying in the world into inventory stock. OnStart only reports a bad kind; the
 * refusal itself comes from the inventory when Interact runs. Sound, message and removal follow
 * only once the inventory has accepted the object.
 */
#include "survival/CollectableObject.h"

#include "survival/ActionSounds.h"
#include "survival/ActionToast.h"
#include "survival/TheGameManager.h"
#include "survival/ThePlayer.h"

#include "engine/assets/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <fmt/format.h>

namespace Tamberworks::Survival {

void CollectableObject::OnStart() {
    if (!IsCollectableType(CollectableName)) {
        engine::Log::Error(
            fmt::format("CollectableObject on '{}': CollectableName names no kind of item (Wood, "
                        "Stone or Fish); it cannot be collected",
                        Owner().Path()));
    }
}

void CollectableObject::Interact(engine::Transform& InteractedWith) {
    auto* player = InteractedWith.Owner().Get<ThePlayer>();
    Inventory* inventory = player ? player->PlayerInventory.Get() : nullptr;
    if (!inventory) return;
    // Refused (and logged) for an object of no known kind: it stays where it is.
    if (!inventory->AddItemToInventory(*this)) return;
    ActionSounds::Play(ActionSound::Pickup);
    ActionToast::Say(GetWorld(), fmt::format("{} +{}", engine::EnumName(CollectableName), Value));
    // Comes last, since the message above still reads this object's kind and Value: a Wood object
    // worth 3 shows "Wood +3".
    TheGameManager::TakeBack(Owner());
}

} // namespace Tamberworks::Survival
