// Rigid bodies on the fixed step: gravity (or none), impulses and velocities,
// kinematic bodies following their objects, dynamic ones placed by code, and
// the same run twice giving the same positions to the bit.

#include "PhysicsTestWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Drops, pushes and places bodies in a small scene and reads back their transforms and velocities
// after simulated time. The fixture base supplies the helpers that build objects and those that
// advance the world, so each test sets up its bodies first, steps, then compares with a figure
// worked out by hand. The last fixture builds one pile twice, with an engine restart between, and
// compares the two results.
class RigidBodyTest : public test::PhysicsTest {};

TEST_F(RigidBodyTest, ABallFallsOntoTheFloorAndStaysOnIt) {
    // The box is 1 high and centred at -0.5, so its top lies at y = 0 and a resting ball's centre
    // is expected at 0.5.
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    engine::RigidBody& ball = Ball("Ball", {0, 5, 0});
    RunSeconds(0.5);
    // Half a second of free fall at 9.81 m/s2 is about 1.2 m.
    EXPECT_NEAR(ball.GetTransform().Position().y, 5.0f - 0.5f * 9.81f * 0.25f, 0.1f);
    // Half a second at 9.81 m/s2 gives about -4.9 m/s, so -4 leaves some margin.
    EXPECT_LT(ball.Velocity().y, -4.0f);
    RunSeconds(4.5);
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.02f) << "resting on the floor's top";
    EXPECT_NEAR(glm::length(ball.Velocity()), 0.0f, 0.05f);
}

TEST_F(RigidBodyTest, WithoutGravityAnImpulseGivesMomentum) {
    engine::RigidBody& ball = Ball("Ball", {0, 0, 0});
    ball.SetUsesGravity(false);
    ball.SetMass(2.0f);
    ball.AddImpulse({4, 0, 0}); // 2 m/s for a 2 kg ball
    // Read before any step: the impulse must show in the velocity at once.
    EXPECT_NEAR(ball.Velocity().x, 2.0f, 1e-4f);
    RunSeconds(1.0);
    EXPECT_NEAR(ball.GetTransform().Position().x, 2.0f, 0.05f);
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.0f, 1e-4f);
}

TEST_F(RigidBodyTest, AVelocitySetWhileDisabledIsAppliedWhenTheBodyJoins) {
    engine::RigidBody& ball = Ball("Ball", {0, 0, 0});
    ball.SetUsesGravity(false);
    ball.SetEnabled(false);
    EXPECT_FALSE(ball.InWorld());
    // The component has to hold this while no body is in the world; one second after joining, 3
    // m/s gives z = 3.
    ball.SetVelocity({0, 0, 3});
    RunSeconds(1.0);
    EXPECT_NEAR(ball.GetTransform().Position().z, 0.0f, 1e-6f) << "a disabled body leaves its object alone";
    ball.SetEnabled(true);
    RunSeconds(1.0);
    EXPECT_NEAR(ball.GetTransform().Position().z, 3.0f, 0.1f);
}

TEST_F(RigidBodyTest, AKinematicBodyFollowsItsObjectAndPushesADynamicOne) {
    Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
    engine::RigidBody& ball = Ball("Ball", {0, 0.5f, 2});
    engine::SceneObject& pusher = World().CreateObject("Pusher");
    pusher.GetTransform().SetPosition({0, 0.5f, 0});
    pusher.Add<engine::Collider>().SetBox(glm::vec3(1.0f));
    engine::RigidBody& body = pusher.Add<engine::RigidBody>();
    body.SetKinematic(true);
    // On a dynamic body this would send the box upwards; the check on y below proves that a
    // kinematic one ignores it.
    body.AddImpulse({0, 100, 0});
    for (int frame = 0; frame < 120; ++frame) {
        // 120 moves of 4/60 add up to the 8 units expected below.
        pusher.GetTransform().Translate({0, 0, 4.0f / 60.0f});
        Step();
    }
    EXPECT_NEAR(pusher.GetTransform().Position().y, 0.5f, 1e-5f) << "no gravity, no impulse";
    EXPECT_NEAR(pusher.GetTransform().Position().z, 8.0f, 1e-4f);
    EXPECT_GT(ball.GetTransform().Position().z, 8.0f) << "the ball was pushed ahead of the box";
}

TEST_F(RigidBodyTest, MovingADynamicBodysObjectPlacesTheBody) {
    engine::RigidBody& ball = Ball("Ball", {0, 0, 0});
    ball.SetUsesGravity(false);
    RunSeconds(0.1);
    ball.GetTransform().SetPosition({5, 1, 0});
    RunSeconds(0.1);
    EXPECT_NEAR(glm::length(ball.GetTransform().Position() - glm::vec3(5, 1, 0)), 0.0f, 1e-5f);
}

class ReproducibleRunTest : public test::PhysicsTest {
protected:
    std::vector<glm::vec3> Pile() {
        Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
        std::vector<engine::RigidBody*> balls;
        for (int i = 0; i < 12; ++i) {
            // Heights are 1.1 apart, more than a ball's width of 1, so no two overlap at the
            // start. The x offsets cycle through 0, 0.3 and 0.6, so the balls land off centre and
            // scatter.
            balls.push_back(
                &Ball("Ball" + std::to_string(i),
                      {0.3f * static_cast<float>(i % 3), 1.0f + 1.1f * static_cast<float>(i), 0.1f * i}));
        }
        RunSeconds(3.0);
        std::vector<glm::vec3> positions;
        // Positions are copied out as values, so the first result outlives the restart.
        for (engine::RigidBody* ball : balls)
            positions.push_back(ball->GetTransform().Position());
        return positions;
    }
};

TEST_F(ReproducibleRunTest, TheSameRunGivesTheSamePositions) {
    const std::vector<glm::vec3> first = Pile();
    RestartEngine();
    const std::vector<glm::vec3> second = Pile();
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(first[i], second[i]) << "ball " << i;
}

} // namespace
