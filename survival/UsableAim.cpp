/*
 * Picks a usable thing in two passes: a straight ray first, then a search over the live
 * Interactables for the one at the smallest angle to the view that InSight confirms. The second
 * pass also runs when the ray hits something that is not usable, and directHit keeps that hit for
 * the caller.
 */
#include "survival/UsableAim.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsAccess.h"
#include "engine/physics/RigidBody.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>

namespace Tamberworks::Survival {
namespace {

// A sight line that stops this short of a thing's centre still counts as
// reaching it: the ray meets the thing's own solid shape (or the ground
// just under a small one) before its centre.
constexpr float SightSlack = 0.45f;

// When the hit has a body, only the body's object is asked for an Interactable; the hit object
// counts only without one.
Interactable* InteractableOf(const engine::RayHit& hit) {
    engine::SceneObject* object = hit.HitBody ? &hit.HitBody->Owner() : hit.HitObject.Get();
    return object ? object->Get<Interactable>() : nullptr;
}

glm::vec3 CentreOf(const Interactable& usable) {
    const engine::Transform& transform = usable.Owner().GetTransform();
    const auto* collider = usable.Owner().Get<engine::Collider>();
    if (!collider || !collider->IsLive()) return transform.Position();
    return transform.Position() + transform.Rotation() * collider->Offset();
}

bool InSight(engine::World& world, const glm::vec3& eye, const glm::vec3& centre, float distance,
             const Interactable& usable) {
    engine::RayQuery sight;
    sight.Origin = eye;
    sight.Direction = centre - eye;
    sight.MaxDistance = distance;
    engine::RayHit blocker;
    if (!engine::CastRay(world, sight, blocker)) return true;
    // For a centre 2 m away, a foreign hit at 1.6 m still counts as sight, while one at 1.2 m
    // blocks it.
    return InteractableOf(blocker) == &usable || blocker.Distance >= distance - SightSlack;
}

} // namespace

Interactable* UsableAim::Find(engine::World& world, const glm::vec3& eye, const glm::vec3& forward, float reach,
                              engine::RayHit& directHit) {
    engine::RayQuery ray;
    ray.Origin = eye;
    ray.Direction = forward;
    ray.MaxDistance = reach;
    directHit = {};
    if (engine::CastRay(world, ray, directHit)) {
        if (Interactable* hit = InteractableOf(directHit)) return hit;
    }
    const glm::vec3 view = glm::normalize(forward);
    const float minCos = std::cos(glm::radians(ConeDegrees));
    Interactable* best = nullptr;
    // Starting at the cone's edge (cosine about 0.985) lets one comparison reject both what lies
    // outside the cone and what is worse than the best so far.
    float bestCos = minCos;
    for (Interactable* usable : world.FindAll<Interactable>()) {
        if (!usable->IsLive()) continue;
        const glm::vec3 centre = CentreOf(*usable);
        const glm::vec3 toCentre = centre - eye;
        const float distance = glm::length(toCentre);
        // The lower bound guards the division below: a centre at the eye has no direction.
        if (distance > reach || distance < 1e-4f) continue;
        const float cosine = glm::dot(toCentre / distance, view);
        if (cosine < bestCos) continue;
        // Cast only for a candidate that has passed the cheaper tests. A hidden one leaves best
        // and bestCos untouched, so it cannot shut out a visible thing farther from the view's
        // centre.
        if (!InSight(world, eye, centre, distance, *usable)) continue;
        best = usable;
        bestCos = cosine;
    }
    return best;
}

} // namespace Tamberworks::Survival
