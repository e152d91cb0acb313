// The shipped gameplay scene's sound, heard through the headless audio path:
// footfalls while the player walks and none while it stands, wind in every
// level, rain in the rainy level only, a fire's crackle that grows as the
// player walks up to it, the pickup and craft sounds on those actions, and
// the world still sounding under the result panel once the music has stopped.

#include "survival/SurvivalFixture.h"

#include "game/GameTypes.h"
#include "survival/Ambience.h"
#include "survival/CollectableObject.h"
#include "survival/FirePlace.h"
#include "survival/Footsteps.h"
#include "survival/Inventory.h"
#include "survival/ThePlayer.h"

#include "engine/assets/Resources.h"
#include "engine/core/Template.h"
#include "engine/media/AudioSource.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Key.h"

#include <string>

namespace {

using Tamberworks::Playframe::Generic::GameMode;
using Tamberworks::Playframe::Generic::Scenes;
using Tamberworks::Survival::Ambience;
using Tamberworks::Survival::CollectableObject;
using Tamberworks::Survival::CollectableType;
using Tamberworks::Survival::FirePlace;
using Tamberworks::Survival::Footsteps;

class GamePlaySound : public test::SurvivalTest {
protected:
    void SetUp() override {
        test::ResetSession();
        engine::Log::ClearHistory();
        engine_ = std::make_unique<engine::Engine>(test::TestOptions(data_.Path(), SURVIVAL_ASSETS_DIR));
        game::RegisterGameTypes();
    }

    // The level entered and its briefing closed, as the player's tap does.
    void Play(int level, GameMode mode = GameMode::LevelMode) {
        auto& manager = test::GameManager::Instance();
        manager.CurrentLevel = level;
        manager.CurrentPlayer = 1;
        manager.CurrentGameMode = mode;
        manager.SessionStartScene = Scenes::PlayerSelection;
        if (!Engine().Scenes().ChangeSceneNow("GamePlay")) throw std::runtime_error("GamePlay did not load");
        RunFor(0.5);
        Tap("HUD/LevelBrief/Start");
        RunFor(0.5);
    }

    engine::AudioSource& Source(const std::string& path) { return At<engine::AudioSource>(path); }
    Footsteps& Steps() { return At<Footsteps>("Players/Ranger"); }
    // The walk key held down or let go, as the player's keyboard does.
    void HoldWalk(bool held) {
        using Kind = engine::InputEvent::Kind;
        World().GetInput().Push(engine::InputEvent::OfKey(held ? Kind::KeyDown : Kind::KeyUp, engine::Key::W));
    }

    // One-shots of the named clip that started on a source since it was last cleared.
    static int Voices(const engine::AudioSource& source, const std::string& clip) {
        int count = 0;
        for (const auto& voice : source.OneShots())
            if (voice.Clip && voice.Clip->ResourcePath == clip) ++count;
        return count;
    }
};

TEST_F(GamePlaySound, FootfallsSoundWhileWalkingAndNotWhileStanding) {
    Play(1);
    const int before = Steps().StepsTaken();
    RunFor(3.0);
    EXPECT_EQ(Steps().StepsTaken(), before) << "standing still";
    EXPECT_EQ(Voices(Source("Players/Ranger/Steps"), "Audio/Footstep"), 0);

    const glm::vec3 start = Object("Players/Ranger").GetTransform().Position();
    HoldWalk(true);
    int framesHeard = 0;
    for (int frame = 0; frame < 24; ++frame) {
        Step(FrameSeconds);
        if (Voices(Source("Players/Ranger/Steps"), "Audio/Footstep") > 0) ++framesHeard;
    }
    HoldWalk(false);
    glm::vec3 walked = Object("Players/Ranger").GetTransform().Position() - start;
    walked.y = 0.0f;
    const float metres = glm::length(walked);
    ASSERT_GT(metres, 5.0f) << "the walk went nowhere";
    // One footfall a stride, the first half a stride in.
    const int taken = Steps().StepsTaken() - before;
    const float stride = Steps().Stride;
    EXPECT_GE(taken, static_cast<int>(metres / stride + 0.5f) - 1) << metres << " m walked";
    EXPECT_LE(taken, static_cast<int>(metres / stride + 0.5f) + 1) << metres << " m walked";
    EXPECT_GT(framesHeard, 0) << "the footfalls reach the steps' source";

    const int stopped = Steps().StepsTaken();
    RunFor(2.0);
    EXPECT_EQ(Steps().StepsTaken(), stopped) << "standing again";
}

struct Weather {
    std::string Name;
    int Level;
    GameMode Mode;
    bool Rain;
};

class GamePlayWeather : public GamePlaySound, public ::testing::WithParamInterface<Weather> {};

TEST_P(GamePlayWeather, WindAlwaysAndRainOnlyUnderTheRainySky) {
    const Weather& weather = GetParam();
    Play(weather.Level, weather.Mode);
    const engine::AudioSource& wind = Source("Ambience/Wind");
    EXPECT_TRUE(wind.IsPlaying());
    EXPECT_GT(wind.EffectiveGain(), 0.0f);
    ASSERT_TRUE(wind.PlayingClip());
    EXPECT_EQ(wind.PlayingClip()->ResourcePath, "Audio/WindLoop");
    EXPECT_TRUE(wind.Loop);
    EXPECT_EQ(Source("Ambience/Rain").IsPlaying(), weather.Rain);
    EXPECT_EQ(At<Ambience>("Ambience").Raining(), weather.Rain);
    if (weather.Rain) {
        EXPECT_EQ(Source("Ambience/Rain").PlayingClip()->ResourcePath, "Audio/RainLoop");
    }
}

TEST_F(GamePlaySound, TheWorldKeepsSoundingAfterTheLevelEnds) {
    Play(3);
    test::GameManager::Instance().GameLoose(0);
    // Real frames: once the panel shows, the game runs at the pause's time scale.
    for (int frame = 0; frame < 40; ++frame)
        Step(FrameSeconds);
    ASSERT_TRUE(Object("HUD/LevelFailed").IsActive());
    EXPECT_FALSE(Source("SFXController/Music").IsPlaying()) << "the level's end stops the music";
    EXPECT_TRUE(Source("Ambience/Wind").IsPlaying());
    EXPECT_TRUE(Source("Ambience/Rain").IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, GamePlayWeather,
                         ::testing::Values(Weather{"Level1", 1, GameMode::LevelMode, false},
                                           Weather{"Level2", 2, GameMode::LevelMode, false},
                                           Weather{"Level3", 3, GameMode::LevelMode, true},
                                           Weather{"Level4", 4, GameMode::LevelMode, false},
                                           Weather{"Level5", 5, GameMode::LevelMode, false},
                                           Weather{"Survival", 1, GameMode::SurvivalMode, false}),
                         test::CaseNameOf{});

TEST_F(GamePlaySound, TheFireCracklesLouderTheNearerThePlayerStands) {
    Play(2);
    const engine::AudioSource& crackle = Source("Ambience/Crackle");
    RunFor(0.25);
    EXPECT_FALSE(crackle.IsPlaying()) << "no fire burns yet";

    // The fire place at the end of level 2's trail, lit with what the trail gives.
    auto& player = At<test::ThePlayer>("Players/Ranger");
    for (const auto& [kind, count] : {std::pair{CollectableType::Wood, 3}, std::pair{CollectableType::Stone, 2}}) {
        auto& item = World().CreateObjectWith<CollectableObject>("Given");
        item.CollectableName = kind;
        item.Value = count;
        player.PlayerInventory->AddItemToInventory(item);
        World().Destroy(&item.Owner());
    }
    const glm::vec3 fire = Object("Levels/Level2/FirePlace").GetTransform().Position();
    At<FirePlace>("Levels/Level2/FirePlace").Interact(Object("Players/Ranger").GetTransform());
    EXPECT_EQ(Voices(Source("ActionSounds/Voices"), "Audio/Craft"), 1) << "lighting the fire";

    // Walking up to the fire from afar: silent beyond its reach, then ever louder.
    float last = -1.0f;
    for (const float metres : {30.0f, 12.0f, 8.0f, 4.0f, 1.5f}) {
        Object("Players/Ranger").GetTransform().SetPosition(fire + glm::vec3(0.0f, 0.5f, -metres));
        RunFor(0.25);
        SCOPED_TRACE(metres);
        if (metres > At<Ambience>("Ambience").CrackleFar) {
            EXPECT_FALSE(crackle.IsPlaying());
            continue;
        }
        ASSERT_TRUE(crackle.IsPlaying());
        EXPECT_EQ(crackle.PlayingClip()->ResourcePath, "Audio/FireLoop");
        EXPECT_GT(crackle.Volume(), last);
        last = crackle.Volume();
    }
    EXPECT_FLOAT_EQ(last, At<Ambience>("Ambience").CrackleVolume) << "beside the fire";
}

TEST_F(GamePlaySound, TakingSomethingSoundsOnce) {
    Play(2);
    engine::AudioSource& effects = Source("ActionSounds/Voices");
    EXPECT_EQ(Voices(effects, "Audio/Pickup"), 0);
    auto* wood = World().FindFirst<CollectableObject>();
    ASSERT_NE(wood, nullptr);
    wood->Interact(Object("Players/Ranger").GetTransform());
    EXPECT_EQ(Voices(effects, "Audio/Pickup"), 1);
    EXPECT_EQ(Voices(effects, "Audio/Craft"), 0);
}

} // namespace
