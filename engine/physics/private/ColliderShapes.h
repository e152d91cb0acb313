#pragma once
// Private to engine/physics: a collider's Bullet shape at its object's world
// scale, after checking every value it is built from. An unusable value gives
// no shape and an error naming the object and the field.

#include "engine/physics/private/PhysicsWorldState.h"

#include <glm/vec3.hpp>

#include <optional>

namespace engine {

class Collider;

std::optional<BuiltShape> BuildColliderShape(const Collider& collider, const glm::vec3& worldScale);

} // namespace engine
