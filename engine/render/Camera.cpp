/*
 * Builds the view and projection matrices from the camera's transform and lens fields, and picks
 * the camera that renders.
 */
#include "engine/render/Camera.h"

#include "engine/core/World.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace engine {

glm::mat4 Camera::ViewMatrix() const {
    const Transform& transform = GetTransform();
    // The inverse of the object's rigid placement: rotation is orthonormal, so
    // its inverse is its conjugate.
    const glm::mat4 rotation = glm::mat4_cast(glm::conjugate(transform.Rotation()));
    // Translation is applied first, then the inverse rotation, so the camera's own position lands
    // on the origin.
    return glm::translate(rotation, -transform.Position());
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    const float fov = glm::radians(std::clamp(FieldOfView, 1.0f, 179.0f));
    const float nearPlane = std::max(Near, 1e-4f);
    // Measured from the clamped near plane: Near 10 with Far 5 gives 10.01.
    const float farPlane = std::max(Far, nearPlane * 1.001f);
    return glm::perspectiveLH_NO(fov, aspect > 0.0f ? aspect : 1.0f, nearPlane, farPlane);
}

Camera* FindRenderingCamera(const World& world) {
    for (Camera* camera : world.FindAll<Camera>())
        if (camera->IsLive()) return camera;
    return nullptr;
}

} // namespace engine
