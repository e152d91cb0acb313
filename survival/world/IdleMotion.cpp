/*
 * Rebuilds the placement each frame from the one stored in OnStart and the total elapsed time,
 * instead of adding to the last frame's result, so rounding errors do not pile up in the
 * transform.
 */
#include "survival/world/IdleMotion.h"

#include "engine/core/World.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace Tamberworks::World {

void IdleMotion::OnStart() {
    const engine::Transform& transform = Owner().GetTransform();
    position_ = transform.LocalPosition();
    rotation_ = transform.LocalRotation();
    scale_ = transform.LocalScale();
}

void IdleMotion::OnFrame(double dt) {
    time_ += RealTime ? GetWorld().GetTime().RealDelta() : dt;
    const float t = static_cast<float>(time_);
    glm::vec3 position = position_;
    glm::vec3 scale = scale_;
    if (Rise != 0.0f) {
        // Phase counts as seconds here but as radians in the flicker. With Rise 0.5, LoopHeight 3
        // and Phase 0, 7 seconds give 3.5, which wraps to 0.5.
        float risen = Rise * (t + Phase);
        if (LoopHeight > 0.0f) risen = std::fmod(risen, LoopHeight);
        position.y += risen;
        scale *= 1.0f + Grow * risen;
    }
    const float speed = glm::length(Velocity);
    if (speed > 0.0f) {
        float travelled = speed * t;
        if (LoopLength > 0.0f) travelled = std::fmod(travelled, LoopLength);
        position += Velocity / speed * travelled;
    }
    if (Flicker != 0.0f) scale *= 1.0f + Flicker * std::sin(FlickerSpeed * t + Phase);
    engine::Transform& transform = Owner().GetTransform();
    transform.SetLocalPosition(position);
    transform.SetLocalScale(scale);
    // With Spin at 0 the rotation is never written, so another script may turn the object;
    // position and scale are overwritten every frame.
    if (Spin != 0.0f)
        transform.SetLocalRotation(glm::angleAxis(glm::radians(Spin * t), glm::vec3(0.0f, 1.0f, 0.0f)) * rotation_);
}

} // namespace Tamberworks::World
