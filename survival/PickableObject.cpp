/*
 * Attaches an object to the player who uses it and takes it out of the physics. OnStart finds the
 * body and collider that TurnOffPhysics later switches.
 */
#include "survival/PickableObject.h"

#include "survival/ActionSounds.h"
#include "survival/ThePlayer.h"

#include <glm/gtc/quaternion.hpp>

namespace Tamberworks::Survival {

// A reference is replaced only when the object has that component, so one set beforehand otherwise
// stays.
void PickableObject::OnStart() {
    if (auto* body = Owner().Get<engine::RigidBody>()) RB = body;
    if (auto* collider = Owner().Get<engine::Collider>()) Col = collider;
}

void PickableObject::PickUp(engine::Transform& PickedUpBy) {
    auto* player = PickedUpBy.Owner().Get<ThePlayer>();
    // Only a transform whose owner is a ThePlayer can carry; for others nothing has changed yet.
    if (!player) return;
    engine::Transform& own = GetTransform();
    own.SetParent(&PickedUpBy, true);
    if (auto* hold = player->PickupPosition.Get()) own.SetPosition(hold->GetTransform().Position());
    // The identity rotation (w comes first), so the object drops whatever tilt it had.
    own.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    TurnOffPhysics();
    player->CurrentPickedUpGO = &Owner();
    ActionSounds::Play(ActionSound::Pickup);
}

void PickableObject::TurnOffPhysics() {
    if (auto* body = RB.Get()) body->SetKinematic(true);
    if (auto* collider = Col.Get()) collider->SetEnabled(false);
}

} // namespace Tamberworks::Survival
