// The loading screen over a small build: the held start, the bar easing to
// the load's progress, activation never before the bar is nearly full and the
// load held at 0.9, the music switched only for the gameplay scene, and a
// target that is not a scene of the build.

#include "session/SessionFixture.h"

#include "frontend/FrontendTypes.h"
#include "frontend/PFK_LoadingScreen.h"
#include "kit/KitTypes.h"
#include "kit/PFK_SFXController.h"
#include "session/GameManager.h"

#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"
#include "engine/media/AudioSource.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using Tamberworks::Playframe::GameManager;
using Tamberworks::Playframe::PFK_LoadingScreen;
using Tamberworks::Playframe::PFK_SFXController;
using Tamberworks::Playframe::Generic::Scenes;

// The bar and the icon are both in the scene although the type is Bar, so a test can see that one
// is shown and the other hidden. DelayTime is in seconds, and the frame counts in the tests are
// chosen around it.
constexpr const char* kLoadingScene = R"({"objects": [
  {"name": "Loader", "components": [{"type": "PFK_LoadingScreen", "fields": {
     "DelayTime": 3, "LoadingType": "Bar",
     "LoadingBar": {"object": "Bar"}, "LoadingBarFill": {"object": "Bar/Fill", "component": "Image"},
     "LoadingIcon": {"object": "Icon"}}}]},
  {"name": "Bar", "children": [{"name": "Fill", "components": [{"type": "Image"}]}]},
  {"name": "Icon"}
]})";

// Runs the loading screen in a build of three small scenes with its own asset folder, and records
// each scene as it becomes active, so a test can tell when the target has been entered.
class LoadingScreenTest : public test::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        const fs::path assets = assets_.Path() / "assets";
        fs::create_directories(assets / "scenes");
        std::ofstream(assets / "scenes/LoadingScreen.json") << kLoadingScene;
        // Each target holds a single object named after it, so finding that object proves the
        // scene's content was loaded and not just its name set.
        for (const char* name : {"GamePlay", "MainMenu"})
            std::ofstream(assets / "scenes" / (std::string(name) + ".json"))
                << R"({"objects": [{"name": ")" << name << R"( Thing"}]})";
        // PlayerSelection is a scene the code knows but this list leaves out, which gives the
        // tests a target the build does not have.
        std::ofstream(assets / "scenes/scenes.json")
            << R"({"Scenes": ["LoadingScreen", "GamePlay", "MainMenu"]})";
        // The parent folder is made first because the copy creates only the last folder of its
        // destination. The recursive option brings the subfolders along.
        fs::create_directories(assets / "Resources/Tamberworks");
        fs::copy(fs::path(SURVIVAL_ASSETS_DIR) / "Resources/Tamberworks/FadeSystem",
                 assets / "Resources/Tamberworks/FadeSystem", fs::copy_options::recursive);
        // The engine from the base set-up is destroyed before its replacement is constructed;
        // assigning over it would have both alive at once. The scene files are already written by
        // then.
        engine_.reset();
        engine_ = std::make_unique<engine::Engine>(test::TestOptions(data_.Path(), assets));
        Tamberworks::Playframe::RegisterKitTypes();
        Tamberworks::Playframe::RegisterFrontendTypes();
        GameManager::Instance(); // the fader, as at a real start
        Engine().Scenes().ActiveSceneChanged.Subscribe(
            [this](const engine::Scene&, const engine::Scene& entered) { entered_.push_back(entered.Name); });
    }
    // The target has to be stored before the scene is entered, as the loading screen takes it from
    // the game manager. The returned reference is valid only until the target replaces the loading
    // scene.
    PFK_LoadingScreen& Load(Scenes target) {
        GameManager::Instance().NextSceneToLoad = target;
        EXPECT_TRUE(Engine().Scenes().ChangeSceneNow("LoadingScreen"));
        return *World().FindFirst<PFK_LoadingScreen>();
    }
    test::TempFolder assets_;
    std::vector<std::string> entered_;
};

// Follows one load through its stages: the delay with no load and an empty bar, the bar rising,
// the load held near its end, and the switch to the target.
TEST_F(LoadingScreenTest, TheTargetIsActivatedOnlyOnceTheBarIsNearlyFull) {
    PFK_LoadingScreen& screen = Load(Scenes::GamePlay);
    Step(0.1);
    EXPECT_TRUE(World().Find("Bar")->IsActive());
    EXPECT_FALSE(World().Find("Icon")->IsActive());

    // Nothing loads during the delay, and the bar stays empty.
    for (int frame = 0; frame < 29; ++frame)
        Step(0.1);
    // The load object does not exist until the delay is over, so a null here means that loading
    // has not begun.
    EXPECT_FALSE(screen.Async) << "2.9 s in";
    EXPECT_EQ(screen.Fill(), 0.0f);

    // Negative means activation has not been seen yet, so only the first such frame is recorded.
    // If it never happens, the value stays -1 and fails the check for 0.98 below.
    float fillWhenActivationStarted = -1.0f;
    float previous = 0.0f;
    bool rose = true;
    // Two entries mean the loading scene and then the target. The limit of 200 frames, 20 seconds,
    // keeps a stuck load from hanging the test.
    for (int frame = 0; frame < 200 && entered_.size() < 2; ++frame) {
        Step(0.1);
        // Entering the target destroys the loading screen, so the loop must leave before it
        // touches the reference again.
        if (entered_.size() >= 2) break;
        rose = rose && screen.Fill() >= previous;
        previous = screen.Fill();
        if (screen.LevelLoadComplete && fillWhenActivationStarted < 0) {
            fillWhenActivationStarted = screen.Fill();
            // Progress has reached the 0.9 where the load is held, but the load is not done, so
            // the target cannot have appeared yet.
            EXPECT_GE(screen.Async->Progress(), 0.9f);
            EXPECT_FALSE(screen.Async->IsDone()) << "held back until the fade has covered it";
        }
    }
    EXPECT_TRUE(rose) << "the bar never goes back";
    EXPECT_GE(fillWhenActivationStarted, 0.98f);
    ASSERT_THAT(entered_, ::testing::ElementsAre("LoadingScreen", "GamePlay"));
    EXPECT_NE(World().Find("GamePlay Thing"), nullptr);
}

// The flag is set by hand before each load. Going to GamePlay must clear it, and going to MainMenu
// must leave it set.
TEST_F(LoadingScreenTest, OnlyTheGameplaySceneSwitchesTheMusic) {
    struct Case {
        Scenes Target;
        bool Switched;
    };
    for (const Case c : {Case{Scenes::GamePlay, true}, Case{Scenes::MainMenu, false}}) {
        // The controller is a single shared instance, so a later case uses the one that is there
        // and makes another only if it is gone.
        auto* audio = PFK_SFXController::Instance();
        if (!audio) audio = &World().CreateObjectWith<PFK_SFXController>("Audio");
        audio->Initialized = true; // the menu music plays
        // Cleared for each case because the loop below waits for exactly two entries.
        entered_.clear();
        Load(c.Target);
        for (int frame = 0; frame < 300 && entered_.size() < 2; ++frame)
            Step(0.1);
        ASSERT_EQ(entered_.size(), 2u);
        EXPECT_EQ(!audio->Initialized, c.Switched)
            << "a cross-fade to the gameplay loop restarts the menu music later";
    }
}

TEST_F(LoadingScreenTest, MusicPlaysWhileTheScreenShows) {
    // How the player can arrive: from the menus with their music playing,
    // from a finished level whose end stopped the music, or from the pause
    // screen's restart with the music paused.
    enum class Before { MenuMusicPlaying, StoppedByLevelEnd, PausedByPauseScreen };
    auto clip = std::make_shared<engine::AudioClip>();
    clip->Length = 30.0;
    for (const Before before : {Before::MenuMusicPlaying, Before::StoppedByLevelEnd, Before::PausedByPauseScreen}) {
        SCOPED_TRACE(static_cast<int>(before));
        auto* audio = PFK_SFXController::Instance();
        if (!audio) {
            audio = &World().CreateObjectWith<PFK_SFXController>("Audio");
            audio->BGAudioSource = &audio->Owner().Add<engine::AudioSource>();
            // The source must not start by itself, as the test counts the starts that the
            // controller causes.
            audio->BGAudioSource->PlayOnCreate = false;
            audio->BGAudioSource->Loop = true;
            audio->MenusMusic = clip;
        }
        engine::AudioSource& music = *audio->BGAudioSource;
        audio->Initialized = false;
        audio->PlayMusicLoop(Tamberworks::Playframe::Generic::SoundType::MenusMusic);
        if (before == Before::StoppedByLevelEnd) audio->StopMusicLoop();
        if (before == Before::PausedByPauseScreen) audio->PauseMusicLoop();
        // Taken after the music has been put in its starting state, so any increase comes from the
        // loading screen. Only the stopped music may add 1; playing and paused music must continue
        // without a new start.
        const uint64_t plays = music.PlayGeneration();

        Load(Scenes::MainMenu);
        Step(0.1);
        EXPECT_TRUE(music.IsPlaying());
        EXPECT_EQ(music.PlayingClip().get(), clip.get());
        // Music already playing goes on; a paused one takes up where it was.
        EXPECT_EQ(music.PlayGeneration(), plays + (before == Before::StoppedByLevelEnd ? 1 : 0));
        // Waits until the main menu is active, so the next case begins from a finished load and
        // not in the middle of one.
        for (int frame = 0; frame < 300 && Engine().Scenes().ActiveScene().Name != "MainMenu"; ++frame)
            Step(0.1);
    }
}

TEST_F(LoadingScreenTest, ATargetThatIsNotASceneOfTheBuildGoesToTheMainMenu) {
    // Held as a Ref and not a plain reference, because the test goes on to check that the screen
    // is gone, and a Ref tests false once its object is destroyed.
    engine::Ref<PFK_LoadingScreen> screen = &Load(Scenes::PlayerSelection); // not in this build
    // 32 frames are 3.2 seconds, just past the delay of 3, when the target is looked up and found
    // missing. The screen must still exist then, with no load started.
    for (int frame = 0; frame < 32; ++frame)
        Step(0.1);
    ASSERT_TRUE(screen);
    EXPECT_FALSE(screen->Async);
    EXPECT_TRUE(engine::Log::Contains("'PlayerSelection' is not a scene of this build"));
    // Another 3 seconds leave time for the fallback to the main menu to finish.
    for (int frame = 0; frame < 30; ++frame)
        Step(0.1);
    EXPECT_FALSE(screen) << "the loading screen was left";
    EXPECT_EQ(Engine().Scenes().ActiveScene().Name, "MainMenu");
}

} // namespace
