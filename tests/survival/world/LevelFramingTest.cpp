// Every level and the survival round start with the player standing free and
// the camera in the open: the character's capsule and the camera touch no
// solid collider (trunks, rocks, walls, props), and the first view is not
// straight into something close. A result panel takes the touch controls
// away and turns the view from a trunk to open ground; the game-complete
// panel celebrates before it offers the menu.

#include "survival/SurvivalFixture.h"

#include "game/GameTypes.h"
#include "session/PFK_GameController.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsAccess.h"
#include "engine/physics/RayQuery.h"
#include "engine/render/Camera.h"
#include "engine/physics/FirstPersonBody.h"
#include "engine/render/InstancedMeshDrawer.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

namespace {

using Tamberworks::Playframe::Generic::GameMode;
using Tamberworks::Playframe::Generic::Scenes;

struct Start {
    std::string Name;
    int Level;
    GameMode Mode;
};

void PrintTo(const Start& start, std::ostream* out) { *out << start.Name; }

// How far a point lies outside a collider's shape (negative inside).
float Clearance(const engine::Collider& collider, const glm::vec3& point) {
    const engine::Transform& transform = collider.Owner().GetTransform();
    const glm::quat turn = transform.Rotation();
    const glm::vec3 local = glm::inverse(turn) * (point - (transform.Position() + turn * collider.Offset()));
    switch (collider.Shape()) {
    case engine::ColliderShape::Box: {
        const glm::vec3 gap = glm::abs(local) - collider.Size() * 0.5f;
        const glm::vec3 outside = glm::max(gap, glm::vec3(0.0f));
        const float inside = std::min(0.0f, std::max({gap.x, gap.y, gap.z}));
        return glm::length(outside) + inside;
    }
    case engine::ColliderShape::Sphere:
        return glm::length(local) - collider.Radius();
    case engine::ColliderShape::Capsule: {
        const float half = std::max(0.0f, collider.Height() * 0.5f - collider.Radius());
        const glm::vec3 axis{0.0f, std::clamp(local.y, -half, half), 0.0f};
        return glm::distance(local, axis) - collider.Radius();
    }
    case engine::ColliderShape::Mesh:
        break;
    }
    return 1e9f; // a mesh is terrain-like ground, which the body stands on
}

class GamePlayFraming : public test::SurvivalTest {
protected:
    void SetUp() override {
        test::ResetSession();
        engine_ = std::make_unique<engine::Engine>(test::TestOptions(data_.Path(), SURVIVAL_ASSETS_DIR));
        game::RegisterGameTypes();
    }
    engine::SceneObject& Enter(int level, GameMode mode) {
        auto& manager = test::GameManager::Instance();
        manager.CurrentLevel = level;
        manager.CurrentPlayer = 1;
        manager.CurrentGameMode = mode;
        manager.SessionStartScene = Scenes::PlayerSelection;
        if (!Engine().Scenes().ChangeSceneNow("GamePlay")) throw std::runtime_error("GamePlay did not load");
        Step();
        Step();
        auto& controller = At<Tamberworks::Playframe::Controllers::PFK_GameController>("GameController");
        if (!controller.MainPlayer) throw std::runtime_error("no player");
        return *controller.MainPlayer;
    }
    // How far the camera sees along its view (or its heading, level) before
    // something solid.
    float SightAhead(float within, bool level = false) {
        const engine::Transform& eye = engine::FindRenderingCamera(World())->Owner().GetTransform();
        engine::RayQuery ahead;
        ahead.Origin = eye.Position();
        ahead.Direction = eye.Forward();
        if (level) ahead.Direction.y = 0.0f;
        ahead.MaxDistance = within;
        engine::RayHit hit;
        return engine::CastRay(World(), ahead, hit) ? hit.Distance : within;
    }
};

class LevelStart : public GamePlayFraming, public ::testing::WithParamInterface<Start> {};

TEST_P(LevelStart, ThePlayerAndTheCameraStartClearOfScenery) {
    const Start& start = GetParam();
    engine::SceneObject& player = Enter(start.Level, start.Mode);
    const glm::vec3 feet = player.GetTransform().Position();
    const engine::Camera* camera = engine::FindRenderingCamera(World());
    ASSERT_NE(camera, nullptr);
    const glm::vec3 eye = camera->Owner().GetTransform().Position();

    constexpr float Body = 0.3f;   // the characters' capsule radius
    constexpr float Near = 0.15f;  // the camera's near plane, with a little room
    for (engine::Collider* collider : World().FindAll<engine::Collider>()) {
        if (!collider->InWorld() || collider->IsVolume()) continue;
        if (&collider->Owner() == &player || collider->Owner().Path() == "World/Ground") continue;
        SCOPED_TRACE(collider->Owner().Path());
        // The capsule's axis above the ground it stands on, and the eye.
        for (float up = Body + 0.05f; up <= 1.8f - Body; up += 0.1f)
            EXPECT_GT(Clearance(*collider, feet + glm::vec3(0.0f, up, 0.0f)), Body) << "the body at " << up << " m";
        EXPECT_GT(Clearance(*collider, eye), Near) << "the camera";
    }
    // Nor does the first view look into a wall a step away.
    engine::RayQuery ahead;
    ahead.Origin = eye;
    ahead.Direction = camera->Owner().GetTransform().Forward();
    ahead.MaxDistance = 3.0f;
    engine::RayHit hit;
    EXPECT_FALSE(engine::CastRay(World(), ahead, hit))
        << "the camera starts facing '" << (hit.HitObject ? hit.HitObject->Path() : "") << "' " << hit.Distance
        << " m away";
}

INSTANTIATE_TEST_SUITE_P(EveryLevelAndTheSurvivalRound, LevelStart,
                         ::testing::Values(Start{"Level1", 1, GameMode::LevelMode}, Start{"Level2", 2, GameMode::LevelMode},
                                           Start{"Level3", 3, GameMode::LevelMode}, Start{"Level4", 4, GameMode::LevelMode},
                                           Start{"Level5", 5, GameMode::LevelMode},
                                           Start{"Survival", 1, GameMode::SurvivalMode}),
                         test::CaseNameOf{});

// Level 1 won with the player's nose against a trunk: the controls go and
// the view turns to open ground, lifted a little.
TEST_F(GamePlayFraming, AResultPanelHidesTheControlsAndTurnsTheViewFromATrunk) {
    engine::SceneObject& player = Enter(1, GameMode::LevelMode);
    Object("HUD/LevelBrief").SetSwitchedOn(false);
    const auto& trunks = At<engine::InstancedMeshDrawer>("World/TreeTrunks").Instances();
    const glm::vec3* nearest = nullptr;
    for (const auto& trunk : trunks)
        if (!nearest || glm::length(trunk.Position) < glm::length(*nearest)) nearest = &trunk.Position;
    ASSERT_NE(nearest, nullptr);
    // 1.2 m south of the trunk, facing it (north is +z, yaw 0).
    auto& body = *player.Get<engine::FirstPersonBody>();
    player.GetTransform().SetPosition(*nearest - glm::vec3(0.0f, 0.0f, 1.2f) + glm::vec3(0.0f, 0.9f, 0.0f));
    body.Look({-body.Yaw, body.Pitch});
    Step();
    ASSERT_LT(SightAhead(40.0f), 2.0f) << "the set-up faces the trunk";
    ASSERT_TRUE(Object("HUD/Controls").IsActive());

    Object("HUD/LevelComplete").SetSwitchedOn(true);
    Step();
    EXPECT_FALSE(Object("HUD/Controls").IsActive());
    EXPECT_GT(SightAhead(40.0f, true), 15.0f) << "the view turned to open ground";
    EXPECT_LT(body.Pitch, 0.0f) << "lifted towards the sky";
    EXPECT_FALSE(Object("Celebration").IsActive()) << "only the end of the game celebrates";
}

// The last level won: the plane and confetti come, the signal fire flares,
// the view turns to it, and the menu button shows after three seconds of
// real time (the panel has slowed the game to a crawl by then).
TEST_F(GamePlayFraming, TheGameCompletePanelCelebratesThenOffersTheMenu) {
    Enter(5, GameMode::LevelMode);
    Object("HUD/LevelBrief").SetSwitchedOn(false);
    Object("HUD/GameComplete").SetSwitchedOn(true);
    World().GetTime().SetTimeScale(0.01f);
    Step(0.5);
    EXPECT_FALSE(Object("HUD/Controls").IsActive());
    EXPECT_TRUE(Object("Celebration").IsActive());
    EXPECT_TRUE(Object("Levels/Level5/Flare").IsActive());
    EXPECT_FALSE(Object("HUD/GameComplete/Menu").IsActive()) << "the celebration first";
    const glm::vec3 plane = Object("Celebration/Plane").GetTransform().Position();
    Step(1.0);
    Step(1.0);
    EXPECT_FALSE(Object("HUD/GameComplete/Menu").IsActive());
    EXPECT_GT(glm::distance(Object("Celebration/Plane").GetTransform().Position(), plane), 20.0f)
        << "the plane flies on real time";
    Step(1.0);
    EXPECT_TRUE(Object("HUD/GameComplete/Menu").IsActive());
    // The view keeps the flaring fire in sight, and nothing blocks it.
    const engine::Transform& eye = engine::FindRenderingCamera(World())->Owner().GetTransform();
    glm::vec3 toFire = Object("Levels/Level5/Flare").GetTransform().Position() - eye.Position();
    glm::vec3 view = eye.Forward();
    toFire.y = view.y = 0.0f;
    EXPECT_GT(glm::dot(glm::normalize(toFire), glm::normalize(view)), std::cos(glm::radians(45.5f)));
    EXPECT_GT(SightAhead(40.0f, true), 8.0f);
}

} // namespace
