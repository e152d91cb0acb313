#pragma once
// Food eaten where it lies: used, it restores Value points of the player's
// hunger and is taken back by the level scripts.

#include "survival/Interactable.h"

namespace Tamberworks::Survival {

class ConsumableObject : public Interactable {
public:
    static constexpr const char* TypeName = "ConsumableObject";

    void Interact(engine::Transform& InteractedWith) override { Collect(InteractedWith); }
    void Collect(engine::Transform& InteractParent);
};

} // namespace Tamberworks::Survival
