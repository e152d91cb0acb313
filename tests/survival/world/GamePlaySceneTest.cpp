// The shipped gameplay scene loads headless with every level, the survival
// level and each character, with nothing wrong in the log: every reference,
// template, icon and type it names exists, and the level controller finds all
// the data it needs. The frame-rate counter in it shows the measured rate
// while testing and is hidden in production.

#include "survival/SurvivalFixture.h"

#include "game/GameTypes.h"
#include "session/LossReason.h"
#include "session/PFK_GameController.h"
#include "survival/CollectableObject.h"
#include "survival/ObjectiveCompass.h"

#include "engine/physics/Collider.h"
#include "engine/render/Graphics.h"
#include "engine/render/InstancedMeshDrawer.h"
#include "engine/render/private/DrawQueue.h"
#include "engine/ui/FrameRateCounter.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiLayout.h"

#include <cmath>
#include <string>

namespace {

using Tamberworks::Playframe::Controllers::PFK_GameController;
using Tamberworks::Playframe::Generic::GameMode;
using Tamberworks::Playframe::Generic::Scenes;

struct Entry {
    std::string Name;
    int Level;
    int Player;
    GameMode Mode;
};

class GamePlayScene : public test::SurvivalTest, public ::testing::WithParamInterface<Entry> {
protected:
    void SetUp() override {
        test::ResetSession();
        engine::Log::ClearHistory();
        engine_ = std::make_unique<engine::Engine>(test::TestOptions(data_.Path(), SURVIVAL_ASSETS_DIR));
        game::RegisterGameTypes();
    }

    PFK_GameController& Enter(int level, int player, GameMode mode) {
        auto& manager = test::GameManager::Instance();
        manager.CurrentLevel = level;
        manager.CurrentPlayer = player;
        manager.CurrentGameMode = mode;
        manager.SessionStartScene = Scenes::PlayerSelection;
        if (!Engine().Scenes().ChangeSceneNow("GamePlay")) throw std::runtime_error("GamePlay did not load");
        return At<PFK_GameController>("GameController");
    }

    static std::string Problems() {
        std::string found;
        for (const auto& line : engine::Log::History())
            if (line.Level == engine::LogLevel::Error || line.Level == engine::LogLevel::Warning)
                found += line.Text + "\n";
        return found;
    }
};

TEST_P(GamePlayScene, LoadsAndRunsWithoutAProblemInTheLog) {
    const Entry& entry = GetParam();
    PFK_GameController& controller = Enter(entry.Level, entry.Player, entry.Mode);
    RunFor(2.0);
    EXPECT_EQ(Problems(), "");
    EXPECT_EQ(controller.currentPlayer, entry.Player);
    // The shipped settings offer exactly the scene's levels, so the last one
    // ends the game.
    EXPECT_EQ(controller.PlayableLevels, static_cast<int32_t>(controller.Levels.size()));
    ASSERT_TRUE(controller.MainPlayer);
    const char* names[] = {"Ranger", "Scout", "Trapper"};
    EXPECT_EQ(controller.MainPlayer->Name(), names[entry.Player - 1]);
    EXPECT_TRUE(controller.MainPlayer->IsActive());
    // Only the played level's own objects remain.
    for (int n = 1; n <= 5; ++n) {
        engine::SceneObject* level = World().Find("Levels/Level" + std::to_string(n));
        if (entry.Mode == GameMode::LevelMode && n == entry.Level) {
            ASSERT_NE(level, nullptr);
            EXPECT_TRUE(level->IsActive());
        } else {
            EXPECT_EQ(level, nullptr) << "level " << n << " should be gone";
        }
    }
    // The briefing opens the level and holds it.
    EXPECT_TRUE(Object("HUD/LevelBrief").IsActive());
    EXPECT_FALSE(At<engine::TextLabel>("HUD/LevelBrief/Text").Value.empty());
    // The compass shows wherever the current objective has a marker to
    // point at (level 5 opens with the tutorial, the survival round has none).
    const auto& objectives = controller.PlayedLevel()->Objectives;
    const bool marked = entry.Mode == GameMode::LevelMode &&
                        objectives.at(static_cast<size_t>(controller.CompletedObjectives)).ObjectiveMarker;
    EXPECT_EQ(marked, entry.Mode == GameMode::LevelMode && entry.Level != 5);
    EXPECT_EQ(At<Tamberworks::Survival::ObjectiveCompass>("HUD/Compass").HasTarget, marked);
    EXPECT_EQ(Object("HUD/Compass/Strip").IsActive(), marked);
    // The objective line says what to do, in the survival round too.
    EXPECT_TRUE(Object("HUD/Objective/Text").IsActive());
    if (entry.Mode == GameMode::LevelMode)
        EXPECT_FALSE(At<engine::TextLabel>("HUD/Objective/Text").Value.empty());
    else
        EXPECT_EQ(At<engine::TextLabel>("HUD/Objective/Text").Value,
                  "Survive 5:00 \u2014 keep the fire fed (5:00 left)");
}

INSTANTIATE_TEST_SUITE_P(EveryLevelAndCharacter, GamePlayScene,
                         ::testing::Values(Entry{"Level1Ranger", 1, 1, GameMode::LevelMode},
                                           Entry{"Level2Scout", 2, 2, GameMode::LevelMode},
                                           Entry{"Level3Trapper", 3, 3, GameMode::LevelMode},
                                           Entry{"Level4Ranger", 4, 1, GameMode::LevelMode},
                                           Entry{"Level5Scout", 5, 2, GameMode::LevelMode},
                                           Entry{"SurvivalTrapper", 1, 3, GameMode::SurvivalMode},
                                           Entry{"SurvivalRanger", 1, 1, GameMode::SurvivalMode}),
                         test::CaseNameOf{});

// The inventory strip on phone and desktop shapes: a picked-up item's icon
// is at least 48 px for every 720 px of the screen's short side, and its
// count is drawn at least 24 px high on the same measure.
struct StripScreen {
    const char* Name;
    int Width;
    int Height;
};

const StripScreen kStripScreens[] = {{"Landscape720", 1280, 720},
                                     {"Landscape20By9", 1600, 720},
                                     {"Portrait20By9", 720, 1600},
                                     {"Desktop1080", 1920, 1080}};

TEST_F(GamePlayScene, InventoryIconsAndCountsAreLargeEnoughToReadOnAPhone) {
    for (const StripScreen& screen : kStripScreens) {
        SCOPED_TRACE(screen.Name);
        World().GetScreen().Width = screen.Width;
        World().GetScreen().Height = screen.Height;
        Enter(2, 1, GameMode::LevelMode);
        RunFor(0.5);
        At<Tamberworks::Survival::CollectableObject>("Levels/Level2/Wood1")
            .Interact(Object("Players/Ranger").GetTransform());
        RunFor(0.25);
        const auto icons = Object("HUD/Inventory/Scroll").GetTransform().Children();
        ASSERT_EQ(icons.size(), 1u);
        const std::string icon = icons.front()->Owner().Path();
        const float perReference = static_cast<float>(std::min(screen.Width, screen.Height)) / 720.0f;
        engine::UiNode picture;
        ASSERT_TRUE(engine::FindUiNode(World().GetScreen(), Object(icon + "/Picture"), picture));
        EXPECT_GE(picture.Rect.Size().x, 48.0f * perReference);
        EXPECT_GE(picture.Rect.Size().y, 48.0f * perReference);
        engine::UiNode count;
        ASSERT_TRUE(engine::FindUiNode(World().GetScreen(), Object(icon + "/Count"), count));
        const auto& countText = At<engine::TextLabel>(icon + "/Count");
        EXPECT_EQ(countText.Value, "1");
        EXPECT_GE(countText.FontSize * count.Scale, 24.0f * perReference);
    }
}

TEST_F(GamePlayScene, TheFrameRateCounterShowsTheRateWhileTesting) {
    Enter(1, 1, GameMode::LevelMode);
    RunFor(1.0);
    auto& counter = At<engine::FrameRateCounter>("HUD/FrameRate");
    EXPECT_TRUE(counter.Owner().IsActive());
    // Frames of an eighth of a second on the simulated clock: 8 per second.
    EXPECT_NEAR(counter.FramesPerSecond, 8.0f, 1e-3f);
    EXPECT_EQ(At<engine::TextLabel>("HUD/FrameRate").Value, "8 FPS");
}

TEST_F(GamePlayScene, TheFrameRateCounterIsHiddenInProduction) {
    Tamberworks::Playframe::PFKSettings::Instance().ProjectStage = Tamberworks::Playframe::Stage::PRODUCTION;
    Enter(1, 1, GameMode::LevelMode);
    RunFor(1.0);
    EXPECT_FALSE(Object("HUD/FrameRate").IsActive());
}

// Each way of losing has its own line and picture on the loss panel, at the
// index gameplay reports it with.
TEST_F(GamePlayScene, EachWayOfLosingHasItsOwnReasonAndIcon) {
    using Tamberworks::Playframe::LossReason;
    using Tamberworks::Playframe::ReasonIndex;
    PFK_GameController& controller = Enter(1, 1, GameMode::LevelMode);
    ASSERT_EQ(controller.Reasons.size(), 3u);
    const struct {
        LossReason Cause;
        const char* Opens;
        const char* Icon;
    } causes[] = {{LossReason::Starved, "You starved.", "Gameplay/Icons/ReasonHunger"},
                  {LossReason::Froze, "You froze.", "Gameplay/Icons/ReasonCold"},
                  {LossReason::OutOfTime, "Time ran out.", "Gameplay/Icons/ReasonTime"}};
    for (const auto& c : causes) {
        const auto& reason = controller.Reasons[static_cast<size_t>(ReasonIndex(c.Cause))];
        EXPECT_TRUE(reason.Reason.starts_with(c.Opens)) << reason.Reason;
        ASSERT_TRUE(reason.Icon) << c.Opens;
        EXPECT_EQ(reason.Icon->ResourcePath, c.Icon);
    }
}

} // namespace

// Trees and rocks the player can reach are solid: each instance inside the
// walls' reach has a collider in the physics world at its place, sized by
// its scale; those beyond have none, which keeps the physics world small.
// The scene's detail is what the graphics levels turn down: only the grass is
// thinned, and its edge and the cloud slices follow the level the settings
// panel applies.
TEST_F(GamePlayScene, TheGraphicsLevelsTurnDownTheScenesGrassAndClouds) {
    Enter(1, 1, GameMode::LevelMode);
    Step(); // the scene starts: its settings panel applies the stored level once
    for (const char* batch : {"World/Grass", "World/TreeTrunks", "World/TreeCrowns", "World/Rocks"})
        EXPECT_EQ(At<engine::InstancedMeshDrawer>(batch).ThinnedByQuality,
                  std::string(batch) == "World/Grass")
            << batch;
    struct Seen {
        float GrassDistance = 0.0f;
        size_t CloudDraws = 0;
    };
    auto seenAt = [this](int level) {
        World().GetGraphics().SetQuality(level);
        Step();
        return Seen{World().GetGraphics().SharedFloat("GrassRenderDist"),
                    World().GetGraphics().QueuedDraws().Draws().size()};
    };
    const Seen low = seenAt(0), medium = seenAt(1), high = seenAt(2);
    EXPECT_EQ(high.GrassDistance, 34.0f) << "the default level keeps the authored distance";
    EXPECT_LT(medium.GrassDistance, high.GrassDistance);
    EXPECT_LT(low.GrassDistance, medium.GrassDistance);
    EXPECT_LT(medium.CloudDraws, high.CloudDraws);
    EXPECT_LT(low.CloudDraws, medium.CloudDraws);
}

TEST_F(GamePlayScene, ReachableTreesAndRocksHaveCollidersAtTheirPlaces) {
    Enter(1, 1, GameMode::LevelMode);
    const float reach = 25.0f * std::sqrt(2.0f) + 1.0f;
    for (const char* scatter : {"World/TreeTrunks", "World/Rocks"}) {
        SCOPED_TRACE(scatter);
        const auto& instances = At<engine::InstancedMeshDrawer>(scatter).Instances();
        size_t solid = 0;
        for (size_t i = 0; i < instances.size(); ++i) {
            engine::SceneObject* child = World().Find(std::string(scatter) + "/Solid" + std::to_string(i));
            const glm::vec2 flat{instances[i].Position.x, instances[i].Position.z};
            if (glm::length(flat) > reach) {
                EXPECT_EQ(child, nullptr) << "instance " << i << " is out of reach";
                continue;
            }
            ASSERT_NE(child, nullptr) << "instance " << i << " at " << glm::length(flat) << " m";
            auto* collider = child->Get<engine::Collider>();
            ASSERT_NE(collider, nullptr);
            EXPECT_TRUE(collider->InWorld());
            EXPECT_FALSE(collider->IsVolume());
            EXPECT_NEAR(glm::distance(child->GetTransform().Position(), instances[i].Position), 0.0f, 1e-3f);
            EXPECT_GT(collider->Radius(), 0.0f);
            ++solid;
        }
        EXPECT_GT(solid, 5u) << "some instances lie inside the play area";
        EXPECT_LT(solid, instances.size()) << "the far ones need no collider";
    }
}
