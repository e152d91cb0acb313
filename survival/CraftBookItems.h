#pragma once
// One recipe: what it makes and the ingredients it takes, each kind at most
// once, in order.

#include "survival/CraftType.h"
#include "survival/InventoryItem.h"

#include <vector>

namespace Tamberworks::Survival {

struct CraftBookItems {
    CraftType CraftName = NoCraftType;
    std::vector<InventoryItem> ItemsNeeded;

    template <class V> void Fields(V& v) {
        v("CraftName", CraftName);
        v("ItemsNeeded", ItemsNeeded);
    }
};

} // namespace Tamberworks::Survival
