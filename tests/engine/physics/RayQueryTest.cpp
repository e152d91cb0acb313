// Ray queries: which collider a ray meets first, by layer mask, distance and
// whether volumes count; what the hit record holds; and that colliders out
// of the world, or a query that is not a ray, hit nothing.

#include "PhysicsTestWorld.h"

#include "engine/physics/PhysicsAccess.h"

#include <gtest/gtest.h>

#include <limits>

using engine::LayerBit;
using engine::RayHit;
using engine::RayQuery;

namespace {

// Every test starts from the same row of unit boxes along +Z and a ball on +X, and casts rays at
// it from the query's default origin. The table varies direction, reach, mask and volumes, and
// gives the object and distance expected. The other tests use the same row to check the record's
// handles, colliders switched off, a changed layer and malformed queries. No frame runs between a
// change and the cast, so each change must take effect at once.
struct RayCase {
    const char* Name;
    glm::vec3 Direction;
    float MaxDistance;
    engine::LayerMask Mask;
    bool HitsVolumes;
    const char* Expected; // object hit, or "" for none
    float Distance;
};

class RayQueryTest : public test::PhysicsTest, public ::testing::WithParamInterface<RayCase> {
protected:
    // Plain TEST_F tests share this fixture and have no parameter, so GetParam() must not be
    // called here.
    void SetUp() override {
        PhysicsTest::SetUp();
        // Along +Z from the origin: a volume, a box rays pass through, a box on
        // the default layer, a box on the ground layer; a ball along +X.
        Volume("Zone", {0, 0, 2}, glm::vec3(1.0f));
        // A ray meets a box half a unit before its centre: Zone at 1.5, Glass at 2.5, Near at 4.5
        // and Far at 9.5. The ball, with radius 0.5 and centre at 3, is met at 2.5.
        Box("Glass", {0, 0, 3}, glm::vec3(1.0f), engine::RaysPassThroughLayer);
        Box("Near", {0, 0, 5}, glm::vec3(1.0f));
        Box("Far", {0, 0, 10}, glm::vec3(1.0f), engine::GroundLayer);
        // With gravity off, the ball would stay on the X axis even if a test ran frames.
        Ball("Ball", {3, 0, 0}).SetUsesGravity(false);
    }
};

TEST_P(RayQueryTest, HitsTheFirstColliderItsMaskAndReachAllow) {
    const RayCase& c = GetParam();
    RayQuery query;
    query.Direction = c.Direction;
    query.MaxDistance = c.MaxDistance;
    query.Mask = c.Mask;
    query.HitsVolumes = c.HitsVolumes;
    RayHit hit;
    const bool found = engine::CastRay(World(), query, hit);
    // Looks at the first character, since comparing the pointer with "" would compare addresses
    // and not text.
    if (*c.Expected == '\0') {
        EXPECT_FALSE(found) << "hit " << (hit.HitObject ? hit.HitObject->Name() : "?");
        return;
    }
    ASSERT_TRUE(found);
    ASSERT_TRUE(hit.HitObject);
    EXPECT_EQ(hit.HitObject->Name(), c.Expected);
    EXPECT_NEAR(hit.Distance, c.Distance, 1e-3f);
    // The point must lie at the expected distance along the unit direction. Normalizing matters
    // for the case whose direction has length 5.
    EXPECT_NEAR(glm::length(hit.Point - glm::normalize(c.Direction) * c.Distance), 0.0f, 1e-3f);
    // Each surface is met head-on, so the normal points straight back along the ray and the dot
    // product is -1.
    EXPECT_NEAR(glm::dot(hit.Normal, glm::normalize(c.Direction)), -1.0f, 1e-3f);
}

constexpr glm::vec3 AlongZ{0, 0, 1};
constexpr auto Default = engine::DefaultRayMask;

// The reaches bracket a front face: 4.4 stops short of Near's at 4.5 and 4.6 gets there, while 9
// stops short of Far's at 9.5. The direction of length 5 must still report 2.5, a distance in
// world units and not in multiples of the direction. The empty mask is tried with volumes on, so
// asking for volumes does not get round the mask.
INSTANTIATE_TEST_SUITE_P(
    Table, RayQueryTest,
    ::testing::Values(
        RayCase{"DefaultMaskSkipsVolumesAndRaysPassThrough", AlongZ, 100, Default, false, "Near", 4.5f},
        RayCase{"ShortOfTheNearBoxMisses", AlongZ, 4.4f, Default, false, "", 0},
        RayCase{"JustReachingTheNearBoxHits", AlongZ, 4.6f, Default, false, "Near", 4.5f},
        RayCase{"GroundMaskSkipsTheDefaultLayer", AlongZ, 100, LayerBit(engine::GroundLayer), false, "Far",
                9.5f},
        RayCase{"GroundMaskShortOfTheFarBoxMisses", AlongZ, 9, LayerBit(engine::GroundLayer), false, "", 0},
        RayCase{"EveryLayerMeetsTheRaysPassThroughBox", AlongZ, 100, engine::AllLayers, false, "Glass", 2.5f},
        RayCase{"VolumesCountWhenAsked", AlongZ, 100, Default, true, "Zone", 1.5f},
        RayCase{"AnEmptyMaskHitsNothing", AlongZ, 100, 0u, true, "", 0},
        RayCase{"BehindTheOriginIsNothing", glm::vec3(0, 0, -1), 100, Default, true, "", 0},
        RayCase{"DirectionLengthDoesNotMatter", glm::vec3(5, 0, 0), 100, Default, false, "Ball", 2.5f}),
    [](const ::testing::TestParamInfo<RayCase>& param) { return std::string(param.param.Name); });

TEST_F(RayQueryTest, TheRecordNamesTheColliderAndItsBody) {
    RayQuery query;
    query.Direction = {1, 0, 0};
    RayHit hit;
    ASSERT_TRUE(engine::CastRay(World(), query, hit));
    engine::SceneObject* ball = World().Find("Ball");
    EXPECT_EQ(hit.HitObject.Get(), ball);
    EXPECT_EQ(hit.HitCollider.Get(), ball->Get<engine::Collider>());
    EXPECT_EQ(hit.HitBody.Get(), ball->Get<engine::RigidBody>());

    // The same `hit` is used again on purpose: it still holds the ball's body, which the second
    // cast must clear.
    query.Direction = {0, 0, 1};
    ASSERT_TRUE(engine::CastRay(World(), query, hit));
    EXPECT_EQ(hit.HitObject->Name(), "Near");
    EXPECT_FALSE(hit.HitBody) << "a fixed collider belongs to no body";
}

TEST_F(RayQueryTest, CollidersOutOfTheWorldAreNotHit) {
    engine::SceneObject* nearBox = World().Find("Near");
    RayQuery query;
    RayHit hit;
    // Disabling the component takes Near out while its object stays on, so the ray goes on to Far.
    nearBox->Get<engine::Collider>()->SetEnabled(false);
    ASSERT_TRUE(engine::CastRay(World(), query, hit));
    EXPECT_EQ(hit.HitObject->Name(), "Far");

    nearBox->Get<engine::Collider>()->SetEnabled(true);
    // Here the whole object is switched off instead of its collider. Once Near is off as well,
    // Zone and Glass are still in the row, but the default query skips them, so nothing is hit.
    World().Find("Far")->SetSwitchedOn(false);
    ASSERT_TRUE(engine::CastRay(World(), query, hit));
    EXPECT_EQ(hit.HitObject->Name(), "Near");
    nearBox->SetSwitchedOn(false);
    EXPECT_FALSE(engine::CastRay(World(), query, hit));
}

TEST_F(RayQueryTest, ALayerChangeAppliesToTheNextQuery) {
    // On its new layer Near is skipped by the default mask, just as Glass is.
    World().Find("Near")->SetLayer(engine::RaysPassThroughLayer);
    RayQuery query;
    RayHit hit;
    ASSERT_TRUE(engine::CastRay(World(), query, hit));
    EXPECT_EQ(hit.HitObject->Name(), "Far");
}

TEST_F(RayQueryTest, AQueryThatIsNotARayHitsNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each query spoils one field and leaves the rest at their defaults. A default query does hit
    // Near in this row, so a miss comes from the spoiled field.
    RayQuery zero;
    zero.Direction = glm::vec3(0.0f);
    RayQuery notANumber;
    notANumber.Origin = {nan, 0, 0};
    RayQuery noReach;
    noReach.MaxDistance = 0.0f;
    RayHit hit;
    for (const RayQuery& query : {zero, notANumber, noReach})
        EXPECT_FALSE(engine::CastRay(World(), query, hit));
}

} // namespace
