#pragma once
// A burning fire: used while the inventory holds the fish recipe's
// materials, the player cooks and eats, hunger back to full. In level 2 of
// the story (not in a survival round) cooking finishes the level. The fire stays and cooks again whenever the
// recipe can be made; its template carries the warming volume (tag "Fire").

#include "survival/Interactable.h"

namespace Tamberworks::Survival {

class ThePlayer;

class Fire : public Interactable {
public:
    static constexpr const char* TypeName = "Fire";

    void Interact(engine::Transform& InteractedWith) override;
    void CookAndEatFood(ThePlayer& player);
};

} // namespace Tamberworks::Survival
