#include "game/sample/Orbiter.h"

#include "engine/core/World.h"

#include <glm/trigonometric.hpp>

#include <cmath>

namespace game {

void Orbiter::Update() {
    angle_ += Speed * static_cast<float>(GetWorld().GetTime().DeltaTime());
    const float radians = glm::radians(angle_);
    GetTransform().SetPosition(Centre + glm::vec3(std::cos(radians), 0.0f, std::sin(radians)) * Radius);
}

} // namespace game
