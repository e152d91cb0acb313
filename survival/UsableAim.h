#pragma once
// Which usable thing the player means when looking. A straight ray from the
// eye meets the ground within reach long before it meets a stick lying on
// it, so aiming is forgiving: a usable thing the ray hits directly wins;
// otherwise the one whose collider centre lies nearest the view's centre
// within a small cone and within reach, as long as nothing solid stands
// between the eye and it. Ground, walls and scenery never fill the hint.

#include "survival/Interactable.h"

#include "engine/physics/RayQuery.h"

#include <glm/vec3.hpp>

namespace engine {
class World;
}

namespace Tamberworks::Survival {

struct UsableAim {
    // Half the cone's opening, in degrees, around the view direction.
    static constexpr float ConeDegrees = 10.0f;

    // The usable thing aimed at from `eye` along `forward` within `reach`
    // metres, or none. `directHit` receives the straight ray's hit (cleared
    // when it hits nothing).
    static Interactable* Find(engine::World& world, const glm::vec3& eye, const glm::vec3& forward, float reach,
                              engine::RayHit& directHit);
};

} // namespace Tamberworks::Survival
