#pragma once
// One stack of the inventory, or one ingredient of a recipe: the kind, how
// many (held, or needed), the description copied from the collected object
// and the icon picture.

#include "survival/CollectableType.h"

#include "engine/assets/Texture.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Tamberworks::Survival {

struct InventoryItem {
    CollectableType ItemName = NoCollectableType;
    std::string Description;
    int32_t ItemCount = 0;
    std::shared_ptr<const engine::Texture> ItemImage;

    template <class V> void Fields(V& v) {
        v("ItemName", ItemName);
        v("Description", Description);
        v("ItemCount", ItemCount);
        v("ItemImage", ItemImage);
    }
};

} // namespace Tamberworks::Survival
