#pragma once
// Makes its object's solid colliders one moving body. A dynamic body (mass
// above 0) is moved by the physics step, which writes its position and
// rotation back to the object; a kinematic one follows its object as code
// moves it and pushes dynamic bodies out of the way. Moving the object of a
// dynamic body from code places the body there at the next step.
//
// Velocity and impulses act on the body while it is in the world; set before
// that (or while disabled), the velocity is kept and applied when it joins.
// A body with no live solid collider on its object has nothing to collide
// with and stays out of the world until one joins. A mass that is not a
// finite number at least 0 is refused (logged); mass 0 reads as kinematic.

#include "engine/core/Behaviour.h"

#include <glm/vec3.hpp>

namespace engine {

class RigidBody : public Behaviour {
public:
    static constexpr const char* TypeName = "RigidBody";

    float Mass() const { return mass_; }
    bool IsKinematic() const { return kinematic_ || mass_ == 0.0f; }
    bool UsesGravity() const { return usesGravity_; }
    void SetMass(float mass);
    void SetKinematic(bool kinematic);
    void SetUsesGravity(bool usesGravity);

    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& velocity);
    glm::vec3 AngularVelocity() const; // radians per second about each world axis
    void SetAngularVelocity(const glm::vec3& velocity);
    // A change of momentum at the centre of mass (mass x velocity, so N s).
    // Kinematic bodies ignore impulses.
    void AddImpulse(const glm::vec3& impulse);

    // Whether the physics world moves this body now.
    bool InWorld() const { return inWorld_; }

    template <class V> void Fields(V& v) {
        v("Mass", mass_);
        v("IsKinematic", kinematic_);
        v("UsesGravity", usesGravity_);
        v("Velocity", velocity_);
    }

    void OnActivated() override;
    void OnDeactivated() override;

private:
    friend class PhysicsSystem;
    friend struct PhysicsBuild;
    void Changed();

    float mass_ = 1.0f;
    bool kinematic_ = false;
    bool usesGravity_ = true;
    glm::vec3 velocity_{0.0f};        // kept while out of the world
    glm::vec3 angularVelocity_{0.0f}; // likewise
    bool inWorld_ = false;
};

} // namespace engine
