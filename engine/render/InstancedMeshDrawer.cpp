/*
 * Keeps the instance list and derives matrices and a bounding sphere from it on request. Both are
 * in the object's space, so they stay valid while the object moves and change only with the list
 * or, for the bounds, the drawn mesh.
 */
#include "engine/render/InstancedMeshDrawer.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

glm::mat4 MeshInstance::LocalMatrix() const {
    glm::mat4 matrix = glm::translate(glm::mat4(1.0f), Position);
    matrix = glm::rotate(matrix, glm::radians(Yaw), glm::vec3(0.0f, 1.0f, 0.0f));
    // Applied to a vertex in reverse: scale, then yaw, then position, so the offset is neither
    // turned nor scaled.
    return glm::scale(matrix, glm::vec3(Scale));
}

void InstancedMeshDrawer::SetInstances(std::vector<MeshInstance> instances) {
    instances_ = std::move(instances);
    ++revision_;
}

void InstancedMeshDrawer::AddInstance(const MeshInstance& instance) {
    instances_.push_back(instance);
    ++revision_;
}

void InstancedMeshDrawer::ClearInstances() {
    instances_.clear();
    ++revision_;
}

void InstancedMeshDrawer::LocalMatrices(std::vector<glm::mat4>& out) const {
    out.clear();
    out.reserve(instances_.size());
    for (const MeshInstance& instance : instances_)
        out.push_back(instance.LocalMatrix());
}

// The centre is the middle of the positions' box, and the radius reaches the farthest instance
// plus its scaled mesh. Positions x = 0 and 4 with scales 1 and 2 and mesh radius 1 give centre 2,
// radius 4.
void InstancedMeshDrawer::LocalBounds(glm::vec3& centre, float& radius) const {
    centre = glm::vec3(0.0f);
    radius = 0.0f;
    if (instances_.empty()) return;
    glm::vec3 low(instances_.front().Position), high(low);
    for (const MeshInstance& instance : instances_) {
        low = glm::min(low, instance.Position);
        high = glm::max(high, instance.Position);
    }
    centre = 0.5f * (low + high);
    const float meshRadius = DrawnMesh().Radius;
    // The absolute value keeps a negative, mirroring scale from shrinking the sphere.
    for (const MeshInstance& instance : instances_)
        radius =
            std::max(radius, glm::length(instance.Position - centre) + meshRadius * std::abs(instance.Scale));
}

} // namespace engine
