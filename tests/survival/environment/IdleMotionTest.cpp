// Scenery that moves on its own comes back to where it started: a rise
// loops at its height, a line at its length; a spin turns about world up;
// a real-time motion keeps going while a panel has slowed the game down.

#include "EnvironmentFixture.h"

#include "survival/world/IdleMotion.h"

#include <glm/gtc/quaternion.hpp>

namespace {

using Tamberworks::World::IdleMotion;

class IdleMotionTest : public test::EnvironmentTest {
protected:
    IdleMotion& Make(const glm::vec3& at) {
        auto& motion = World().CreateObjectWith<IdleMotion>("Thing");
        motion.GetTransform().SetLocalPosition(at);
        return motion;
    }
    // Quarter-second frames: the engine clamps longer ones.
    void Play(double seconds) {
        // The number of frames is rounded up: 4 s take 16 frames, and a length that is no multiple
        // of 0.25 would run slightly over.
        for (double t = 0.0; t < seconds - 1e-9; t += 0.25) Step(0.25);
    }
};

TEST_F(IdleMotionTest, RiseAndLineLoopBackToTheStartAndSmokeSwellsAsItRises) {
    struct Case {
        const char* Name;
        float Rise, LoopHeight, Grow;
        glm::vec3 Velocity;
        float LoopLength;
        double After;
        glm::vec3 Expected;
        float Scale;
    };
    // Each motion starts at (1, 2, 3). In "rise looped", 12 units wrap at 10 and leave 2, so y is
    // 4; the scale is 1 + 0.1 x 2 = 1.2, because the swelling starts again with the loop. In
    // "falling loops down", -5 wraps at 4 to -1 and y is 1. In "line looped", 10 units wrap at 8
    // to 2 and x is 3.
    const Case cases[] = {
        {"rising", 1.0f, 10.0f, 0.1f, {}, 0.0f, 4.0, {1.0f, 6.0f, 3.0f}, 1.4f},
        {"rise looped", 1.0f, 10.0f, 0.1f, {}, 0.0f, 12.0, {1.0f, 4.0f, 3.0f}, 1.2f},
        {"falling loops down", -1.0f, 4.0f, 0.0f, {}, 0.0f, 5.0, {1.0f, 1.0f, 3.0f}, 1.0f},
        {"line", 0.0f, 0.0f, 0.0f, {2.0f, 0.0f, 0.0f}, 50.0f, 5.0, {11.0f, 2.0f, 3.0f}, 1.0f},
        {"line looped", 0.0f, 0.0f, 0.0f, {2.0f, 0.0f, 0.0f}, 8.0f, 5.0, {3.0f, 2.0f, 3.0f}, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        IdleMotion& motion = Make({1.0f, 2.0f, 3.0f});
        motion.Rise = c.Rise;
        motion.LoopHeight = c.LoopHeight;
        motion.Grow = c.Grow;
        motion.Velocity = c.Velocity;
        motion.LoopLength = c.LoopLength;
        // A frame of no length lets the motion start with the fields just set, so that c.After is
        // all the time it moves.
        Step(0.0);
        Play(c.After);
        EXPECT_TRUE(test::Along(motion.GetTransform().LocalPosition(), c.Expected, 1e-3f));
        EXPECT_NEAR(motion.GetTransform().LocalScale().x, c.Scale, 1e-3f);
        World().Destroy(&motion.Owner());
        Step(0.0);
    }
}

TEST_F(IdleMotionTest, ASpinTurnsAboutWorldUpAndRealTimeIgnoresTheSlowedGame) {
    IdleMotion& water = Make({});
    water.Spin = 10.0f;
    IdleMotion& plane = Make({});
    plane.Velocity = {10.0f, 0.0f, 0.0f};
    plane.RealTime = true;
    Step(0.0);
    // 10 degrees a second for 9 s make 90, which turns forward from +Z to +X.
    Play(9.0);
    EXPECT_TRUE(test::Along(water.GetTransform().Forward(),
                            {std::sin(glm::radians(90.0f)), 0.0f, std::cos(glm::radians(90.0f))}, 1e-3f));
    // Two real seconds are now 0.02 s of game time. The spin adds only 0.2 degrees, within the
    // tolerance below, while the real-time motion still covers 10 x 2 = 20 units.
    World().GetTime().SetTimeScale(0.01f);
    const glm::vec3 before = plane.GetTransform().LocalPosition();
    const glm::vec3 forward = water.GetTransform().Forward();
    Play(2.0);
    EXPECT_NEAR(plane.GetTransform().LocalPosition().x - before.x, 20.0f, 1e-2f) << "real seconds";
    EXPECT_TRUE(test::Along(water.GetTransform().Forward(), forward, 0.01f)) << "game time crawls";
}

} // namespace
