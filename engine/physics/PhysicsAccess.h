#pragma once
// The one way physics components and game code reach the physics system of a
// world: the world's physics module slot.

namespace engine {

class PhysicsSystem;
class World;
struct RayHit;
struct RayQuery;

// The world's physics module, or none.
PhysicsSystem* FindPhysics(World& world);

// The closest hit of the ray in the world's physics; false when nothing is
// hit or the world has no physics system.
bool CastRay(World& world, const RayQuery& query, RayHit& hit);

} // namespace engine
