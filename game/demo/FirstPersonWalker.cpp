/*
 * Applies look input and then movement every frame; the order matters because the walking
 * directions are read back from the transform just turned.
 */
#include "game/demo/FirstPersonWalker.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace game {

void FirstPersonWalker::OnFrame(double dt) {
    engine::World& world = GetWorld();
    const engine::Input& input = world.GetInput();

    const glm::vec2 look = input.LookDelta() * LookDegreesPerPixel;
    Yaw += look.x;
    // MaxPitch must not be negative, since clamp needs its lower bound at or below its upper one.
    Pitch = std::clamp(Pitch - look.y, -MaxPitch, MaxPitch); // positive pitch looks down
    GetTransform().SetRotation(glm::angleAxis(glm::radians(Yaw), glm::vec3(0, 1, 0)));
    if (auto* head = Head.Get())
        head->GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(Pitch), glm::vec3(1, 0, 0)));

    const glm::vec2 move = input.MoveAxis();
    glm::vec3 forward = GetTransform().Forward();
    glm::vec3 right = GetTransform().Right();
    forward.y = right.y = 0.0f;
    glm::vec3 position = GetTransform().Position();
    position += (forward * move.y + right * move.x) * WalkSpeed * static_cast<float>(dt);
    // Clamping x and z separately makes the bounds a square around the world origin, and lets a
    // walker pressed against one edge slide along it.
    position.x = std::clamp(position.x, -BoundsRadius, BoundsRadius);
    position.z = std::clamp(position.z, -BoundsRadius, BoundsRadius);
    position.y = EyeHeight;
    GetTransform().SetPosition(position);
}

} // namespace game
