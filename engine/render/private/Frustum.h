#pragma once
// A view volume as six planes, for skipping what a camera (or the shadow
// light) cannot see before anything is sent to the GPU.

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <array>

namespace engine {

class Frustum {
public:
    // From a world-to-clip matrix with OpenGL's clip volume (-w..w on every axis).
    explicit Frustum(const glm::mat4& viewProjection);

    // False only when the sphere lies wholly outside one of the planes.
    bool IntersectsSphere(const glm::vec3& centre, float radius) const;

private:
    std::array<glm::vec4, 6> planes_; // inward normals, normalised
};

} // namespace engine
