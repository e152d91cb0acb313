#pragma once
// The built-in meshes every renderer draws: a plane, a box, a sphere, a
// cylinder and a cone, each centred on the origin of its object.
//
//   Plane     10 x 10 units on XZ, facing +Y
//   Box       1 unit along each axis
//   Sphere    diameter 1
//   Cylinder  height 1 along Y, diameter 1
//   Cone      height 1 along Y (apex up), base diameter 1
//   Tuft      a grass tuft, height 1 along Y: four tapering blades from the
//             centre, their tips leaning out 0.3 along the diagonals, each
//             blade two-sided (a triangle per side) with normals leaning up
//
// Triangles wind so that cross(b - a, c - a) points out of the surface; the
// normals are unit length and the texture coordinates lie in [0, 1]. Each
// shape is generated once per process and shared (GetMesh).

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/assets/EnumNames.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

enum class MeshShape { Plane, Box, Sphere, Cylinder, Cone, Tuft };

inline constexpr std::array<MeshShape, 6> AllMeshShapes{MeshShape::Plane,  MeshShape::Box,
                                                        MeshShape::Sphere, MeshShape::Cylinder,
                                                        MeshShape::Cone,   MeshShape::Tuft};

// Scene files may name shapes ("Box") as well as number them.
std::string_view MeshShapeName(MeshShape shape);

struct Mesh {
    std::vector<glm::vec3> Positions;
    std::vector<glm::vec3> Normals;
    std::vector<glm::vec2> Uvs;
    std::vector<uint32_t> Indices; // three per triangle
    glm::vec3 BoundsMin{0.0f};
    glm::vec3 BoundsMax{0.0f};
    float Radius = 0.0f; // of the smallest origin-centred sphere holding every vertex
    // Non-zero for a mesh made at load time (ShareGeneratedMesh): the key a
    // renderer caches its upload by, unique for the process.
    uint64_t GeneratedId = 0;

    size_t TriangleCount() const { return Indices.size() / 3; }
};

Mesh MakePlane();
Mesh MakeBox();
Mesh MakeSphere(int segments = 24, int rings = 16);
Mesh MakeCylinder(int segments = 24);
Mesh MakeCone(int segments = 24);
Mesh MakeTuft();

// The shared mesh of a shape, generated on first use (thread-safe).
const Mesh& GetMesh(MeshShape shape);

// Computes BoundsMin, BoundsMax and Radius from the positions.
void ComputeBounds(Mesh& mesh);
// A mesh made by code (terrain, rocks), given its bounds and a process-unique
// GeneratedId so a drawer can show it in place of its built-in shape.
std::shared_ptr<const Mesh> ShareGeneratedMesh(Mesh mesh);

} // namespace engine

ENGINE_ENUM_NAMES(engine::MeshShape, ENGINE_ENUM_VALUE(Plane), ENGINE_ENUM_VALUE(Box),
                  ENGINE_ENUM_VALUE(Sphere), ENGINE_ENUM_VALUE(Cylinder), ENGINE_ENUM_VALUE(Cone),
                  ENGINE_ENUM_VALUE(Tuft))
