// The world's generators: the same seed gives the same world, different seeds
// different ones, and what they make is well formed (finite, within bounds,
// no degenerate or inward-facing triangles, scatters that respect their ring,
// spacing and clear spots).

#include "survival/world/NoiseTexture.h"
#include "survival/world/RockMesh.h"
#include "survival/world/ScatterPlan.h"
#include "survival/world/TerrainShape.h"
#include "survival/world/TreeMesh.h"
#include "survival/world/ValueNoise.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

using namespace Tamberworks::World;

// Every index in range, every triangle with a real area, every value finite.
void ExpectWellFormed(const engine::Mesh& mesh, const std::string& what) {
    // A failed ASSERT returns from this helper alone, and the calling test carries on with its own
    // checks. The order matters: sizes are settled here before the loops index the arrays.
    ASSERT_FALSE(mesh.Positions.empty()) << what;
    ASSERT_EQ(mesh.Positions.size(), mesh.Normals.size()) << what;
    ASSERT_EQ(mesh.Positions.size(), mesh.Uvs.size()) << what;
    // The triangle loop below reads t + 1 and t + 2, which stay in range only for a multiple of
    // three.
    ASSERT_EQ(mesh.Indices.size() % 3, 0u) << what;
    for (size_t i = 0; i < mesh.Positions.size(); ++i) {
        const glm::vec3& p = mesh.Positions[i];
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z))
            << what << " vertex " << i;
        // A normal holding NaN fails as well, because no comparison with NaN is true.
        ASSERT_NEAR(glm::length(mesh.Normals[i]), 1.0f, 1e-3f) << what << " normal " << i;
    }
    for (size_t t = 0; t < mesh.Indices.size(); t += 3) {
        const uint32_t a = mesh.Indices[t], b = mesh.Indices[t + 1], c = mesh.Indices[t + 2];
        // Must come before the cross product, which uses the three indices to read Positions.
        ASSERT_LT(std::max({a, b, c}), mesh.Positions.size()) << what << " triangle " << t / 3;
        // The length of the cross product is twice the triangle's area: legs of 1 and 1 at a right
        // angle give 1, not 0.5. The limit below therefore corresponds to an area of 5e-8.
        const float area = glm::length(
            glm::cross(mesh.Positions[b] - mesh.Positions[a], mesh.Positions[c] - mesh.Positions[a]));
        ASSERT_GT(area, 1e-7f) << what << " triangle " << t / 3 << " is degenerate";
    }
}

TEST(ValueNoise, IsDeterministicBoundedAndDependsOnTheSeed) {
    int differing = 0;
    for (int i = 0; i < 200; ++i) {
        // The samples run diagonally from (0, -1.9) to about (73.6, 43.9). The first nine have a
        // negative z, so both signs of that coordinate are covered.
        const float x = 0.37f * static_cast<float>(i), z = -1.9f + 0.23f * static_cast<float>(i);
        const float n = FractalNoise(5, x, z, 4);
        EXPECT_EQ(n, FractalNoise(5, x, z, 4));
        EXPECT_GE(n, 0.0f);
        EXPECT_LE(n, 1.0f);
        // Two seeds may agree by chance at some points, so differences are counted and more than
        // 150 of the 200 are required, rather than every one.
        if (std::abs(n - FractalNoise(6, x, z, 4)) > 1e-4f) ++differing;
    }
    EXPECT_GT(differing, 150);
}

TEST(TerrainShape, TheClearingIsNearlyLevelAndTheHillsRiseAroundIt) {
    const TerrainShape shape;
    float highest = 0.0f;
    // 72 directions, five degrees apart. In each, four radii out to 20 are tested for flatness and
    // one point at 60 for the hills.
    for (int i = 0; i < 360; i += 5) {
        const float a = static_cast<float>(i) * 3.14159f / 180.0f;
        for (float r : {0.0f, 5.0f, 12.0f, 20.0f}) {
            const float x = r * std::cos(a), z = r * std::sin(a);
            // The player walks on a flat collider here: the ground must not hide feet or float.
            EXPECT_LE(std::abs(TerrainHeight(shape, x, z)), ClearingBumps + 1e-4f) << x << "," << z;
        }
        // Just the highest point of the circle is kept, so low stretches between hills are
        // allowed.
        highest = std::max(highest, TerrainHeight(shape, 60.0f * std::cos(a), 60.0f * std::sin(a)));
    }
    EXPECT_GT(highest, shape.HillHeight * 0.5f);
    EXPECT_LT(TerrainHeight(shape, shape.LakeX, shape.LakeZ), -shape.LakeDepth * 0.5f) << "the lake basin";
}

TEST(TerrainShape, TheMeshFollowsTheHeightFieldAndFacesUp) {
    TerrainShape shape;
    // Resolution counts cells along a side: 24 cells need 25 vertices, hence 625 vertices, and two
    // triangles per cell give 1152. The low number also keeps the loops short.
    shape.Resolution = 24;
    const engine::Mesh mesh = MakeTerrainMesh(shape);
    ExpectWellFormed(mesh, "terrain");
    EXPECT_EQ(mesh.Positions.size(), 25u * 25u);
    EXPECT_EQ(mesh.TriangleCount(), 24u * 24u * 2u);
    EXPECT_FLOAT_EQ(mesh.BoundsMin.x, -shape.Size / 2);
    EXPECT_FLOAT_EQ(mesh.BoundsMax.z, shape.Size / 2);
    for (const glm::vec3& p : mesh.Positions)
        EXPECT_FLOAT_EQ(p.y, TerrainHeight(shape, p.x, p.z));
    for (size_t t = 0; t < mesh.Indices.size(); t += 3) {
        const glm::vec3 a = mesh.Positions[mesh.Indices[t]], b = mesh.Positions[mesh.Indices[t + 1]],
                        c = mesh.Positions[mesh.Indices[t + 2]];
        // The winding decides the sign: edges along +z and then +x give a cross product along +y.
        // Swapping two indices of a triangle would turn it downwards.
        ASSERT_GT(glm::cross(b - a, c - a).y, 0.0f) << "triangle " << t / 3 << " faces down";
    }
    EXPECT_EQ(MakeTerrainMesh(shape).Positions, mesh.Positions);
    // This relies on the default seed being something other than 8; with the same seed the two
    // meshes would be equal and the next check would fail.
    shape.Seed = 8;
    EXPECT_NE(MakeTerrainMesh(shape).Positions, mesh.Positions);
}

TEST(RockMesh, EachSeedGivesAWellFormedRockOfItsOwn) {
    const engine::Mesh rock = MakeRockMesh(3);
    ExpectWellFormed(rock, "rock");
    EXPECT_GE(rock.BoundsMin.y, -0.25f - 1e-5f) << "a flat base";
    // The two radius checks bracket the size: the rock may neither bulge past 0.625 nor shrink to
    // 0.3 or less, whatever its seed does to the surface.
    EXPECT_LE(rock.Radius, 0.625f + 1e-4f);
    EXPECT_GT(rock.Radius, 0.3f);
    EXPECT_EQ(MakeRockMesh(3).Positions, rock.Positions);
    EXPECT_NE(MakeRockMesh(4).Positions, rock.Positions);
}

TEST(TreeMesh, TrunkAndCrownStandOnTheGroundAndAreWellFormed) {
    const engine::Mesh trunk = MakeTrunkMesh(), crown = MakeCrownMesh();
    ExpectWellFormed(trunk, "trunk");
    ExpectWellFormed(crown, "crown");
    EXPECT_NEAR(trunk.BoundsMin.y, 0.0f, 1e-5f);
    EXPECT_GT(crown.BoundsMin.y, 0.5f) << "the crown starts above the ground";
    // With the crown's lowest point below the trunk's top, no gap can show between the two
    // separately made meshes.
    EXPECT_LT(crown.BoundsMin.y, trunk.BoundsMax.y) << "and overlaps the trunk";
}

TEST(ScatterPlan, KeepsToItsRingSpacingAndClearSpots) {
    ScatterRule rule;
    rule.Seed = 9;
    rule.Count = 120;
    rule.InnerRadius = 10;
    rule.OuterRadius = 40;
    rule.MinScale = 0.5f;
    rule.MaxScale = 1.5f;
    rule.MinSpacing = 2.5f;
    // Each spot reads x, z, radius. Both centres lie inside the ring, at about 15 and 22.4 from
    // the middle, so the spots really take room away from the scatter.
    rule.ClearSpots = {{15, 0, 6}, {-20, 10, 5}};
    // The slope differs along x and z, so swapped coordinates would give a wrong height. At (20,
    // 10) the ground is 1.5, and an instance of scale 1 with the lift of 0.5 stands at 2.
    const auto ground = [](float x, float z) { return 0.1f * x - 0.05f * z; };
    const auto placed = ScatterInstances(rule, ground, 0.5f);
    // The ring has ample room for 120 at this spacing, so none may be dropped; the crowded case is
    // tested separately.
    ASSERT_EQ(placed.size(), 120u);
    for (size_t i = 0; i < placed.size(); ++i) {
        const auto& p = placed[i];
        const float r = std::hypot(p.Position.x, p.Position.z);
        EXPECT_GE(r, 10.0f - 1e-3f);
        EXPECT_LE(r, 40.0f + 1e-3f);
        EXPECT_GE(p.Scale, 0.5f);
        EXPECT_LE(p.Scale, 1.5f);
        EXPECT_NEAR(p.Position.y, ground(p.Position.x, p.Position.z) + 0.5f * p.Scale, 1e-4f);
        for (const ClearSpot& spot : rule.ClearSpots)
            EXPECT_GE(std::hypot(p.Position.x - spot.X, p.Position.z - spot.Z), spot.Radius - 1e-3f);
        // Comparing with the earlier instances alone visits each pair once. Distances are flat, as
        // height plays no part in the spacing.
        for (size_t j = 0; j < i; ++j)
            ASSERT_GE(std::hypot(p.Position.x - placed[j].Position.x, p.Position.z - placed[j].Position.z),
                      2.5f - 1e-3f);
    }
    const auto again = ScatterInstances(rule, ground, 0.5f);
    for (size_t i = 0; i < placed.size(); ++i)
        EXPECT_EQ(again[i].Position, placed[i].Position);
}

TEST(ScatterPlan, ACrowdedRingGivesFewerInstancesAndStops) {
    ScatterRule rule;
    rule.Count = 500;
    rule.OuterRadius = 5;
    rule.MinSpacing = 3;
    const auto placed = ScatterInstances(rule, nullptr);
    EXPECT_GT(placed.size(), 0u);
    // Discs of radius 1.5 around the instances cannot overlap and fit in a circle of 6.5, so at
    // most (6.5 / 1.5)², about 18, can exist. The 500 asked for can never be reached, and the
    // generator has to give up.
    EXPECT_LT(placed.size(), 20u);
    rule.ClearSpots = {{0, 0, 100}};
    EXPECT_TRUE(ScatterInstances(rule, nullptr).empty()) << "a ring entirely cleared holds nothing";
}

TEST(NoiseTexture, EveryKindIsDeterministicOpaqueAndTilesSeamlessly) {
    for (SurfaceKind kind : {SurfaceKind::Grass, SurfaceKind::Rock, SurfaceKind::Bark, SurfaceKind::Sand,
                             SurfaceKind::Water, SurfaceKind::Foliage}) {
        SCOPED_TRACE(engine::EnumName(kind));
        const int n = 64;
        const auto pixels = MakeNoiseTexture(kind, 4, n);
        ASSERT_EQ(pixels.size(), static_cast<size_t>(n * n * 4));
        EXPECT_EQ(MakeNoiseTexture(kind, 4, n), pixels);
        EXPECT_NE(MakeNoiseTexture(kind, 5, n), pixels);
        // The bounds start the wrong way round so that the first pixel sets both.
        int lo = 255, hi = 0;
        double seam = 0, inner = 0;
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                // Pixels are stored row by row, four bytes each: x = 1, y = 2 begins at (2 * 64 +
                // 1) * 4 = 516, with green at 517 and alpha at 519.
                const uint8_t* p = &pixels[static_cast<size_t>((y * n + x) * 4)];
                EXPECT_EQ(p[3], 255);
                lo = std::min<int>(lo, p[1]);
                hi = std::max<int>(hi, p[1]);
            }
            // The step across the wrap (last column to first) is like any step inside.
            const auto green = [&](int x) {
                return static_cast<double>(pixels[static_cast<size_t>((y * n + x) * 4 + 1)]);
            };
            seam += std::abs(green(n - 1) - green(0));
            inner += std::abs(green(n / 2) - green(n / 2 + 1));
        }
        EXPECT_GT(hi - lo, 10) << "a texture, not a flat colour";
        // Both sums cover 64 rows. The fixed part allows 4 levels a row, for textures whose middle
        // columns hardly differ. An inner step of 2 a row, for example, sums to 128 and permits a
        // seam below 640, or 10 a row.
        EXPECT_LT(seam, 3.0 * inner + 4.0 * n);
    }
}

} // namespace
