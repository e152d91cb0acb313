// Pause, resume, the settings panel over a level, the briefing's close, and the
// three ways of leaving a level with their latch.

#include "GameControllerFixture.h"

#include "kit/FadeSystem.h"
#include "kit/PFK_GameSettings.h"

#include "engine/core/SceneLoader.h"

#include <gmock/gmock.h>

using namespace test;
using Tamberworks::Playframe::FadeSystem;
using Tamberworks::Playframe::PFK_GameSettings;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

namespace {

// Drives the controller of a loaded level through pausing, the settings panel, closing the
// briefing and leaving the level, and checks the time scale, game state, music and target scene
// after each. Every test loads a level through the base fixture, calls a controller method
// directly, then reads shared state: the manager, the clock, the fader and the ad log. SetUp fixes
// the time scales and the number of playable levels before a level is loaded, and the expected
// values in the tests rest on them.
class GameControllerNavigation : public GameControllerTest {
protected:
    void SetUp() override {
        GameControllerTest::SetUp();
        // Running and paused get clearly different scales, so the clock alone tells which of the
        // two the controller has set.
        PFKSettings::Instance().DefaultTimeScale = 1.0f;
        PFKSettings::Instance().PauseTimeScale = 0.01f;
        // With four playable levels, level 2 has a successor and level 4 is the last one, which
        // the case table below depends on.
        PFKSettings::Instance().PlayableLevels = 4;
    }
    void TearDown() override {
        // The event belongs to the class and not to a panel, so a handler left by this test would
        // still be called in the next one.
        PFK_GameSettings::OnGameSettingsClosed.Clear();
        GameControllerTest::TearDown();
    }
    // Where the fader is taking the game (none: not changing scene).
    std::optional<std::string> FadingTo() {
        // An empty result covers both a missing fader and a fader with no target, so a test can
        // compare it with a scene name directly.
        FadeSystem* fader = FadeSystem::Instance();
        return fader ? fader->SceneName : std::nullopt;
    }
    // A settings panel as the game has one: a hidden panel object.
    PFK_GameSettings& AddSettings() {
        auto& object = World().CreateObject("Settings");
        // The panel is a child of the object that carries the component, so switching the panel
        // off leaves the component's own object on.
        auto& panel = World().CreateObject("Panel", &object.GetTransform());
        auto& settings = object.Add<PFK_GameSettings>();
        settings.SettingsPanel = &panel;
        panel.SetSwitchedOn(false);
        return settings;
    }
};

TEST_F(GameControllerNavigation, PauseAndResumeStopAndRestartTimeAndTheMusic) {
    RecordingSFXController& audio = AddAudio();
    EnableAds({PlacementNames::PauseScreen, PlacementNames::MainMenu});
    PFK_GameController* controller = Load({Scenes::LevelSelection, 2});
    ASSERT_NE(controller, nullptr);
    CloseBriefing();
    Step(0.25); // the banner asked for at the level's start loads
    // Both marks are taken after the load, so the lists below hold just what pausing asks for, not
    // what the level's start asked.
    size_t mark = LogMark();
    Network().ClearCalls();

    controller->PauseGame();
    EXPECT_TRUE(Shown("UI/PauseScreen"));
    EXPECT_FLOAT_EQ(Time().TimeScale(), 0.01f);
    EXPECT_EQ(Manager().CurrentGameState, GameState::GamePaused);
    EXPECT_TRUE(audio.MusicPaused);
    // The same banner appears under two names: the request to the wrapper is ShowBanner, the call
    // that reaches the network is DisplayBanner.
    EXPECT_THAT(Asked(mark), ElementsAre("ShowInterstitial", "ShowBanner"));
    EXPECT_THAT(Network().Calls(), ElementsAre("ShowInterstitial", "DisplayBanner"));
    EXPECT_EQ(Network().OnScreen(), engine::LocalAdNetwork::FullScreen::Interstitial);
    EXPECT_TRUE(Network().BannerShown());
    EXPECT_THAT(audio.EffectsPlayed, ElementsAre(SoundType::ButtonPressed));

    controller->ResumeGame();
    EXPECT_FALSE(Shown("UI/PauseScreen"));
    EXPECT_FLOAT_EQ(Time().TimeScale(), 1.0f);
    EXPECT_EQ(Manager().CurrentGameState, GameState::GameResumed);
    EXPECT_FALSE(audio.MusicPaused) << "the music that pausing paused plays on";
    // Only the last request is compared, because the interstitial and banner asked for by the
    // pause still follow the same mark.
    EXPECT_EQ(Asked(mark).back(), "HideBanner");
    EXPECT_FALSE(Network().BannerShown()) << "the banner is destroyed";
}

TEST_F(GameControllerNavigation, TheSettingsPanelOverALevelPausesItAndItsCloseResumesIt) {
    RecordingSFXController& audio = AddAudio();
    PFK_GameSettings& settings = AddSettings();
    PFK_GameController* controller = Load({Scenes::LevelSelection, 2});
    ASSERT_NE(controller, nullptr);
    CloseBriefing();

    controller->OpenSettings();
    controller->OpenSettings(); // a second press: still one notification per close
    EXPECT_TRUE(settings.SettingsPanel->IsActive());
    EXPECT_FLOAT_EQ(Time().TimeScale(), 0.01f);
    EXPECT_EQ(Manager().CurrentGameState, GameState::GamePaused);
    EXPECT_TRUE(audio.MusicPaused);

    // Nothing here calls ResumeGame, so the resumed state below has to come from the panel's own
    // close.
    settings.CloseSettings();
    EXPECT_FALSE(settings.SettingsPanel->IsActive());
    EXPECT_FLOAT_EQ(Time().TimeScale(), 1.0f);
    EXPECT_EQ(Manager().CurrentGameState, GameState::GameResumed);
    EXPECT_FALSE(audio.MusicPaused);
}

TEST_F(GameControllerNavigation, WithoutASettingsPanelOpeningChangesNothing) {
    RecordingSFXController& audio = AddAudio();
    PFK_GameController* controller = Load({Scenes::LevelSelection, 2});
    ASSERT_NE(controller, nullptr);
    CloseBriefing();
    // No panel was added, so opening must not pause either: with nothing to close, nothing would
    // resume the level.
    controller->OpenSettings();
    EXPECT_EQ(Manager().CurrentGameState, GameState::GameResumed);
    EXPECT_FALSE(audio.MusicPaused);
    EXPECT_FLOAT_EQ(Time().TimeScale(), 1.0f);
}

TEST_F(GameControllerNavigation, ClosingTheBriefingResumesTheLevel) {
    PFK_GameController* controller = Load({Scenes::LevelSelection, 2});
    ASSERT_NE(controller, nullptr);
    // The briefing must be open first, otherwise the checks after hiding it would pass without it
    // having done anything.
    ASSERT_TRUE(Shown("UI/LevelBrief"));
    controller->HideLevelBrief();
    EXPECT_FALSE(Shown("UI/LevelBrief"));
    EXPECT_FLOAT_EQ(Time().TimeScale(), 1.0f);
    EXPECT_EQ(Manager().CurrentGameState, GameState::GameResumed);
}

// Where each way of leaving goes, with the loading screen on and off.
TEST_F(GameControllerNavigation, EachWayOfLeavingGoesWhereItShould) {
    struct Case {
        const char* Name;
        // A pointer to a member function lets one loop body press a different button in each case.
        void (PFK_GameController::*Press)();
        GameMode Mode;
        int32_t Level;
        bool LoadingScreen;
        const char* FadesTo;
        // Empty means that the manager's value must stay as it was, which is expected whenever the
        // loading screen is off.
        std::optional<Scenes> NextToLoad;
        Scenes SessionStartAfter;
    };
    // With the loading screen on, the fader goes to LoadingScreen and the real target waits in
    // NextSceneToLoad; with it off, the fader names the target itself. Continuing after level 4 of
    // 4, or in survival mode, leads to the main menu although NextScene is PlayerSelection.
    const Case cases[] = {
        {"restart, no loading screen", &PFK_GameController::LoadCurrentLevel, GameMode::LevelMode, 2, false,
         "Level", std::nullopt, Scenes::LevelSelection},
        {"restart through the loading screen", &PFK_GameController::LoadCurrentLevel, GameMode::LevelMode, 2,
         true, "LoadingScreen", Scenes::GamePlay, Scenes::LevelSelection},
        {"continue", &PFK_GameController::LoadNextLevel, GameMode::LevelMode, 2, false, "PlayerSelection",
         std::nullopt, Scenes::LoadingScreen},
        {"continue after the last level", &PFK_GameController::LoadNextLevel, GameMode::LevelMode, 4, true,
         "LoadingScreen", Scenes::MainMenu, Scenes::LoadingScreen},
        {"continue in survival mode", &PFK_GameController::LoadNextLevel, GameMode::SurvivalMode, 1, false,
         "MainMenu", std::nullopt, Scenes::LoadingScreen},
        {"back", &PFK_GameController::LoadPreviousLevel, GameMode::LevelMode, 2, false, "MainMenu",
         std::nullopt, Scenes::LevelSelection},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case needs a fresh controller, because a press sets StartLoadNextScene and later
        // presses on the same controller are ignored.
        PFK_GameController* controller = Load({Scenes::LevelSelection, c.Level, c.Mode});
        ASSERT_NE(controller, nullptr);
        controller->PreviousScene = Scenes::MainMenu;
        controller->NextScene = Scenes::PlayerSelection;
        controller->EnableLoadingScreen = c.LoadingScreen;
        // No case leads to SplashScreen, so finding it afterwards proves that the press did not
        // write the field.
        Manager().NextSceneToLoad = Scenes::SplashScreen;
        // Clears the target of the case before, which could otherwise pass for this one's.
        FadeSystem::Instance()->SceneName.reset();

        (controller->*c.Press)();
        EXPECT_EQ(FadingTo(), c.FadesTo);
        if (c.NextToLoad)
            EXPECT_EQ(Manager().NextSceneToLoad, *c.NextToLoad);
        else
            EXPECT_EQ(Manager().NextSceneToLoad, Scenes::SplashScreen)
                << "untouched without the loading screen";
        EXPECT_EQ(Manager().SessionStartScene, c.SessionStartAfter);
        EXPECT_TRUE(controller->StartLoadNextScene);
        Steps(8, 0.125); // let the fade finish before the next case
    }
}

// Continue pressed while the end-of-level sequence waits: the sequence stops,
// time runs at the default scale, no further ad, and a second press is ignored.
TEST_F(GameControllerNavigation, NavigationStopsTheEndOfLevelSequenceAndTheFirstPressWins) {
    EnableAds({PlacementNames::LevelComplete});
    PFK_GameController* controller = Load({Scenes::LevelSelection, 2});
    ASSERT_NE(controller, nullptr);
    controller->NextScene = Scenes::PlayerSelection;
    controller->PreviousScene = Scenes::MainMenu;
    controller->EnableLoadingScreen = false;
    CloseBriefing();
    CompleteEveryObjective();
    // A scale that is neither the default nor the pause value, so the 1.0 checked after the press
    // can only have been set by it.
    Time().SetTimeScale(0.5f);
    const size_t mark = LogMark();
    const size_t running = World().GetScheduler().RunningCount();
    ASSERT_GE(running, 1u) << "the end-of-level sequence waits";

    controller->LoadNextLevel();
    EXPECT_LT(World().GetScheduler().RunningCount(), running) << "the sequence was stopped";
    EXPECT_FLOAT_EQ(Time().TimeScale(), 1.0f);
    // The two ways lead to different scenes, MainMenu and PlayerSelection, so a later press that
    // won would show in the fader's target.
    controller->LoadPreviousLevel(); // a second press, another way
    controller->LoadNextLevel();
    EXPECT_EQ(FadingTo(), "PlayerSelection") << "the first press wins";

    int loads = 0;
    Engine().Scenes().ActiveSceneChanged.Subscribe(
        [&](const engine::Scene&, const engine::Scene&) { ++loads; });
    // Five seconds in all, longer than the 3.5 seconds a level-mode win sequence takes from the
    // report to the pause scale, so a sequence still running would show itself.
    Steps(40, 0.125);
    EXPECT_EQ(loads, 1) << "the next scene loads once";
    EXPECT_EQ(Engine().Scenes().ActiveScene().Name, "PlayerSelection");
    EXPECT_THAT(Asked(mark), Not(Contains("ShowInterstitial"))) << "no end-of-level ad after the press";
    EXPECT_TRUE(Network().History().empty()) << "nothing was shown";
    EXPECT_FLOAT_EQ(Time().TimeScale(), 1.0f) << "no pause scale set by a stopped sequence";
}

// Restart or back pressed on the pause screen: leaving ends the pause, so the
// music it held plays on into the next scene instead of staying silent there.
TEST_F(GameControllerNavigation, LeavingFromThePauseScreenLetsTheHeldMusicPlayOn) {
    RecordingSFXController& audio = AddAudio();
    // Both presses share one audio controller, so the second round also starts from music that the
    // first one let play on.
    for (auto press : {&PFK_GameController::LoadCurrentLevel, &PFK_GameController::LoadPreviousLevel}) {
        PFK_GameController* controller = Load({Scenes::LevelSelection, 2});
        ASSERT_NE(controller, nullptr);
        controller->PreviousScene = Scenes::MainMenu;
        controller->EnableLoadingScreen = false;
        CloseBriefing();
        controller->PauseGame();
        ASSERT_TRUE(audio.MusicPaused);
        (controller->*press)();
        EXPECT_FALSE(audio.MusicPaused);
        Steps(8, 0.125); // the fade and the load
    }
}

TEST_F(GameControllerNavigation, AfterLeavingTheLevelClosingTheSettingsPanelCallsNoController) {
    PFK_GameSettings& settings = AddSettings();
    // The panel has to outlive the level's scene, or there would be nothing left to close after
    // the controller is gone.
    World().Scenes().KeepAcrossScenes(settings.Owner());
    PFK_GameController* controller = Load({Scenes::LevelSelection, 2});
    ASSERT_NE(controller, nullptr);
    controller->PreviousScene = Scenes::MainMenu;
    controller->EnableLoadingScreen = false;
    // The panel is opened but not closed before leaving, so its close comes when the controller
    // that opened it no longer exists.
    controller->OpenSettings();
    controller->LoadPreviousLevel();
    Steps(40, 0.125);
    ASSERT_EQ(Engine().Scenes().ActiveScene().Name, "MainMenu");
    // A controller that still heard the close would set GameResumed, so None staying in place
    // shows that none was called.
    Manager().CurrentGameState = GameState::None;
    settings.CloseSettings(); // must reach no destroyed controller
    EXPECT_EQ(Manager().CurrentGameState, GameState::None);
}

} // namespace
