// Fixed colliders are left out of the world's per-step bounds update and
// refreshed only when code moves their object: a moved one is found by rays
// where it is now (and not where it was), carries what falls on it, and a
// moved volume meets even a body that has come to rest.

#include "PhysicsTestWorld.h"

#include "engine/physics/PhysicsAccess.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class MovedFixedBodyTest : public test::PhysicsTest {
protected:
    // What a ray straight down from 10 m above (x, z) meets first, or "".
    std::string HitBelow(float x, float z) {
        engine::RayQuery query;
        query.Origin = {x, 10, z};
        query.Direction = {0, -1, 0};
        query.MaxDistance = 50;
        query.HitsVolumes = true;
        engine::RayHit hit;
        if (!engine::CastRay(World(), query, hit) || !hit.HitObject) return "";
        return hit.HitObject->Name();
    }
};

int entered = 0;
class CountsEntries : public engine::Behaviour {
public:
    void OnVolumeEnter(engine::Collider&) override { ++entered; }
};

TEST_F(MovedFixedBodyTest, RaysFindItWhereItIsAndABallLandsOnIt) {
    engine::Collider& slab = Box("Slab", {0, -0.5f, 0}, {4, 1, 4});
    RunSeconds(1.0); // long enough for the world to have settled with the slab where it was
    ASSERT_EQ(HitBelow(0, 0), "Slab");

    slab.GetTransform().SetPosition({20, -0.5f, 0});
    Steps(2); // at least one physics step
    EXPECT_EQ(HitBelow(20, 0), "Slab") << "a ray where the slab is now";
    EXPECT_EQ(HitBelow(0, 0), "") << "a ray where the slab was";

    engine::RigidBody& ball = Ball("Ball", {20, 3, 0});
    RunSeconds(3.0);
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.02f) << "resting on the moved slab's top";

    // Moved again, with the ball on it asleep: found where it is now, and only there.
    slab.GetTransform().SetPosition({20, -0.5f, 30});
    Steps(2);
    EXPECT_EQ(HitBelow(20, 30), "Slab");
    EXPECT_EQ(HitBelow(20, 0), "Ball");
}

TEST_F(MovedFixedBodyTest, AVolumeMovedOntoABodyAtRestMeetsIt) {
    entered = 0;
    Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
    Ball("Ball", {0, 0.5f, 0});
    engine::Collider& zone = Volume("Zone", {15, 1, 0}, glm::vec3(3.0f));
    zone.Owner().Add<CountsEntries>();
    RunSeconds(5.0); // the ball falls asleep on the floor
    ASSERT_EQ(entered, 0);

    zone.GetTransform().SetPosition({0, 1, 0});
    Steps(3);
    EXPECT_EQ(entered, 1) << "the sleeping ball is inside the moved volume";
}

} // namespace
