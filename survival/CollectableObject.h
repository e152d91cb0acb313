#pragma once
// A material lying in the world (wood, stone, fish): used, it goes into the
// player's inventory, Value of its kind, and is taken back by the level
// scripts, which free its spawn point and remove it.

#include "survival/CollectableType.h"
#include "survival/Interactable.h"

namespace Tamberworks::Survival {

class CollectableObject : public Interactable {
public:
    static constexpr const char* TypeName = "CollectableObject";

    CollectableType CollectableName = NoCollectableType;

    template <class V> void Fields(V& v) {
        Interactable::Fields(v);
        v("CollectableName", CollectableName);
    }

    void OnStart() override;
    void Interact(engine::Transform& InteractedWith) override;
};

} // namespace Tamberworks::Survival
