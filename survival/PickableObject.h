#pragma once
// An object the player carries: used, it is held at the player's pickup
// point with its physics off (its body kinematic, its collider out of the
// world) until the player drops it with a push.

#include "survival/Interactable.h"

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace Tamberworks::Survival {

class PickableObject : public Interactable {
public:
    static constexpr const char* TypeName = "PickableObject";

    // Taken from the object itself at start, when it has them.
    engine::Ref<engine::RigidBody> RB;
    engine::Ref<engine::Collider> Col;

    void OnStart() override;
    void Interact(engine::Transform& InteractedWith) override { PickUp(InteractedWith); }
    void PickUp(engine::Transform& PickedUpBy);
    void TurnOffPhysics();
};

} // namespace Tamberworks::Survival
