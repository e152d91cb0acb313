#pragma once
// A ray query and what it hit. The ray starts at Origin and runs along
// Direction (any length; it is normalised) for at most MaxDistance. Only
// colliders on a layer in Mask count; trigger volumes count only when
// HitsVolumes is set, so an invisible zone does not block a look ray.

#include "engine/core/Object.h"
#include "engine/physics/LayerMask.h"

#include <glm/vec3.hpp>

namespace engine {

class Collider;
class RigidBody;
class SceneObject;

struct RayQuery {
    glm::vec3 Origin{0.0f};
    glm::vec3 Direction{0.0f, 0.0f, 1.0f};
    float MaxDistance = 1000.0f;
    LayerMask Mask = DefaultRayMask;
    bool HitsVolumes = false;
};

struct RayHit {
    Ref<engine::Collider> HitCollider;
    Ref<engine::RigidBody> HitBody; // the rigid body the collider belongs to, if any
    Ref<SceneObject> HitObject;     // the collider's object
    glm::vec3 Point{0.0f};
    glm::vec3 Normal{0.0f}; // unit length, facing back along the ray
    float Distance = 0.0f;  // from Origin to Point
};

} // namespace engine
