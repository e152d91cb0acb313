/*
 * Builds the light's matrix by bounding the camera's view with a sphere, looking at its centre
 * along the light, then shifting the projection by a fraction of a texel.
 */
#include "engine/render/private/ShadowVolume.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

glm::mat4 ShadowViewProjection(const FrameCamera& camera, const glm::vec3& lightDirection, int mapSize) {
    const float reach = std::min(ShadowDistance, camera.Far);
    const glm::vec3 centre = camera.Eye + camera.Forward * (0.5f * reach);
    // Distance from the view's midpoint to a far corner: with a reach of 40 and both tangents 0.5,
    // sqrt(400 + 800) is about 34.6.
    const float radius =
        std::sqrt(0.25f * reach * reach + reach * reach * (camera.TanHalf.x * camera.TanHalf.x +
                                                           camera.TanHalf.y * camera.TanHalf.y));
    // lookAt breaks down when up is parallel to the view direction.
    const glm::vec3 up = std::abs(lightDirection.y) > 0.99f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    const float behind = radius + 60.0f; // casters up to this far towards the light still count
    const glm::mat4 view = glm::lookAt(centre - lightDirection * behind, centre, up);
    glm::mat4 projection = glm::ortho(-radius, radius, -radius, radius, 0.0f, behind + radius);
    // The world origin in texels: at 10.3, the projection shifts by -0.3 texel.
    const glm::vec4 origin = projection * view * glm::vec4(0, 0, 0, 1) * (0.5f * static_cast<float>(mapSize));
    const glm::vec2 snap =
        (glm::round(glm::vec2(origin)) - glm::vec2(origin)) * (2.0f / static_cast<float>(mapSize));
    projection[3][0] += snap.x;
    projection[3][1] += snap.y;
    return projection * view;
}

} // namespace engine
