// The first-person body on the fixed step: it stands still without drifting
// or sinking, walks where it faces, is stopped by a wall, walks up a slope
// below its limit but not one above it, steps down off a ledge and lands, and
// turns with look input (yaw on itself, pitch on its head).

#include "PhysicsTestWorld.h"

#include "engine/physics/FirstPersonBody.h"
#include "engine/physics/FirstPersonInput.h"

#include "engine/input/InputEvent.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace {

// Walker builds its capsule from these two values, and the wall test uses Radius again to work out
// how close the feet can get.
constexpr float Radius = 0.3f;
constexpr float Height = 1.8f;

// Each test places a Walker on a shared ground, runs game time with RunSeconds and then compares
// Feet with a position worked out by hand.
class FirstPersonBodyTest : public test::PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        // The centre lies half the thickness down, so the top is at y = 0 and a feet height of 0
        // means standing on it.
        Box("Ground", {0, -0.5f, 0}, {60, 1, 60});
    }

    // A body whose object sits at its feet: the capsule is lifted by half its height.
    engine::FirstPersonBody& Walker(const glm::vec3& feet) {
        engine::SceneObject& object = World().CreateObject("Walker");
        object.GetTransform().SetPosition(feet);
        auto& capsule = object.Add<engine::Collider>();
        capsule.SetCapsule(Radius, Height);
        capsule.SetOffset({0, Height / 2, 0});
        // Being a child of the walker, the head is carried along by the body's yaw and needs only
        // the pitch on itself.
        engine::SceneObject& head = World().CreateObject("Head", &object.GetTransform());
        head.GetTransform().SetLocalPosition({0, 1.7f, 0});
        // Added after the capsule is shaped: the body looks for a live capsule Collider as it is
        // added, and without one it stays out of the world.
        auto& body = object.Add<engine::FirstPersonBody>();
        body.Head = &head;
        return body;
    }

    glm::vec3 Feet(const engine::FirstPersonBody& body) const { return body.GetTransform().Position(); }

    // A box ramp rising along +Z at `degrees`, its top surface starting at
    // ground level near z = 1.
    void Ramp(float degrees) {
        engine::Collider& ramp = Box("Ramp", {0, 0, 0}, {6, 0.2f, 20});
        // The angle is negative because a positive turn about +X would tip +Z downwards. At 35
        // degrees upSlope is about (0, 0.57, 0.82).
        const glm::quat tilt = glm::angleAxis(glm::radians(-degrees), glm::vec3(1, 0, 0));
        const glm::vec3 upSlope = tilt * glm::vec3(0, 0, 1);
        const glm::vec3 up = tilt * glm::vec3(0, 1, 0);
        // The top face's low edge sits at (0, 0, 1).
        ramp.GetTransform().SetRotation(tilt);
        // From the low edge, go half the 20 m length up the slope, then half the 0.2 m thickness
        // into the box. At 35 degrees the centre comes to about (0, 5.65, 9.25).
        ramp.GetTransform().SetPosition(glm::vec3(0, 0, 1) + upSlope * 10.0f - up * 0.1f);
        ramp.SetBox({6, 0.2f, 20}); // rebuilt where it now is
    }
};

TEST_F(FirstPersonBodyTest, StandingStillForAMinuteNeitherDriftsNorSinks) {
    engine::FirstPersonBody& body = Walker({2, 0.5f, -3});
    RunSeconds(1.0);
    ASSERT_TRUE(body.InWorld());
    EXPECT_TRUE(body.IsOnGround());
    // The settled height is the baseline, since landing is allowed 5 cm of error but the following
    // minute only 1 mm.
    const glm::vec3 settled = Feet(body);
    EXPECT_NEAR(settled.y, 0.0f, 0.05f) << "landed on the ground's top";
    RunSeconds(60.0);
    const glm::vec3 later = Feet(body);
    EXPECT_NEAR(later.x, 2.0f, 1e-4f);
    EXPECT_NEAR(later.z, -3.0f, 1e-4f);
    EXPECT_NEAR(later.y, settled.y, 1e-3f);
    EXPECT_GE(later.y, -0.01f);
}

TEST_F(FirstPersonBodyTest, WalksWhereItFacesAtItsSpeed) {
    engine::FirstPersonBody& body = Walker({0, 0, 0});
    RunSeconds(0.5);
    body.Look({90, 0}); // now facing +X
    body.SetMove({0, 1});
    RunSeconds(2.0);
    // Eight metres in two seconds is 4 m/s. The 0.2 m tolerance is worth three frames of walking.
    EXPECT_NEAR(Feet(body).x, 8.0f, 0.2f);
    EXPECT_NEAR(Feet(body).z, 0.0f, 0.05f);
    body.SetMove({0, 0});
    // Read before another frame runs, so a slide after the input is released would count against
    // the 1 mm allowed.
    const glm::vec3 stopped = Feet(body);
    RunSeconds(1.0);
    EXPECT_NEAR(glm::length(Feet(body) - stopped), 0.0f, 1e-3f);
}

TEST_F(FirstPersonBodyTest, AWallStopsIt) {
    Box("Wall", {0, 1.5f, 3}, {10, 3, 1}); // its near face at z = 2.5
    engine::FirstPersonBody& body = Walker({0, 0, 0});
    body.SetMove({0, 1});
    RunSeconds(3.0);
    // The feet are under the capsule's axis, which stops one radius short of the face: 2.5 - 0.3 =
    // 2.2. Unhindered, three seconds would carry it about 12 m.
    EXPECT_LT(Feet(body).z, 2.5f - Radius + 0.02f);
    EXPECT_GT(Feet(body).z, 2.5f - Radius - 0.1f) << "it walked right up to the wall";
    EXPECT_NEAR(Feet(body).x, 0.0f, 0.05f);
    EXPECT_NEAR(Feet(body).y, 0.0f, 0.05f);
}

struct SlopeCase {
    const char* Name;
    float Degrees;
    bool Climbs;
};

class SlopeTest : public FirstPersonBodyTest, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(SlopeTest, WalksUpSlopesUpToItsLimit) {
    const SlopeCase& c = GetParam();
    Ramp(c.Degrees);
    engine::FirstPersonBody& body = Walker({0, 0, 0});
    // Set here so that the table's 35 and 60 degrees fall on either side of the limit, whatever
    // the default is.
    body.MaxSlope = 45.0f;
    RunSeconds(0.5);
    body.SetMove({0, 1});
    RunSeconds(2.0);
    const glm::vec3 feet = Feet(body);
    if (c.Climbs) {
        // About 7 m along the slope from its foot.
        const float expected = (feet.z - 1.0f) * std::tan(glm::radians(c.Degrees));
        // Seven metres along the steepest climbable case, 35 degrees, still reaches z = 1 + 7 *
        // cos 35, about 6.7.
        EXPECT_GT(feet.z, 5.0f);
        // A round capsule end touches a slope beside its lowest point, so the feet hover by Radius
        // * (1 / cos - 1), about 0.07 m at 35 degrees. The tolerance has to cover that.
        EXPECT_NEAR(feet.y, expected, 0.15f) << "on the slope's surface";
    } else {
        // The body may still mount the ramp's foot as it would a step, so the bound is StepHeight
        // and not zero.
        EXPECT_LT(feet.y, body.StepHeight + 0.05f) << "refused the steep slope";
        EXPECT_LT(feet.z, 2.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SlopeTest,
                         ::testing::Values(SlopeCase{"Gentle", 15.0f, true},
                                           SlopeCase{"Walkable", 35.0f, true},
                                           SlopeCase{"TooSteep", 60.0f, false}),
                         [](const ::testing::TestParamInfo<SlopeCase>& param) {
                             return std::string(param.param.Name);
                         });

TEST_F(FirstPersonBodyTest, StepsDownOffALedgeAndLands) {
    Box("Ledge", {0, 0.5f, -5}, {6, 1, 10}); // top at y = 1 for z < 0
    engine::FirstPersonBody& body = Walker({0, 1, -2});
    RunSeconds(0.5);
    EXPECT_NEAR(Feet(body).y, 1.0f, 0.05f);
    body.SetMove({0, 1});
    // About 6 m at 4 m/s, from z = -2 to z = 4, with the edge at z = 0 crossed after roughly half
    // a second.
    RunSeconds(1.5);
    body.SetMove({0, 0});
    RunSeconds(1.0);
    EXPECT_GT(Feet(body).z, 2.0f);
    EXPECT_NEAR(Feet(body).y, 0.0f, 0.05f) << "down on the ground, not through it";
    EXPECT_TRUE(body.IsOnGround());
}

TEST_F(FirstPersonBodyTest, FallsWithGravityAndNeverThroughTheGround) {
    engine::FirstPersonBody& body = Walker({0, 20, 0});
    RunSeconds(0.5);
    EXPECT_LT(Feet(body).y, 19.0f);
    EXPECT_FALSE(body.IsOnGround());
    // Checked every second, not just at the end, so a body that sinks and is pushed back up has
    // more chances to be caught.
    for (int second = 0; second < 5; ++second) {
        RunSeconds(1.0);
        EXPECT_GE(Feet(body).y, -0.01f) << "after " << second + 1.5 << " s";
    }
    EXPECT_NEAR(Feet(body).y, 0.0f, 0.05f);
}

TEST_F(FirstPersonBodyTest, LookTurnsTheBodyAndPitchesTheHeadWithinItsLimit) {
    engine::FirstPersonBody& body = Walker({0, 0, 0});
    // Look acts at once, without a frame. A negative second value raises Pitch, and positive Pitch
    // is downwards.
    body.Look({30, -20}); // right 30 degrees, down 20
    EXPECT_FLOAT_EQ(body.Yaw, 30.0f);
    EXPECT_FLOAT_EQ(body.Pitch, 20.0f);
    // The expected forward has no vertical part: pitch must not tilt the body itself.
    EXPECT_NEAR(glm::dot(body.GetTransform().Forward(),
                         glm::vec3(std::sin(glm::radians(30.0f)), 0, std::cos(glm::radians(30.0f)))),
                1.0f, 1e-5f);
    // Unlimited, this would give a pitch of 20 + 500 = 520 degrees.
    body.Look({0, -500});
    EXPECT_FLOAT_EQ(body.Pitch, body.MaxPitch);
    const glm::vec3 headForward = body.Head->GetTransform().Forward();
    EXPECT_LT(headForward.y, -0.9f) << "looking down";
}

// A drag of (40, 20) pixels at 0.15 degrees a pixel, through the player's
// look settings: sensitivity scales both ways, invert reverses only the pitch.
struct LookSettingsCase {
    const char* Name;
    float Sensitivity;
    bool Invert;
    float Yaw;
    float Pitch;
};

// The plain row is 40 * 0.15 = 6 of yaw and 20 * 0.15 = 3 upwards, hence -3. Sensitivity 2 doubles
// both to 12 and -6, and inverting flips only the second sign.
const LookSettingsCase kLookSettings[] = {
    {"AsItComes", 1.0f, false, 6.0f, -3.0f},
    {"TwiceAsFast", 2.0f, false, 12.0f, -6.0f},
    {"HalfAsFast", 0.5f, false, 3.0f, -1.5f},
    {"InvertedPitchOnly", 1.0f, true, 6.0f, 3.0f},
    {"FastAndInverted", 2.0f, true, 12.0f, 6.0f},
};

class LookSettingsTest : public FirstPersonBodyTest,
                         public ::testing::WithParamInterface<LookSettingsCase> {};

TEST_P(LookSettingsTest, ADragTurnsTheViewByTheSettings) {
    const LookSettingsCase& c = GetParam();
    engine::FirstPersonBody& body = Walker({0, 0, 0});
    auto& input = body.Owner().Add<engine::FirstPersonInput>();
    input.LookSensitivity = c.Sensitivity;
    input.InvertLook = c.Invert;
    World().GetInput().Push(engine::InputEvent::By(engine::InputEvent::Kind::Look, {40, 20}));
    // The drag must be applied once over the two frames. Applied in each, it would double the yaw.
    Steps(2);
    EXPECT_NEAR(body.Yaw, c.Yaw, 1e-4f);
    EXPECT_NEAR(body.Pitch, c.Pitch, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Table, LookSettingsTest, ::testing::ValuesIn(kLookSettings),
                         [](const auto& testCase) { return std::string(testCase.param.Name); });

TEST_F(FirstPersonBodyTest, WithoutACapsuleItSaysSoAndStandsStill) {
    engine::SceneObject& object = World().CreateObject("Lost");
    object.Add<engine::Collider>().SetBox(glm::vec3(1.0f));
    auto& body = object.Add<engine::FirstPersonBody>();
    EXPECT_FALSE(body.InWorld());
    EXPECT_TRUE(engine::Log::Contains("FirstPersonBody on 'Lost' needs a live capsule Collider"));
    body.SetMove({0, 1});
    RunSeconds(0.5);
    // Compared exactly, because neither the move input nor gravity may touch the transform.
    EXPECT_EQ(object.GetTransform().Position(), glm::vec3(0.0f));
}

} // namespace
