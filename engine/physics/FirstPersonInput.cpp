/*
 * Passes each frame's input to the FirstPersonBody on the same object, if there is one.
 */
#include "engine/physics/FirstPersonInput.h"

#include "engine/core/World.h"
#include "engine/physics/FirstPersonBody.h"

namespace engine {

void FirstPersonInput::OnFrame(double /*dt*/) {
    auto* body = Owner().Get<FirstPersonBody>();
    if (!body) return;
    const Input& input = GetWorld().GetInput();
    // Set even when zero, because the body holds its last move vector and would walk on.
    body->SetMove(input.MoveAxis());
    glm::vec2 look = input.LookDelta();
    if (InvertLook) look.y = -look.y;
    if (look.x != 0.0f || look.y != 0.0f) body->Look(look * (LookDegreesPerPixel * LookSensitivity));
}

} // namespace engine
