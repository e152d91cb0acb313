/*
 * Looks up the physics module in the world's slot; without one, a ray cast simply reports no hit.
 */
#include "engine/physics/PhysicsAccess.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

PhysicsSystem* FindPhysics(World& world) {
    return world.GetPhysics();
}

bool CastRay(World& world, const RayQuery& query, RayHit& hit) {
    PhysicsSystem* physics = FindPhysics(world);
    return physics && physics->CastRay(query, hit);
}

} // namespace engine
