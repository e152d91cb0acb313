/*
 * Holds the steering state of a walking character and turns its object and head to match the view.
 * The walking itself happens in the physics step, which reads Move().
 */
#include "engine/physics/FirstPersonBody.h"

#include "engine/physics/PhysicsAccess.h"
#include "engine/physics/PhysicsSystem.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

// A diagonal (1, 1) has length 1.41 and becomes about (0.71, 0.71), so it is no faster than
// straight ahead; a non-finite vector stops the body.
void FirstPersonBody::SetMove(const glm::vec2& move) {
    if (!std::isfinite(move.x) || !std::isfinite(move.y)) {
        move_ = glm::vec2(0.0f);
        return;
    }
    const float length = glm::length(move);
    move_ = length > 1.0f ? move / length : move;
}

void FirstPersonBody::Look(const glm::vec2& degrees) {
    if (!std::isfinite(degrees.x) || !std::isfinite(degrees.y)) return;
    // Keeps the angle small while turning on and on: 350 + 20 becomes 10.
    Yaw = std::fmod(Yaw + degrees.x, 360.0f);
    Pitch = std::clamp(Pitch - degrees.y, -MaxPitch, MaxPitch);
    ApplyView();
}

void FirstPersonBody::ApplyView() {
    GetTransform().SetRotation(glm::angleAxis(glm::radians(Yaw), glm::vec3(0, 1, 0)));
    if (auto* head = Head.Get())
        head->GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(Pitch), glm::vec3(1, 0, 0)));
}

bool FirstPersonBody::IsOnGround() const {
    if (!inWorld_) return false;
    auto* physics = FindPhysics(GetWorld());
    return physics && physics->WalkerOnGround(*this);
}

void FirstPersonBody::OnActivated() {
    // The object is turned first, since the capsule's offset is placed by its rotation.
    ApplyView();
    if (auto* physics = FindPhysics(GetWorld())) physics->Refresh(Owner());
}

void FirstPersonBody::OnDeactivated() {
    if (auto* physics = FindPhysics(GetWorld())) physics->Refresh(Owner());
    inWorld_ = false;
}

} // namespace engine
