#include "survival/world/RockMesh.h"

#include "survival/world/ValueNoise.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace Tamberworks::World {

engine::Mesh MakeRockMesh(uint32_t seed) {
    engine::Mesh mesh = engine::MakeSphere(14, 9);
    for (glm::vec3& p : mesh.Positions) {
        const glm::vec3 direction = glm::length(p) > 0.0f ? glm::normalize(p) : glm::vec3(0.0f, 1.0f, 0.0f);
        // Noise read on two planes so the bumps wrap the whole sphere.
        const float n =
            0.5f * FractalNoise(seed, direction.x * 2.2f + 5.0f, direction.z * 2.2f + 5.0f, 3) +
            0.5f * FractalNoise(seed + 3u, direction.y * 2.2f + 9.0f, direction.x * 2.2f + 1.0f, 3);
        p = direction * (0.5f * (0.75f + 0.5f * n));
        p.y = std::max(p.y, -0.25f); // a flat base
    }
    // Every vertex's normal as the sum of its faces' (the sphere's seams share
    // positions but not vertices, so a seam shows a faint edge: rocks have them).
    std::fill(mesh.Normals.begin(), mesh.Normals.end(), glm::vec3(0.0f));
    for (size_t t = 0; t + 2 < mesh.Indices.size(); t += 3) {
        const uint32_t a = mesh.Indices[t], b = mesh.Indices[t + 1], c = mesh.Indices[t + 2];
        const glm::vec3 face =
            glm::cross(mesh.Positions[b] - mesh.Positions[a], mesh.Positions[c] - mesh.Positions[a]);
        mesh.Normals[a] += face;
        mesh.Normals[b] += face;
        mesh.Normals[c] += face;
    }
    for (glm::vec3& normal : mesh.Normals)
        normal = glm::length(normal) > 0.0f ? glm::normalize(normal) : glm::vec3(0.0f, 1.0f, 0.0f);
    engine::ComputeBounds(mesh);
    return mesh;
}

} // namespace Tamberworks::World
