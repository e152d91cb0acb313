// The game manager: its persistent services, the scene handshake, and the
// reports gameplay sends to the level controller.

#include "SessionFixture.h"

#include "ads/AdRelay.h"
#include "kit/FadeSystem.h"
#include "kit/PFKSettings.h"
#include "kit/PFK_SaveSystem.h"

#include "engine/core/SceneLoader.h"

#include <gmock/gmock.h>

#include <fstream>

using namespace Tamberworks::Playframe;
using Tamberworks::Playframe::Controllers::PFK_GameController;
using Tamberworks::Playframe::Generic::GameState;
using ::testing::ElementsAre;

namespace {

// A scene controller following the handshake, counting its set-ups.
class HandshakeController : public engine::Behaviour {
public:
    static constexpr const char* TypeName = "HandshakeController";
    // Static, so the names outlive the controllers that wrote them, each of which sits in a scene
    // that is later replaced.
    static inline std::vector<std::string> SetUps;
    // Subscribes before asking for initialization, so a raise from inside InitializeGame already
    // finds this handler.
    void OnCreate() override {
        GameManager::Instance().OnGameInitialized.Subscribe(this, &HandshakeController::OnInitialized);
        GameManager::Instance().InitializeGame();
    }
    // The handler removes itself before recording, so the initialization of a later scene cannot
    // run it again.
    void OnInitialized() {
        GameManager::Instance().OnGameInitialized.Unsubscribe(this, &HandshakeController::OnInitialized);
        SetUps.push_back(Owner().Name());
    }
};

// A level controller that records what the manager asks of it.
class RecordingController : public PFK_GameController {
public:
    static constexpr const char* TypeName = "RecordingController";
    std::vector<int> ObjectivesAtCheck; // the manager's count when each check arrived
    std::vector<int> Reasons;
    std::vector<std::pair<int, bool>> Switches;
    // Reads the manager's count at the moment of the call, which makes the order inside the
    // manager visible: with 2 objectives left, a first entry of 1 means the count dropped before
    // the check was sent.
    void CheckLevelStatus(int32_t reasonIndex) override {
        ObjectivesAtCheck.push_back(GameManager::Instance().Objectives);
        Reasons.push_back(reasonIndex);
    }
    void SwitchPlayer(int32_t index, bool active) override { Switches.emplace_back(index, active); }
};

class GameManagerTest : public test::SessionTest {
protected:
    // The base set-up comes first because it drops the manager left by an earlier test and builds
    // the engine these tests run on. The name list is static too, so it is emptied here or it
    // would carry entries from one test into the next.
    void SetUp() override {
        SessionTest::SetUp();
        engine::RegisterType<HandshakeController>();
        engine::RegisterType<RecordingController>();
        HandshakeController::SetUps.clear();
    }
    // Counts components of type T whose owner has exactly this name. One that sits on an object
    // with another name is left out, so the tests pair this with a plain FindAll where the total
    // matters.
    template <class T> size_t CountNamed(const char* name) {
        size_t count = 0;
        for (auto* c : World().FindAll<T>(true))
            count += c->Owner().Name() == name ? 1 : 0;
        return count;
    }
    // Loads the gameplay scene and has the manager look up its controller. The cast succeeds only
    // if the tagged object carries the recording type registered in SetUp. The returned reference
    // is good only while that scene stays loaded.
    RecordingController& LoadGamePlay() {
        EXPECT_TRUE(Engine().Scenes().ChangeSceneNow("GamePlay"));
        GameManager::Instance().InitializeGC();
        auto* controller = dynamic_cast<RecordingController*>(GameManager::Instance().GC.Get());
        EXPECT_NE(controller, nullptr);
        return *controller;
    }
};

TEST_F(GameManagerTest, FirstReadCreatesOneFaderAndOneWrapper) {
    GameManager& manager = GameManager::Instance();
    EXPECT_EQ(CountNamed<FadeSystem>("FadeSystem"), 1u);
    EXPECT_EQ(CountNamed<Tamberworks::Relay::AdRelay>("AdRelay"), 1u);
    EXPECT_EQ(&GameManager::Instance(), &manager);
    Step();
    // Counts by type rather than by name, so a duplicate under any other name would show as well.
    EXPECT_EQ(World().FindAll<FadeSystem>(true).size(), 1u) << "later reads create nothing";
    EXPECT_EQ(World().FindAll<Tamberworks::Relay::AdRelay>(true).size(), 1u);
    EXPECT_TRUE(World().Scenes().IsKeptAlive(FadeSystem::Instance()->Owner()));

    Engine().Scenes().ChangeSceneNow("MainMenu");
    EXPECT_NE(FadeSystem::Instance(), nullptr) << "the services survive scene loads";
    EXPECT_NE(Tamberworks::Relay::AdRelay::Instance(), nullptr);
}

// The existing wrapper sits on an object called "Mediation", so a manager that looked for one by
// object name would miss it and make a second. The fader is still expected, which shows that the
// rest of the manager's set-up ran.
TEST_F(GameManagerTest, NoSecondWrapperWhenALiveOneExists) {
    World().CreateObjectWith<Tamberworks::Relay::AdRelay>("Mediation");
    GameManager::Instance();
    EXPECT_EQ(World().FindAll<Tamberworks::Relay::AdRelay>(true).size(), 1u);
    EXPECT_EQ(World().Find("AdRelay"), nullptr);
    EXPECT_EQ(CountNamed<FadeSystem>("FadeSystem"), 1u);
}

TEST_F(GameManagerTest, ASecondFaderDestroysItself) {
    GameManager::Instance();
    World().CreateObjectWith<FadeSystem>("FadeSystem");
    // The count is taken after a full frame, which gives the extra fader time to go. The test does
    // not say which of the two stays.
    Step();
    EXPECT_EQ(World().FindAll<FadeSystem>(true).size(), 1u);
}

TEST_F(GameManagerTest, FourScenesLoadTheSaveOnceAndRunEachHandlerOnce) {
    PFKSettings::Instance().EnableLogs = true; // reaches the log switch when the manager is made
    // The order matters: the set-up names expected below follow it, one controller object for each
    // scene.
    const std::vector<std::string> scenes = {"SplashScreen", "MainMenu", "LevelSelection", "PlayerSelection"};
    for (size_t i = 0; i < scenes.size(); ++i) {
        ASSERT_TRUE(Engine().Scenes().ChangeSceneNow(scenes[i]));
        // Only after the first scene, because the data folder starts empty for each test and that
        // first load is the one that creates the save file.
        if (i == 0) {
            // Were the file read again, this text would reset the progress with a warning.
            std::ofstream(PFK_SaveSystem::GetSavePath()) << "{ not a save file";
        }
        Step();
    }
    EXPECT_THAT(HandshakeController::SetUps,
                ElementsAre("SplashScreenController", "MainMenuController", "LevelSelectionController",
                            "PlayerSelectionController"));
    EXPECT_EQ(GameManager::Instance().OnGameInitialized.Count(), 0u) << "every handler unsubscribed itself";
    EXPECT_FALSE(engine::Log::Contains("Save file modification detected"));
    size_t created = 0;
    // Matches a part of the line because the path follows the prefix. The history is cleared when
    // the engine is set up, so only lines from this test count.
    for (const auto& line : engine::Log::History()) {
        created += line.Text.find("Game save file successfully created at: ") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(created, 1u);
    // The record is reset before each test, so finding one here means these scene loads made it.
    ASSERT_TRUE(SaveData::Instance);
}

TEST_F(GameManagerTest, ObjectiveReportsCountDownAndReachTheController) {
    RecordingController& controller = LoadGamePlay();
    GameManager& manager = GameManager::Instance();
    // From 2, the reports leave 1, then 0, then 0 again: the count stops at zero, yet the
    // controller is still asked to check each time.
    manager.Objectives = 2;
    manager.ObjectiveComplete();
    manager.ObjectiveComplete();
    manager.ObjectiveComplete();
    EXPECT_EQ(manager.Objectives, 0);
    EXPECT_THAT(controller.ObjectivesAtCheck, ElementsAre(1, 0, 0))
        << "the second report finishes the level; a third runs the completion again";
    EXPECT_THAT(controller.Reasons, ElementsAre(0, 0, 0));

    manager.Objectives = -1;
    manager.ObjectiveComplete();
    EXPECT_EQ(manager.Objectives, -1);
    EXPECT_EQ(controller.ObjectivesAtCheck.size(), 3u) << "a negative count does nothing";

    manager.SwitchPlayer(2, true);
    EXPECT_THAT(controller.Switches, ElementsAre(std::pair<int, bool>(2, true)));
}

TEST_F(GameManagerTest, ASecondLossOnlyWarns) {
    RecordingController& controller = LoadGamePlay();
    GameManager& manager = GameManager::Instance();
    manager.GameLoose(1);
    manager.GameLoose(1);
    EXPECT_EQ(manager.CurrentGameState, GameState::GameLoose);
    EXPECT_THAT(controller.Reasons, ElementsAre(1));
    size_t warnings = 0;
    for (const auto& line : engine::Log::History()) {
        // Compares the whole text, so the wording and the space before the mark are part of what
        // is checked.
        if (line.Text == "Game loose is being called multiple times !") {
            EXPECT_EQ(line.Level, engine::LogLevel::Warning);
            ++warnings;
        }
    }
    EXPECT_EQ(warnings, 1u);
}

TEST_F(GameManagerTest, PauseAndResumeOnlySetTheRunState) {
    GameManager& manager = GameManager::Instance();
    // Gives the final comparison a known starting value.
    Time().SetTimeScale(1.0f);
    manager.PauseTimer();
    EXPECT_EQ(manager.CurrentGameState, GameState::GamePaused);
    manager.ResumeTimer();
    EXPECT_EQ(manager.CurrentGameState, GameState::GameResumed);
    EXPECT_FLOAT_EQ(Time().TimeScale(), 1.0f) << "the engine's time scale is not theirs to change";
}

TEST_F(GameManagerTest, ReportsWithoutALiveControllerChangeOnlyTheManager) {
    RecordingController& controller = LoadGamePlay();
    (void)controller;
    // Ends the life of the controller returned above, so the reference must not be used from here
    // on.
    Engine().Scenes().ChangeSceneNow("MainMenu");
    GameManager& manager = GameManager::Instance();
    EXPECT_FALSE(manager.GC) << "the controller went with its scene";
    // With no controller to tell, the count still goes from 1 to 0 and the loss still sets the
    // state, while the player switch has to return quietly.
    manager.Objectives = 1;
    manager.ObjectiveComplete();
    manager.GameLoose(0);
    manager.SwitchPlayer(1, false);
    EXPECT_EQ(manager.Objectives, 0);
    EXPECT_EQ(manager.CurrentGameState, GameState::GameLoose);

    manager.InitializeGC();
    EXPECT_FALSE(manager.GC) << "a scene without a tagged controller leaves none";
}

TEST_F(GameManagerTest, ControllerIsTheOneOnTheTaggedObject) {
    LoadGamePlay();
    EXPECT_EQ(&GameManager::Instance().GC->Owner(), World().Find("GameController"))
        << "not the first controller of the scene, but the tagged one";
    // Proves the scene really holds a second controller of the same type; without it, the check
    // above could pass for a manager that takes the first one it finds.
    EXPECT_NE(World().Find("Decoy")->Get<RecordingController>(), nullptr);
}

} // namespace
