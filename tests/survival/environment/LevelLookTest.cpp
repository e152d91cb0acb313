// A level's look reaches the frame the backend draws: its sky, fog, ambient
// light, sun and colour grade at the start, a blend on the way, its end look
// once its turn is over; rain falls round the camera as one batch of
// streaks that moves down on the simulated clock.

#include "EnvironmentFixture.h"

#include "survival/LevelLook.h"
#include "survival/world/RainFall.h"

#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/InstancedMeshDrawer.h"
#include "engine/render/Light.h"
#include "engine/render/MeshDrawer.h"
#include "engine/render/NullRenderBackend.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace {

using Tamberworks::Survival::IsRaining;
using Tamberworks::Survival::LevelLook;
using Tamberworks::Survival::LookState;

// Checks that level looks and rain reach the recorded render frame. The fixture attaches a null
// backend that keeps the last frame, then fills the world with a camera, an environment, a light
// and a terrain drawer. Each test adds a look or rain to that world, steps the simulated clock,
// and compares what the frame holds with the settings it gave. A frame shows a change only after a
// step, so each reading follows one.
class LookFrame : public test::EnvironmentTest {
protected:
    void SetUp() override {
        EnvironmentTest::SetUp();
        Graphics().AttachBackend(&backend_);
        World().CreateObjectWith<engine::Camera>("Eyes");
        World().CreateObjectWith<engine::Environment>("Environment");
        World().CreateObjectWith<engine::Light>("Sun");
        terrain_ = &World().CreateObjectWith<engine::MeshDrawer>("Terrain");
    }
    void TearDown() override {
        // The graphics were given a pointer to a member of this fixture, so it is taken back
        // before the base class tears down.
        Graphics().AttachBackend(nullptr);
        EnvironmentTest::TearDown();
    }
    const engine::RenderFrame& Frame() const { return backend_.LastFrame(); }

    // Leaves TerrainColor at its default while Night sets it, so the terrain check follows a tint
    // from that default to 0.6.
    static LookState Dusk() {
        LookState dusk;
        dusk.SkyTopColor = {0.2f, 0.2f, 0.5f, 1.0f};
        dusk.FogColor = {0.8f, 0.5f, 0.4f, 1.0f};
        dusk.FogEnd = 150.0f;
        dusk.SunColor = {1.0f, 0.6f, 0.4f, 1.0f};
        dusk.SunIntensity = 0.8f;
        dusk.SunPitch = 10.0f;
        dusk.SunYaw = 0.0f;
        dusk.Grade = {1.0f, 0.9f, 0.8f, 1.0f};
        return dusk;
    }
    static LookState Night() {
        LookState night;
        night.SkyTopColor = {0.0f, 0.0f, 0.1f, 1.0f};
        night.FogColor = {0.1f, 0.1f, 0.2f, 1.0f};
        night.FogEnd = 90.0f;
        night.SunColor = {0.5f, 0.6f, 0.9f, 1.0f};
        night.SunIntensity = 0.2f;
        night.SunPitch = 40.0f;
        night.SunYaw = 0.0f;
        night.Grade = {0.7f, 0.8f, 1.0f, 1.0f};
        night.TerrainColor = {0.6f, 0.6f, 0.6f, 1.0f};
        return night;
    }

    engine::NullRenderBackend backend_;
    // Not owned: it points at the world's own object and is set again in each SetUp.
    engine::MeshDrawer* terrain_ = nullptr;
};

TEST_F(LookFrame, TheFrameShowsTheStartThenTheBlendThenTheEndLook) {
    auto& look = World().CreateObjectWith<LevelLook>("Level2");
    look.Start = Dusk();
    look.End = Night();
    look.TurnSeconds = 10.0f;
    look.Terrain = engine::Ref<engine::MeshDrawer>(terrain_);

    struct Case {
        double At;   // seconds into the level
        float Share; // of the way from dusk to night
    };
    // Times must ascend, since the clock only runs forward. The one at 20 s shows that the look
    // stays at its end after the 10 s turn.
    const Case cases[] = {{0.0, 0.0f}, {5.0, 0.5f}, {10.0, 1.0f}, {20.0, 1.0f}};
    // Carried across cases. Quarters add up exactly in binary, so 20 steps land on 5.0 with no
    // rounding drift.
    double now = 0.0;
    // Draws a frame without moving the clock, so the case at 0 s has one to read.
    Step(0.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.At);
        // Quarter-second frames: the engine clamps longer ones.
        for (; now < c.At; now += 0.25) Step(0.25);
        // Expected values come from Between itself, so the test covers the timing and the way to
        // the frame, not the blending formula.
        const LookState want = LookState::Between(Dusk(), Night(), c.Share);
        const engine::RenderFrame& frame = Frame();
        EXPECT_NEAR(frame.Environment.SkyTopColor.b, want.SkyTopColor.b, 1e-3f);
        EXPECT_NEAR(frame.Environment.FogColor.r, want.FogColor.r, 1e-3f);
        EXPECT_NEAR(frame.Environment.FogEnd, want.FogEnd, 1e-2f);
        EXPECT_TRUE(frame.Environment.FogEnabled);
        // The frame's light has intensity multiplied in: red is 1.0 * 0.8 = 0.8 at dusk and 0.5 *
        // 0.2 = 0.1 at night.
        EXPECT_NEAR(frame.Light.Color.r, want.SunColor.r * want.SunIntensity, 1e-3f);
        // The sun climbs: its light points less steeply down at dusk.
        EXPECT_NEAR(-frame.Light.Direction.y, std::sin(glm::radians(want.SunPitch)), 1e-3f);
        ASSERT_NE(frame.Shared, nullptr);
        EXPECT_NEAR(frame.Shared->Vector("_SceneTint").g, want.Grade.g, 1e-3f);
        EXPECT_NEAR(terrain_->Color.r, want.TerrainColor.r, 1e-3f);
    }
    EXPECT_FALSE(IsRaining(World()));
}

TEST_F(LookFrame, AnUnturnedLookHoldsItsStartAndTheGradeEndsWithIt) {
    auto& look = World().CreateObjectWith<LevelLook>("Level3");
    look.Start = Night();
    look.End = Dusk(); // never reached: no turn
    look.Rain = true;
    Steps(30, 1.0);
    EXPECT_NEAR(Frame().Environment.SkyTopColor.b, Night().SkyTopColor.b, 1e-4f);
    EXPECT_NEAR(Frame().Shared->Vector("_SceneTint").r, 0.7f, 1e-4f);
    EXPECT_TRUE(IsRaining(World()));
    // The reference look is dead after this; the step that follows draws a frame without it.
    World().Destroy(&look.Owner());
    Step();
    EXPECT_EQ(Frame().Shared->Vector("_SceneTint", glm::vec4(1.0f)), glm::vec4(1.0f))
        << "the next scene starts ungraded";
    EXPECT_FALSE(IsRaining(World()));
}

TEST_F(LookFrame, RainFallsRoundTheCameraAsOneBatchThatMovesDown) {
    auto& camera = *World().Find("Eyes");
    // About 36 m from the origin, so rain centred there instead of on the camera would fail the 10
    // m radius check.
    camera.GetTransform().SetPosition({30.0f, 1.6f, -20.0f});
    auto& streaks = World().CreateObjectWith<engine::InstancedMeshDrawer>("Rain");
    streaks.Color = {0.8f, 0.8f, 0.9f, 0.4f};
    streaks.CastShadows = false;
    auto& rain = streaks.Owner().Add<Tamberworks::World::RainFall>();
    rain.Count = 200;
    rain.Radius = 10.0f;
    rain.Height = 12.0f;
    rain.Speed = 10.0f;
    Step(0.0);

    // Copies the positions out, because the next step replaces the last frame.
    auto placements = [this]() {
        std::vector<glm::vec3> out;
        for (const engine::DrawItem& item : Frame().Blended)
            if (item.Batch >= 0)
                for (const glm::mat4& m : Frame().Batches[static_cast<size_t>(item.Batch)].Placements)
                    out.emplace_back(m[3]);
        return out;
    };
    const std::vector<glm::vec3> before = placements();
    ASSERT_EQ(before.size(), 200u) << "every streak, in one blended batch";
    for (const glm::vec3& p : before) {
        EXPECT_LE(glm::length(glm::vec2(p.x - 30.0f, p.z + 20.0f)), 10.0f + 1e-3f) << "round the camera";
        // The column runs from 2 m below the camera to 12 m above that: -0.4 to 11.6.
        EXPECT_GE(p.y, 1.6f - 2.0f - 1e-3f);
        EXPECT_LE(p.y, 1.6f - 2.0f + 12.0f + 1e-3f);
    }
    // At 10 m/s, 0.1 s is a fall of 1 m.
    Step(0.1);
    const std::vector<glm::vec3> after = placements();
    ASSERT_EQ(after.size(), before.size());
    // Drawn farthest first, so match streaks by where they stand.
    int fell = 0;
    for (const glm::vec3& a : after)
        for (const glm::vec3& b : before)
            if (std::abs(a.x - b.x) < 1e-4f && std::abs(a.z - b.z) < 1e-4f) {
                // A streak at 0.1 would fall to -0.9, below the column, so it reappears 12 m
                // higher at 11.1: a drop of -11.
                const float drop = b.y - a.y;
                // One metre down, or wrapped back in at the top.
                EXPECT_TRUE(std::abs(drop - 1.0f) < 1e-3f || std::abs(drop - 1.0f + 12.0f) < 1e-3f) << drop;
                ++fell;
                break;
            }
    // Each later streak counts at most once, so 200 means every one kept its x and z.
    EXPECT_EQ(fell, 200);
}

} // namespace
