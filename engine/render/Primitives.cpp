/*
 * Generates the built-in meshes as plain vertex and index lists. Each maker appends vertices with
 * AddVertex, joins them with AddTriangle, directly or through AddQuad and AddCap, and ends in
 * Finish, which fills the bounds. Vertices have to go in before the triangles that use them,
 * because AddTriangle reads their positions and normals to choose the winding. GetMesh builds the
 * whole set once and hands out references into it; ShareGeneratedMesh instead takes a finished
 * mesh, stamps it with an id and shares its ownership.
 */
#include "engine/render/Primitives.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

// A value without a listed name gives an empty view.
std::string_view MeshShapeName(MeshShape shape) {
    for (const auto& [value, name] : EnumNames<MeshShape>::Values) {
        if (value == shape) return name;
    }
    return {};
}

namespace {

// The three vertex lists grow together, so one index serves position, normal and texture
// coordinate. The normal may have any length except zero.
uint32_t AddVertex(Mesh& mesh, glm::vec3 position, glm::vec3 normal, glm::vec2 uv) {
    mesh.Positions.push_back(position);
    mesh.Normals.push_back(glm::normalize(normal));
    mesh.Uvs.push_back(uv);
    return static_cast<uint32_t>(mesh.Positions.size() - 1);
}

// Adds a triangle wound so its face normal agrees with its vertices' normals,
// which the generators set to point out of the surface.
void AddTriangle(Mesh& mesh, uint32_t a, uint32_t b, uint32_t c) {
    const glm::vec3 face =
        glm::cross(mesh.Positions[b] - mesh.Positions[a], mesh.Positions[c] - mesh.Positions[a]);
    const glm::vec3 outward = mesh.Normals[a] + mesh.Normals[b] + mesh.Normals[c];
    // Swapping two corners reverses the face. With a (0,0,0), b (1,0,0) and c (0,0,1) the cross
    // product is (0,-1,0); against upward normals the dot is negative, so the order becomes a, c,
    // b and faces +Y.
    if (glm::dot(face, outward) < 0.0f) std::swap(b, c);
    mesh.Indices.insert(mesh.Indices.end(), {a, b, c});
}

// A rectangle from `corner` spanning `u` and `v`, facing `normal`.
void AddQuad(Mesh& mesh, glm::vec3 corner, glm::vec3 u, glm::vec3 v, glm::vec3 normal) {
    // The corners go round the edge, so i0 to i2 is the diagonal both triangles share.
    const uint32_t i0 = AddVertex(mesh, corner, normal, {0.0f, 0.0f});
    const uint32_t i1 = AddVertex(mesh, corner + u, normal, {1.0f, 0.0f});
    const uint32_t i2 = AddVertex(mesh, corner + u + v, normal, {1.0f, 1.0f});
    const uint32_t i3 = AddVertex(mesh, corner + v, normal, {0.0f, 1.0f});
    AddTriangle(mesh, i0, i1, i2);
    AddTriangle(mesh, i0, i2, i3);
}

// A flat disc of radius 0.5 at height y facing up (+1) or down (-1).
void AddCap(Mesh& mesh, int segments, float y, float facing) {
    const glm::vec3 normal(0.0f, facing, 0.0f);
    const uint32_t centre = AddVertex(mesh, {0.0f, y, 0.0f}, normal, {0.5f, 0.5f});
    const uint32_t first = static_cast<uint32_t>(mesh.Positions.size());
    // Runs one past the last segment: the closing rim vertex lands on the first one's place, so
    // the fan below can use i + 1 without wrapping.
    for (int i = 0; i <= segments; ++i) {
        const float angle = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
        const float c = std::cos(angle), s = std::sin(angle);
        AddVertex(mesh, {0.5f * c, y, 0.5f * s}, normal, {0.5f + 0.5f * c, 0.5f + 0.5f * s});
    }
    for (int i = 0; i < segments; ++i)
        AddTriangle(mesh, centre, first + static_cast<uint32_t>(i), first + static_cast<uint32_t>(i) + 1);
}

void Finish(Mesh& mesh) {
    ComputeBounds(mesh);
}

// Converts before dividing; integer division would give 0 for i from 0 to n - 1.
float Fraction(int i, int n) {
    return static_cast<float>(i) / static_cast<float>(n);
}

} // namespace

Mesh MakePlane() {
    Mesh mesh;
    AddQuad(mesh, {-5.0f, 0.0f, -5.0f}, {10.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 10.0f}, {0.0f, 1.0f, 0.0f});
    Finish(mesh);
    return mesh;
}

Mesh MakeBox() {
    Mesh mesh;
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {1.0f, -1.0f}) {
            glm::vec3 normal(0.0f), u(0.0f), v(0.0f);
            normal[axis] = sign;
            u[(axis + 1) % 3] = 1.0f;
            v[(axis + 2) % 3] = 1.0f;
            // For axis 0 and sign 1 the normal is +X, u is +Y and v is +Z, so the corner is (0.5,
            // -0.5, -0.5) and the face covers the box's +X side.
            AddQuad(mesh, 0.5f * normal - 0.5f * u - 0.5f * v, u, v, normal);
        }
    }
    Finish(mesh);
    return mesh;
}

Mesh MakeSphere(int segments, int rings) {
    // Fewer than 3 segments or 2 rings would enclose no volume, so smaller requests are raised;
    // this also keeps Fraction from dividing by zero.
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    Mesh mesh;
    const int columns = segments + 1; // the seam is duplicated so texture coordinates wrap cleanly
    for (int ring = 0; ring <= rings; ++ring) {
        // Runs from 0 at the top pole (+Y) to pi at the bottom, so the texture's v falls from 1 to
        // 0.
        const float polar = glm::pi<float>() * Fraction(ring, rings);
        for (int i = 0; i <= segments; ++i) {
            const float azimuth = glm::two_pi<float>() * Fraction(i, segments);
            const glm::vec3 direction(std::sin(polar) * std::cos(azimuth), std::cos(polar),
                                      std::sin(polar) * std::sin(azimuth));
            AddVertex(mesh, 0.5f * direction, direction,
                      {Fraction(i, segments), 1.0f - Fraction(ring, rings)});
        }
    }
    for (int ring = 0; ring < rings; ++ring) {
        for (int i = 0; i < segments; ++i) {
            // a and b are neighbours on this ring, c and d the ones below them. With 24 segments a
            // row holds 25 vertices, so ring 1 and i 2 give a 27, b 28, c 52 and d 53.
            const auto a = static_cast<uint32_t>(ring * columns + i);
            const auto b = a + 1;
            const auto c = a + static_cast<uint32_t>(columns);
            const auto d = c + 1;
            // The rows at the poles are single points: one triangle per segment there.
            if (ring != 0) AddTriangle(mesh, a, b, d);
            // In the last band c and d both lie on the bottom pole, so this triangle would have no
            // area. With the default 24 segments and 16 rings, 2 * 24 * 15 = 720 triangles remain.
            if (ring != rings - 1) AddTriangle(mesh, a, d, c);
        }
    }
    Finish(mesh);
    return mesh;
}

Mesh MakeCylinder(int segments) {
    segments = std::max(segments, 3);
    Mesh mesh;
    const auto first = static_cast<uint32_t>(mesh.Positions.size());
    for (int i = 0; i <= segments; ++i) {
        const float angle = glm::two_pi<float>() * Fraction(i, segments);
        const glm::vec3 normal(std::cos(angle), 0.0f, std::sin(angle));
        AddVertex(mesh, {0.5f * normal.x, -0.5f, 0.5f * normal.z}, normal, {Fraction(i, segments), 0.0f});
        AddVertex(mesh, {0.5f * normal.x, 0.5f, 0.5f * normal.z}, normal, {Fraction(i, segments), 1.0f});
    }
    for (int i = 0; i < segments; ++i) {
        // Bottom and top vertices alternate, two per column: for i 3, bottom is first + 6, its top
        // first + 7, and the next column's pair first + 8 and first + 9.
        const uint32_t bottom = first + static_cast<uint32_t>(2 * i);
        AddTriangle(mesh, bottom, bottom + 1, bottom + 3);
        AddTriangle(mesh, bottom, bottom + 3, bottom + 2);
    }
    // The caps add their own rim vertices: a shared vertex could hold only one normal, and the
    // sharp edge would shade as if rounded.
    AddCap(mesh, segments, 0.5f, 1.0f);
    AddCap(mesh, segments, -0.5f, -1.0f);
    Finish(mesh);
    return mesh;
}

Mesh MakeCone(int segments) {
    segments = std::max(segments, 3);
    Mesh mesh;
    // The side's normal leans up by the slope: radius 0.5 over height 1.
    auto sideNormal = [](float angle) { return glm::vec3(std::cos(angle), 0.5f, std::sin(angle)); };
    for (int i = 0; i < segments; ++i) {
        const float a0 = glm::two_pi<float>() * Fraction(i, segments);
        const float a1 = glm::two_pi<float>() * Fraction(i + 1, segments);
        // The segment's middle direction, 7.5 degrees for the first of 24 segments.
        const float mid = 0.5f * (a0 + a1);
        const uint32_t b0 = AddVertex(mesh, {0.5f * std::cos(a0), -0.5f, 0.5f * std::sin(a0)}, sideNormal(a0),
                                      {Fraction(i, segments), 0.0f});
        const uint32_t b1 = AddVertex(mesh, {0.5f * std::cos(a1), -0.5f, 0.5f * std::sin(a1)}, sideNormal(a1),
                                      {Fraction(i + 1, segments), 0.0f});
        // One apex vertex per segment, so each gets the normal of its own face.
        const uint32_t apex = AddVertex(mesh, {0.0f, 0.5f, 0.0f}, sideNormal(mid),
                                        {0.5f * (Fraction(i, segments) + Fraction(i + 1, segments)), 1.0f});
        AddTriangle(mesh, b0, b1, apex);
    }
    AddCap(mesh, segments, -0.5f, -1.0f);
    Finish(mesh);
    return mesh;
}

Mesh MakeTuft() {
    Mesh mesh;
    constexpr float halfWidth = 0.12f; // of a blade at its root
    constexpr float lean = 0.3f;       // of a tip away from the centre
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    for (int blade = 0; blade < 4; ++blade) {
        // Sets the blades' width directions to 45, 135, 225 and 315 degrees. outward is a quarter
        // turn further, so opposite blades lean away from each other.
        const float angle = glm::quarter_pi<float>() + glm::half_pi<float>() * static_cast<float>(blade);
        const glm::vec3 across(std::cos(angle), 0.0f, std::sin(angle));
        const glm::vec3 outward(-across.z, 0.0f, across.x);
        const glm::vec3 left = -halfWidth * across + glm::vec3(0.0f, -0.5f, 0.0f);
        const glm::vec3 right = halfWidth * across + glm::vec3(0.0f, -0.5f, 0.0f);
        const glm::vec3 tip = lean * outward + glm::vec3(0.0f, 0.5f, 0.0f);
        const glm::vec3 face = glm::normalize(glm::cross(right - left, tip - left));
        // Both sides, each lit as if it leaned towards the sky: a meadow reads
        // by its tops, and a blade seen edge-on would otherwise flicker dark.
        for (const glm::vec3& side : {face, -face}) {
            // The lift has to stay below 1: side has unit length, so its dot with this sum is at
            // least 1 - 0.6 = 0.4, and AddTriangle winds each copy towards its own side instead of
            // turning one over.
            const glm::vec3 normal = side + 0.6f * up;
            // The three AddVertex calls may run in any order, but each returns the index of its
            // own corner, so the triangle comes out the same.
            AddTriangle(mesh, AddVertex(mesh, left, normal, {0.0f, 0.0f}),
                        AddVertex(mesh, right, normal, {1.0f, 0.0f}),
                        AddVertex(mesh, tip, normal, {0.5f, 1.0f}));
        }
    }
    Finish(mesh);
    return mesh;
}

void ComputeBounds(Mesh& mesh) {
    // Starts inside out so the first vertex replaces both ends. lowest() is the most negative
    // float; min() is a tiny positive one and would hide a negative maximum.
    mesh.BoundsMin = glm::vec3(std::numeric_limits<float>::max());
    mesh.BoundsMax = glm::vec3(std::numeric_limits<float>::lowest());
    mesh.Radius = 0.0f;
    for (const glm::vec3& p : mesh.Positions) {
        mesh.BoundsMin = glm::min(mesh.BoundsMin, p);
        mesh.BoundsMax = glm::max(mesh.BoundsMax, p);
        mesh.Radius = std::max(mesh.Radius, glm::length(p));
    }
    // Without vertices the loop leaves the extremes inverted, so they collapse to the origin.
    if (mesh.Positions.empty()) mesh.BoundsMin = mesh.BoundsMax = glm::vec3(0.0f);
}

std::shared_ptr<const Mesh> ShareGeneratedMesh(Mesh mesh) {
    // Drawers are made and filled on the engine's one thread.
    static uint64_t nextId = 0;
    ComputeBounds(mesh);
    // Counts from 1, since 0 marks a mesh that was not shared this way.
    mesh.GeneratedId = ++nextId;
    return std::make_shared<const Mesh>(std::move(mesh));
}

const Mesh& GetMesh(MeshShape shape) {
    // Built together on first use; static initialisation is thread-safe.
    static const std::array<Mesh, AllMeshShapes.size()> meshes{MakePlane(),    MakeBox(),  MakeSphere(),
                                                               MakeCylinder(), MakeCone(), MakeTuft()};
    // The list above has to follow the enum's order, Plane at 0 to Tuft at 5. A shape added to
    // AllMeshShapes without its maker there would get an empty mesh.
    const auto index = static_cast<size_t>(shape);
    // A value outside the enum draws as a box; a negative one becomes a huge index and takes the
    // same way out.
    return meshes[index < meshes.size() ? index : static_cast<size_t>(MeshShape::Box)];
}

} // namespace engine
