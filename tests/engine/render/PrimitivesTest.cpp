// The built-in meshes: well formed, facing out, the documented size, and
// generated once.

#include "engine/render/Primitives.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

using engine::Mesh;
using engine::MeshShape;

namespace {

// Checks every built-in mesh in the table for sound indices, unit normals, texture coordinates
// within 0 to 1, the right winding, and bounds that match the table. The table row says which way
// the faces should look, and that picks the winding test: against up, against the direction from
// the origin, or by searching for a reversed copy of the triangle. Further tests cover caching,
// names and the roundness of the sphere and cylinder.
enum class Facing {
    Up,        // a flat sheet facing +Y
    Out,       // a solid around its origin (every face looks away from it)
    BothSides, // thin sheets: every triangle has a twin facing the other way
};

struct ShapeCase {
    MeshShape Shape;
    glm::vec3 Min;
    glm::vec3 Max;
    Facing Faces;
};

// The tuft's tips lean 0.3 along the diagonals.
constexpr float TuftReach = 0.3f * 0.70710678f;

// The plane is 10 by 10 at y = 0 and the solids are 1 across. The tuft is 1 high and reaches 0.3 *
// 0.7071, about 0.212, along x and z.
const ShapeCase kCases[] = {
    {MeshShape::Plane, {-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}, Facing::Up},
    {MeshShape::Box, glm::vec3(-0.5f), glm::vec3(0.5f), Facing::Out},
    {MeshShape::Sphere, glm::vec3(-0.5f), glm::vec3(0.5f), Facing::Out},
    {MeshShape::Cylinder, glm::vec3(-0.5f), glm::vec3(0.5f), Facing::Out},
    {MeshShape::Cone, glm::vec3(-0.5f), glm::vec3(0.5f), Facing::Out},
    {MeshShape::Tuft, {-TuftReach, -0.5f, -TuftReach}, {TuftReach, 0.5f, TuftReach}, Facing::BothSides},
};

// Whether some triangle of the mesh has these corners wound the other way.
bool HasReversedTwin(const Mesh& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    for (size_t t = 0; t < mesh.TriangleCount(); ++t) {
        const glm::vec3 p = mesh.Positions[mesh.Indices[3 * t]];
        const glm::vec3 q = mesh.Positions[mesh.Indices[3 * t + 1]];
        const glm::vec3 r = mesh.Positions[mesh.Indices[3 * t + 2]];
        // A reversed triangle may start at any corner, so all three rotations are tried: a c b, b
        // a c and c b a. Corners are compared exactly, so both sides of a sheet must use identical
        // positions.
        if ((p == a && q == c && r == b) || (p == b && q == a && r == c) || (p == c && q == b && r == a))
            return true;
    }
    return false;
}

// GoogleTest finds this by argument lookup, so it must stay in the namespace of ShapeCase;
// failures then show the shape's name instead of raw bytes.
void PrintTo(const ShapeCase& shape, std::ostream* out) {
    *out << engine::MeshShapeName(shape.Shape);
}

class PrimitiveShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(PrimitiveShapes, AreWellFormedFaceOutAndHaveTheDocumentedBounds) {
    const ShapeCase& shape = GetParam();
    const Mesh& mesh = engine::GetMesh(shape.Shape);

    // These are fatal checks because the loops below index the arrays with these sizes and
    // indices.
    ASSERT_FALSE(mesh.Positions.empty());
    ASSERT_EQ(mesh.Normals.size(), mesh.Positions.size());
    ASSERT_EQ(mesh.Uvs.size(), mesh.Positions.size());
    ASSERT_EQ(mesh.Indices.size() % 3, 0u);
    ASSERT_GT(mesh.TriangleCount(), 0u);
    for (uint32_t index : mesh.Indices)
        ASSERT_LT(index, mesh.Positions.size());

    for (size_t i = 0; i < mesh.Positions.size(); ++i) {
        EXPECT_NEAR(glm::length(mesh.Normals[i]), 1.0f, 1e-4f) << "vertex " << i;
        EXPECT_GE(mesh.Uvs[i].x, 0.0f);
        EXPECT_LE(mesh.Uvs[i].x, 1.0f);
        EXPECT_GE(mesh.Uvs[i].y, 0.0f);
        EXPECT_LE(mesh.Uvs[i].y, 1.0f);
    }

    for (size_t t = 0; t < mesh.TriangleCount(); ++t) {
        const glm::vec3 a = mesh.Positions[mesh.Indices[3 * t]];
        const glm::vec3 b = mesh.Positions[mesh.Indices[3 * t + 1]];
        const glm::vec3 c = mesh.Positions[mesh.Indices[3 * t + 2]];
        // The cross product points to the side from which the corners run anticlockwise, and its
        // length is twice the area. Corners (0,0,0), (0,0,1), (1,0,0) give (0,1,0), which faces
        // up.
        const glm::vec3 face = glm::cross(b - a, c - a);
        ASSERT_GT(glm::length(face), 1e-7f) << "triangle " << t << " is degenerate";
        if (shape.Faces == Facing::BothSides) {
            EXPECT_TRUE(HasReversedTwin(mesh, a, b, c)) << "triangle " << t << " has no back";
        } else {
            // For a convex solid around the origin, the triangle's centre is itself a direction
            // pointing outwards.
            const glm::vec3 outward = shape.Faces == Facing::Out ? (a + b + c) / 3.0f : glm::vec3(0.0f, 1.0f, 0.0f);
            EXPECT_GT(glm::dot(face, outward), 0.0f) << "triangle " << t << " winds inward";
        }
        for (int k = 0; k < 3; ++k) {
            // Only the side is checked, not the exact direction, so smooth normals shared between
            // faces pass too.
            EXPECT_GT(glm::dot(mesh.Normals[mesh.Indices[3 * t + k]], face), 0.0f)
                << "triangle " << t << " vertex " << k << " has a normal against its face";
        }
    }

    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(mesh.BoundsMin[axis], shape.Min[axis], 1e-5f) << "axis " << axis;
        EXPECT_NEAR(mesh.BoundsMax[axis], shape.Max[axis], 1e-5f) << "axis " << axis;
    }
    float farthest = 0.0f;
    // The radius is measured from the mesh's origin: for the box, a corner at sqrt(0.75), about
    // 0.866.
    for (const glm::vec3& p : mesh.Positions)
        farthest = std::max(farthest, glm::length(p));
    EXPECT_NEAR(mesh.Radius, farthest, 1e-5f) << "the culling radius holds the mesh tightly";
}

TEST_P(PrimitiveShapes, AreGeneratedOnceAndNamedInSceneData) {
    const MeshShape shape = GetParam().Shape;
    // Equal addresses show that the second call returns the stored mesh, not a new one.
    EXPECT_EQ(&engine::GetMesh(shape), &engine::GetMesh(shape));

    const auto read = engine::EnumFromName<MeshShape>(engine::MeshShapeName(shape));
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, shape);
}

// The shape names become test names, so each must be unique and made of characters GoogleTest
// accepts.
INSTANTIATE_TEST_SUITE_P(AllShapes, PrimitiveShapes, ::testing::ValuesIn(kCases), [](const auto& param) {
    return std::string(engine::MeshShapeName(param.param.Shape));
});

TEST(PrimitiveShapeNames, UnknownNamesAreRefused) {
    EXPECT_FALSE(engine::EnumFromName<MeshShape>("box"));
    EXPECT_FALSE(engine::EnumFromName<MeshShape>(""));
}

TEST(PrimitiveShapeDetail, SphereAndCylinderAreRoundAtTheirEquator) {
    // Every vertex of the sphere lies on its surface; the cylinder's side on its radius.
    for (const glm::vec3& p : engine::GetMesh(MeshShape::Sphere).Positions)
        EXPECT_NEAR(glm::length(p), 0.5f, 1e-5f);
    const Mesh& cylinder = engine::GetMesh(MeshShape::Cylinder);
    for (size_t i = 0; i < cylinder.Positions.size(); ++i) {
        // Cap normals run along y, so this keeps only the side's vertices; a vertex on a cap need
        // not lie at the full radius.
        if (std::abs(cylinder.Normals[i].y) < 0.5f) {
            EXPECT_NEAR(glm::length(glm::vec2(cylinder.Positions[i].x, cylinder.Positions[i].z)), 0.5f,
                        1e-5f);
        }
    }
}

} // namespace
