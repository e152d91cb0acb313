#pragma once
// One selectable character as the player selection screen shows it: its
// name, its model, how it is unlocked and its attribute values.

#include "kit/SharedTypes.h"

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Tamberworks::Playframe {

struct PlayerAttributes {
    std::string PlayerName;
    engine::Ref<engine::SceneObject> PlayerObject; // only the shown character's is active
    std::string PlayerInfo;                        // shown while it is locked: how to unlock it
    std::vector<int32_t> Attributes;               // percent, one per attribute bar
    Generic::ItemPurchaseTypes PurchaseType = Generic::ItemPurchaseTypes::None;
    int32_t VirtualItemPrice = 0; // coins, for VirtualItem
    int32_t LevelRequired = 0;    // for LevelBased

    template <class V> void Fields(V& v) {
        v("PlayerName", PlayerName);
        v("PlayerObject", PlayerObject);
        v("PlayerInfo", PlayerInfo);
        v("Attributes", Attributes);
        v("PurchaseType", PurchaseType);
        v("VirtualItemPrice", VirtualItemPrice);
        v("LevelRequired", LevelRequired);
    }
};

} // namespace Tamberworks::Playframe
