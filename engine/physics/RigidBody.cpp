/*
 * Keeps a body's settings and velocities on the component and defers to the physics system while
 * inWorld_ is set. Velocity reads then come from the system, otherwise from the kept fields.
 * Setters that change how the body is built save its live motion first, then have the system
 * refresh the owner.
 */
#include "engine/physics/RigidBody.h"

#include "engine/physics/PhysicsAccess.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

void RigidBody::SetMass(float mass) {
    // The body is rebuilt; its motion carries over.
    velocity_ = Velocity();
    angularVelocity_ = AngularVelocity();
    mass_ = mass;
    Changed();
}

void RigidBody::SetKinematic(bool kinematic) {
    velocity_ = Velocity();
    angularVelocity_ = AngularVelocity();
    kinematic_ = kinematic;
    Changed();
}

void RigidBody::SetUsesGravity(bool usesGravity) {
    velocity_ = Velocity();
    angularVelocity_ = AngularVelocity();
    usesGravity_ = usesGravity;
    Changed();
}

void RigidBody::Changed() {
    // While not live, the new setting just waits in its field until OnActivated refreshes the
    // owner.
    if (!IsLive()) return;
    if (auto* physics = FindPhysics(GetWorld())) physics->Refresh(Owner());
}

glm::vec3 RigidBody::Velocity() const {
    if (!inWorld_) return velocity_;
    auto* physics = FindPhysics(GetWorld());
    return physics ? physics->BodyVelocity(*this, false) : velocity_;
}

void RigidBody::SetVelocity(const glm::vec3& velocity) {
    velocity_ = velocity;
    if (!inWorld_) return;
    if (auto* physics = FindPhysics(GetWorld())) physics->SetBodyVelocity(*this, velocity, false);
}

glm::vec3 RigidBody::AngularVelocity() const {
    if (!inWorld_) return angularVelocity_;
    auto* physics = FindPhysics(GetWorld());
    return physics ? physics->BodyVelocity(*this, true) : angularVelocity_;
}

void RigidBody::SetAngularVelocity(const glm::vec3& velocity) {
    angularVelocity_ = velocity;
    if (!inWorld_) return;
    if (auto* physics = FindPhysics(GetWorld())) physics->SetBodyVelocity(*this, velocity, true);
}

void RigidBody::AddImpulse(const glm::vec3& impulse) {
    if (IsKinematic()) return;
    if (!inWorld_) {
        // Out of the world an impulse becomes kept velocity: 10 N s on 2 kg adds 5 m/s. The test
        // also keeps a negative or NaN mass out of the division.
        if (mass_ > 0.0f) velocity_ += impulse / mass_;
        return;
    }
    if (auto* physics = FindPhysics(GetWorld())) physics->AddBodyImpulse(*this, impulse);
}

void RigidBody::OnActivated() {
    if (auto* physics = FindPhysics(GetWorld())) physics->Refresh(Owner());
}

void RigidBody::OnDeactivated() {
    // Both reads must precede the refresh and the clearing of inWorld_, or they would return the
    // old kept values instead of the live motion.
    velocity_ = Velocity();
    angularVelocity_ = AngularVelocity();
    if (auto* physics = FindPhysics(GetWorld())) physics->Refresh(Owner());
    inWorld_ = false;
}

} // namespace engine
