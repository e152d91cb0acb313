/*
 * Adds up an angle from frame time and sets the position outright on a level circle, overriding
 * other movement.
 */
#include "game/sample/Orbiter.h"

#include "engine/core/World.h"

#include <glm/trigonometric.hpp>

#include <cmath>

namespace game {

void Orbiter::OnFrame(double dt) {
    angle_ += Speed * static_cast<float>(dt);
    const float radians = glm::radians(angle_);
    GetTransform().SetPosition(Centre + glm::vec3(std::cos(radians), 0.0f, std::sin(radians)) * Radius);
}

} // namespace game
