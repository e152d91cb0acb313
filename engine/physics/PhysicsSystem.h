#pragma once
// The physics world of a scene, over Bullet (kept out of this header). It
// steps on the engine's fixed step, after the OnPhysicsStep hooks: colliders
// without a moving body and kinematic bodies take their objects' placements,
// the world steps, dynamic and first-person bodies write theirs back, and
// trigger volumes report the pairs that began and ended in that step (exits
// first, each pair once, in a fixed order). Runs are the same on every replay
// of the simulated clock.
//
// Colliders, bodies and first-person bodies find the system through
// FindPhysics (PhysicsAccess.h) when they become live, so register it on the
// world before any scene loads (the engine does so at start-up). Without a
// system they stay out of any world and say so once.

#include "engine/core/FrameSystem.h"
#include "engine/physics/RayQuery.h"

#include <glm/vec3.hpp>

#include <memory>

namespace engine {

class Collider;
class FirstPersonBody;
class RigidBody;
class SceneObject;
class World;
struct PhysicsWorldState;

class PhysicsSystem : public FrameSystem {
public:
    PhysicsSystem();
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    void OnFixedStep(World& world) override;
    void OnLayerChange(World& world, SceneObject& object) override;
    // One step of `seconds` (the fixed step does this with the world's step length).
    void Step(double seconds);

    // The closest hit along the ray; false (and `hit` untouched) when there is none.
    bool CastRay(const RayQuery& query, RayHit& hit) const;

    glm::vec3 Gravity() const;
    void SetGravity(const glm::vec3& gravity);

    // How many collision objects the world holds (a moving body counts once).
    int BodyCount() const;

    // The Bullet world behind it, for the physics module's own code and its
    // benchmarks (PhysicsWorldState is declared in a private header).
    PhysicsWorldState& State() { return *state_; }

private:
    friend class Collider;
    friend class RigidBody;
    friend class FirstPersonBody;
    // Rebuilds what the world holds for this object from its live components.
    void Refresh(SceneObject& object);
    // Ends every volume pair of a collider leaving the world, reporting the exits.
    void EndPairs(Collider& collider);
    glm::vec3 BodyVelocity(const RigidBody& body, bool angular) const;
    void SetBodyVelocity(RigidBody& body, const glm::vec3& velocity, bool angular);
    void AddBodyImpulse(RigidBody& body, const glm::vec3& impulse);
    bool WalkerOnGround(const FirstPersonBody& walker) const;

    std::unique_ptr<PhysicsWorldState> state_;
};

} // namespace engine
