/*
 * Defines the ground as a pure function of position and samples it into a grid mesh. TerrainHeight
 * adds small bumps to hills that fade in with distance from the centre, then blends the result
 * towards the lake bed. MakeTerrainMesh calls it for each vertex and again around it for the
 * normal. Because other code can ask the same function, heights agree with the mesh at its
 * vertices.
 */
#include "survival/world/TerrainShape.h"

#include "survival/world/ValueNoise.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace Tamberworks::World {
namespace {

float SmoothStep(float edge0, float edge1, float x) {
    // A ramp of no width becomes a hard step, which also avoids dividing by zero.
    if (edge1 <= edge0) return x < edge0 ? 0.0f : 1.0f;
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

} // namespace

float TerrainHeight(const TerrainShape& shape, float x, float z) {
    const float r = std::sqrt(x * x + z * z);
    const float hills = FractalNoise(shape.Seed, x * 0.025f, z * 0.025f, 4);
    // With the default clearing of 24 and ramp of 20, rise is 0 up to 24 m, 0.5 at 34 m and 1 from
    // 44 m.
    const float rise = SmoothStep(shape.ClearingRadius, shape.ClearingRadius + shape.RampWidth, r);
    // Moves the noise from [0, 1] to plus or minus ClearingBumps.
    const float bumps = (FractalNoise(shape.Seed + 7u, x * 0.3f, z * 0.3f, 2) - 0.5f) * 2.0f * ClearingBumps;
    // The 0.25 keeps even the lowest noise raised beyond the ramp: with HillHeight 14 the hills
    // range from 3.5 to 14, before bumps.
    float height = bumps + rise * shape.HillHeight * (0.25f + 0.75f * hills);
    const float lake =
        std::sqrt((x - shape.LakeX) * (x - shape.LakeX) + (z - shape.LakeZ) * (z - shape.LakeZ));
    // The basin replaces the hills under the lake rather than denting them,
    // so the water lies in a hollow wherever it is placed.
    const float basin = 1.0f - SmoothStep(shape.LakeRadius * 0.4f, shape.LakeRadius * 1.6f, lake);
    // With a lake radius of 12 the bed is at full depth within 4.8 m, half blended at 12 m and
    // gone by 19.2 m.
    return height * (1.0f - basin) - shape.LakeDepth * basin;
}

engine::Mesh MakeTerrainMesh(const TerrainShape& shape) {
    const int n = std::clamp(shape.Resolution, 2, 512);
    const float size = std::max(shape.Size, 1.0f);
    const float step = size / static_cast<float>(n);
    const float half = size * 0.5f;
    engine::Mesh mesh;
    // n cells need n + 1 vertices along a side.
    const size_t side = static_cast<size_t>(n) + 1;
    mesh.Positions.reserve(side * side);
    mesh.Normals.reserve(side * side);
    mesh.Uvs.reserve(side * side);
    for (int j = 0; j <= n; ++j) {
        for (int i = 0; i <= n; ++i) {
            const float x = -half + step * static_cast<float>(i);
            const float z = -half + step * static_cast<float>(j);
            mesh.Positions.emplace_back(x, TerrainHeight(shape, x, z), z);
            // The normal from the height field's slope, by central differences.
            const float dx = TerrainHeight(shape, x + step, z) - TerrainHeight(shape, x - step, z);
            // At the border these samples lie outside the grid, which works because the height is
            // a function and not a table.
            const float dz = TerrainHeight(shape, x, z + step) - TerrainHeight(shape, x, z - step);
            mesh.Normals.push_back(glm::normalize(glm::vec3(-dx, 2.0f * step, -dz)));
            const float u = static_cast<float>(i) / static_cast<float>(n);
            const float v = static_cast<float>(j) / static_cast<float>(n);
            mesh.Uvs.emplace_back(u * shape.Tiles, v * shape.Tiles);
        }
    }
    mesh.Indices.reserve(static_cast<size_t>(n) * static_cast<size_t>(n) * 6u);
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            // Vertices are stored row by row: with 2 cells a side, cell (1, 1) has a = 4, b = 5, c
            // = 7 and d = 8.
            const auto a = static_cast<uint32_t>(static_cast<size_t>(j) * side + static_cast<size_t>(i));
            const auto b = a + 1;
            const auto c = a + static_cast<uint32_t>(side);
            const auto d = c + 1;
            // Wound so cross(b - a, c - a) points up (+Y).
            mesh.Indices.insert(mesh.Indices.end(), {a, c, b, b, c, d});
        }
    }
    engine::ComputeBounds(mesh);
    return mesh;
}

} // namespace Tamberworks::World
