#pragma once
// The icon of one inventory stack in the scrolling strip: its picture, its
// count label and the kind it stands for.

#include "survival/CollectableType.h"

#include "engine/assets/Texture.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

#include <memory>

namespace Tamberworks::Survival {

class InventoryIcon : public engine::Behaviour {
public:
    static constexpr const char* TypeName = "InventoryIcon";

    engine::Ref<engine::Image> ItemSprite;
    engine::Ref<engine::TextLabel> Count;
    CollectableType ItemName = NoCollectableType;

    template <class V> void Fields(V& v) {
        v("ItemSprite", ItemSprite);
        v("Count", Count);
        v("ItemName", ItemName);
    }

    void SetSprite(std::shared_ptr<const engine::Texture> sprite);
};

} // namespace Tamberworks::Survival
