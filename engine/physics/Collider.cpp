/*
 * Keeps a collider's settings and tells the world's physics system when they or its live state
 * change. Each setter stores its values first and then has the whole object rebuilt, since the
 * colliders of one object may share a single body.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Log.h"
#include "engine/physics/PhysicsAccess.h"
#include "engine/physics/PhysicsSystem.h"

#include <array>

namespace engine {
namespace {


void WarnNoPhysics() {
    // Shared by all colliders, so the warning appears once per run and not once per collider.
    static bool warned = false;
    if (warned) return;
    warned = true;
    Log::Warning("Colliders exist but the world has no physics system: nothing collides");
}

} // namespace

std::string_view ColliderShapeName(ColliderShape shape) {
    for (const auto& [value, name] : EnumNames<ColliderShape>::Values) {
        if (value == shape) return name;
    }
    return "?";
}

void Collider::SetBox(const glm::vec3& size) {
    shape_ = ColliderShape::Box;
    size_ = size;
    Changed();
}

void Collider::SetSphere(float radius) {
    shape_ = ColliderShape::Sphere;
    radius_ = radius;
    Changed();
}

void Collider::SetCapsule(float radius, float height) {
    shape_ = ColliderShape::Capsule;
    radius_ = radius;
    height_ = height;
    Changed();
}

void Collider::SetMesh(std::string meshName) {
    shape_ = ColliderShape::Mesh;
    mesh_ = std::move(meshName);
    Changed();
}

void Collider::SetOffset(const glm::vec3& offset) {
    offset_ = offset;
    Changed();
}

void Collider::SetIsVolume(bool isVolume) {
    isVolume_ = isVolume;
    Changed();
}

void Collider::Changed() {
    // A collider that is not live only stores the value; OnActivated builds from it later.
    if (!IsLive()) return;
    if (auto* physics = FindPhysics(GetWorld())) physics->Refresh(Owner());
}

void Collider::OnActivated() {
    if (auto* physics = FindPhysics(GetWorld())) {
        physics->Refresh(Owner());
    } else {
        WarnNoPhysics();
    }
}

void Collider::OnDeactivated() {
    if (auto* physics = FindPhysics(GetWorld())) {
        // Overlaps are ended here and not left to the next step, so their exits do not wait for
        // it.
        physics->EndPairs(*this);
        physics->Refresh(Owner());
    }
    inWorld_ = false;
}

} // namespace engine
