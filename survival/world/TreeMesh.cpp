#include "survival/world/TreeMesh.h"

#include <glm/geometric.hpp>

namespace Tamberworks::World {
namespace {

// Appends `part` scaled by `scale` and moved by `offset`; normals follow the
// inverse scale so lighting stays right on the squashed shape.
void Append(engine::Mesh& into, const engine::Mesh& part, glm::vec3 scale, glm::vec3 offset) {
    const auto base = static_cast<uint32_t>(into.Positions.size());
    for (size_t i = 0; i < part.Positions.size(); ++i) {
        into.Positions.push_back(part.Positions[i] * scale + offset);
        into.Normals.push_back(glm::normalize(part.Normals[i] / scale));
        into.Uvs.push_back(part.Uvs[i]);
    }
    for (uint32_t index : part.Indices)
        into.Indices.push_back(base + index);
}

} // namespace

engine::Mesh MakeTrunkMesh() {
    engine::Mesh mesh;
    Append(mesh, engine::MakeCylinder(10), {0.28f, 2.4f, 0.28f}, {0.0f, 1.2f, 0.0f});
    engine::ComputeBounds(mesh);
    return mesh;
}

engine::Mesh MakeCrownMesh() {
    engine::Mesh mesh;
    const engine::Mesh cone = engine::MakeCone(12);
    Append(mesh, cone, {3.0f, 2.6f, 3.0f}, {0.0f, 2.5f, 0.0f});
    Append(mesh, cone, {2.3f, 2.2f, 2.3f}, {0.0f, 3.7f, 0.0f});
    Append(mesh, cone, {1.5f, 1.8f, 1.5f}, {0.0f, 5.1f, 0.0f});
    engine::ComputeBounds(mesh);
    return mesh;
}

} // namespace Tamberworks::World
