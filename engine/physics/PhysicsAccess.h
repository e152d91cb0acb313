#pragma once
// The one way physics components and game code reach the physics system of a
// world. Kept in one place so it can move to wherever the world keeps its
// modules without touching the callers.

namespace engine {

class PhysicsSystem;
class World;
struct RayHit;
struct RayQuery;

// The physics system registered on the world, or none.
PhysicsSystem* FindPhysics(World& world);

// The closest hit of the ray in the world's physics; false when nothing is
// hit or the world has no physics system.
bool CastRay(World& world, const RayQuery& query, RayHit& hit);

} // namespace engine
