#pragma once
// A spot where the player builds a fire: used while the inventory holds the
// fire recipe's materials, it takes them, puts a copy of FireTemplate in its
// place and is gone. In level 2 of the story (not in a survival round)
// building the fire is an objective.

#include "survival/Interactable.h"

#include "engine/core/Template.h"

#include <memory>

namespace Tamberworks::Survival {

class ThePlayer;

class FirePlace : public Interactable {
public:
    static constexpr const char* TypeName = "FirePlace";

    std::shared_ptr<const engine::Template> FireTemplate;

    template <class V> void Fields(V& v) {
        Interactable::Fields(v);
        v("FireTemplate", FireTemplate);
    }

    void OnStart() override;
    void Interact(engine::Transform& InteractedWith) override;
    void SetFire(ThePlayer& other);
};

} // namespace Tamberworks::Survival
