#pragma once
// The base of every world object the player can use: looked at, its Name and
// Description fill the hint panel; on the interact input it is handed the
// player's transform and decides what that means (carried, collected, eaten,
// built on, cooked at).

#include "survival/ItemType.h"

#include "engine/assets/Texture.h"
#include "engine/core/Behaviour.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Tamberworks::Survival {

class Interactable : public engine::Behaviour {
public:
    static constexpr const char* TypeName = "Interactable";

    ItemType Type = ItemType::Interaction;
    std::string Name;
    std::string Description;
    // Fullness a consumable restores; how many a collectable adds.
    int32_t Value = 0;
    // The spawn point the object occupies when a random spawner placed it.
    engine::Ref<engine::SceneObject> PositionTf;
    // Its icon in the inventory.
    std::shared_ptr<const engine::Texture> ItemImage;

    template <class V> void Fields(V& v) {
        v("Type", Type);
        v("Name", Name);
        v("Description", Description);
        v("Value", Value);
        v("PositionTf", PositionTf);
        v("ItemImage", ItemImage);
    }

    // InteractedWith is the transform of the player's object; the player's
    // behaviours are found on its object.
    virtual void Interact(engine::Transform& InteractedWith) = 0;
};

} // namespace Tamberworks::Survival
