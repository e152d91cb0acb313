// The level controller's start-up: the screens it resets, the choice of level
// and character, placing the characters, level and survival set-up, and the
// errors for broken designer data.

#include "GameControllerFixture.h"

#include <gmock/gmock.h>

using namespace test;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

// Paths that must be hidden once Load returns. This holds for a level without a briefing or a
// countdown, such as level 1: level 2 ends its set-up with UI/LevelBrief shown, and level 3 with
// UI/HUD/Timer shown.
const std::vector<std::string> kResetScreens = {"UI/PauseScreen",   "UI/LevelBrief",   "UI/LevelFailed",
                                                "UI/LevelComplete", "UI/GameComplete", "UI/RewardsPanel",
                                                "UI/HUD/Timer",     "UI/ReasonPanel"};

// The globals are given wrong values before the load (audio paused, time scale 0.25, state
// GameLoose), so the expectations afterwards can pass only if start-up itself resets them. Loading
// level 1 matters: a level with a briefing would end at the pause time scale and in GamePaused,
// hiding the reset values.
TEST_F(GameControllerTest, StartUpResetsTheSceneAndStartAnnouncesIt) {
    RecordingSFXController& audio = AddAudio();
    EnableAds({});
    PFKSettings::Instance().PlayableLevels = 7;
    // Differs from the 0.25 set below, so a time scale left untouched cannot be mistaken for the
    // configured default.
    PFKSettings::Instance().DefaultTimeScale = 0.5f;
    World().GetAudio().SetPaused(true);
    Time().SetTimeScale(0.25f);
    Manager().CurrentGameState = GameState::GameLoose;

    PFK_GameController* controller = Load({Scenes::LevelSelection, 1});
    ASSERT_NE(controller, nullptr);
    for (const auto& screen : kResetScreens)
        EXPECT_FALSE(Shown(screen)) << screen;
    EXPECT_FLOAT_EQ(Time().TimeScale(), 0.5f) << "the kit settings' default time scale";
    EXPECT_FALSE(World().GetAudio().Paused());
    EXPECT_EQ(Manager().CurrentGameState, GameState::None);
    EXPECT_EQ(controller->CurrentScene, Scenes::GamePlay);
    EXPECT_EQ(controller->PlayableLevels, 7);
    EXPECT_EQ(Manager().GC.Get(), controller);
    EXPECT_EQ(Manager().OnGameInitialized.Count(), 0u) << "the set-up handler unsubscribed itself";
    EXPECT_FALSE(Shown("Levels/Wilderness")) << "level mode leaves the survival level off";
    // ElementsAre fixes the order and the number of requests, so an extra one fails here. The
    // network check below uses a superset instead and tolerates further calls.
    EXPECT_THAT(Asked(), ElementsAre("HideBanner", "LevelStartEvent 1"));
    EXPECT_THAT(Network().Calls(), testing::IsSupersetOf({"DestroyBanner", "LoadBanner Smart 2"}))
        << "the banner is destroyed and a new one asked for";
    EXPECT_THAT(Analytics().Described(), ElementsAre("Start 1"));
    EXPECT_FALSE(audio.MusicLoop.has_value()) << "music waits for the first frame";

    // The first frame adds the music and the scene announcement. The request list is not cleared
    // in between, so the next check repeats the two earlier entries and expects one more at the
    // end.
    Step(0.25);
    EXPECT_EQ(audio.MusicLoop, SoundType::MenusMusic);
    EXPECT_THAT(Asked(), ElementsAre("HideBanner", "LevelStartEvent 1", "SceneLoadEvent GamePlay"));
    EXPECT_THAT(Analytics().Described(), ElementsAre("Start 1", "Start GamePlay"));
}

// The level and the character chosen for each way into the gameplay scene.
// The manager holds level 3 (Lake, primary character 2) and character 1; the
// scene's StartLevel is 2 (Forest, primary character 2).
struct ChoiceCase {
    const char* Name;
    // The scene the player is said to come from; it decides where the level and the character are
    // taken from.
    Scenes From;
    GameMode ModeBefore;
    // Level and Player are the expected outcome, not the input; the manager is always loaded with
    // level 3 and character 1.
    int32_t Level;
    int32_t Player;
    // Played and Other are bare names: the test builds "Players/Scout" and
    // "UI/Controls/ScoutControls" from "Scout", so both objects must follow that pattern in the
    // scene.
    const char* Played;
    const char* Other;
    glm::vec3 Position;
    float Yaw;
    const char* LevelObject;
    // Lets gtest print the case by name in failure messages; without it gtest would fall back to
    // dumping the bytes of the struct.
    friend void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.Name; }
};

const glm::vec3 kLakeSpawn{206, 0, 1};
// Splash, loading, main menu and level selection use the manager's level 3 and that level's
// primary character 2. Player selection also plays level 3 but takes the manager's character 1, so
// Hunter stands at the Lake spawn. Coming from GamePlay ignores the manager's level and uses
// StartLevel 2, which gives Forest and Scout.
const ChoiceCase kChoiceCases[] = {
    {"SplashScreen", Scenes::SplashScreen, GameMode::LevelMode, 3, 2, "Scout", "Hunter", kLakeSpawn, 0,
     "Lake"},
    {"LoadingScreen", Scenes::LoadingScreen, GameMode::LevelMode, 3, 2, "Scout", "Hunter", kLakeSpawn, 0,
     "Lake"},
    {"MainMenu", Scenes::MainMenu, GameMode::LevelMode, 3, 2, "Scout", "Hunter", kLakeSpawn, 0, "Lake"},
    {"LevelSelection", Scenes::LevelSelection, GameMode::LevelMode, 3, 2, "Scout", "Hunter", kLakeSpawn, 0,
     "Lake"},
    {"PlayerSelection", Scenes::PlayerSelection, GameMode::LevelMode, 3, 1, "Hunter", "Scout", kLakeSpawn, 0,
     "Lake"},
    {"GamePlay", Scenes::GamePlay, GameMode::LevelMode, 2, 2, "Scout", "Hunter", {102, 0, 3}, 180, "Forest"},
    // The mode is taken from the scene after spawning: the survival level's spawn point is used.
    {"GamePlayAfterSurvival",
     Scenes::GamePlay,
     GameMode::SurvivalMode,
     2,
     2,
     "Scout",
     "Hunter",
     {307, 0, 7},
     270,
     "Forest"},
};

// Adding the parameter interface to the shared fixture gives TEST_P its GetParam while plain
// TEST_F tests go on using the same fixture.
class GameControllerChoice : public GameControllerTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(GameControllerChoice, LevelAndCharacterFollowTheWayIn) {
    const ChoiceCase& c = GetParam();
    PFK_GameController* controller = Load({c.From, 3, c.ModeBefore, 1});
    ASSERT_NE(controller, nullptr);

    EXPECT_EQ(controller->currentLevel, c.Level);
    EXPECT_EQ(controller->currentPlayer, c.Player);
    EXPECT_EQ(controller->StartLevel, c.Level);
    EXPECT_EQ(controller->StartPlayer, c.Player);
    EXPECT_FALSE(controller->DebugStartPlayer);
    // The chosen level is written back to the manager: in the GamePlay cases it was loaded with 3
    // and must now hold 2. The character is not, so it stays 1 even where character 2 is played.
    EXPECT_EQ(Manager().CurrentLevel, c.Level);
    EXPECT_EQ(Manager().CurrentPlayer, 1) << "the manager's character is not changed";
    EXPECT_EQ(Manager().CurrentGameMode, GameMode::LevelMode);

    const std::string played = std::string("Players/") + c.Played;
    const std::string other = std::string("Players/") + c.Other;
    // Compares addresses, so the main player must be the very object found at that path.
    EXPECT_EQ(controller->MainPlayer.Get(), &Object(played));
    EXPECT_TRUE(Shown(played));
    EXPECT_TRUE(At(Object(played), c.Position, c.Yaw));
    EXPECT_FALSE(Shown(other)) << "characters are deactivated at start; a secondary one is only placed";

    const std::string playedControls = std::string("UI/Controls/") + c.Played + "Controls";
    const std::string otherControls = std::string("UI/Controls/") + c.Other + "Controls";
    // Alpha, interactability and input blocking must switch together, and for both characters.
    // Hidden controls that still blocked input would cover those of the played character.
    EXPECT_FLOAT_EQ(ControlsAt(playedControls).Alpha(), 1.0f);
    EXPECT_TRUE(ControlsAt(playedControls).Interactable);
    EXPECT_TRUE(ControlsAt(playedControls).BlocksInput);
    EXPECT_FLOAT_EQ(ControlsAt(otherControls).Alpha(), 0.0f);
    EXPECT_FALSE(ControlsAt(otherControls).Interactable);
    EXPECT_FALSE(ControlsAt(otherControls).BlocksInput);

    // The level objects are examined after a frame has run; nothing is claimed here about whether
    // the unused ones are already gone when Load returns.
    Step(0.25);
    const std::string levelObject = std::string("Levels/") + c.LevelObject;
    EXPECT_TRUE(Shown(levelObject));
    for (const char* level : {"Camp", "Forest", "Lake"}) {
        // The std::string makes this a comparison of text; two plain char pointers would be
        // compared by address.
        if (std::string(level) != c.LevelObject) {
            EXPECT_FALSE(Exists(std::string("Levels/") + level)) << level << " is destroyed";
        }
    }
    EXPECT_FALSE(Exists(levelObject + "/Spawns")) << "the primary spawn point's parent is destroyed";
    // Unlike the levels that were not chosen, the survival level is kept in level mode and merely
    // hidden, hence one check for existence and one for visibility.
    EXPECT_TRUE(Exists("Levels/Wilderness"));
    EXPECT_FALSE(Shown("Levels/Wilderness"));
}

// The last argument generates the test names, which gtest requires to be unique and limited to
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(GameController, GameControllerChoice, ::testing::ValuesIn(kChoiceCases),
                         CaseNameOf());

// Placing characters with good and broken spawn data.
struct Placement {
    const char* Path;
    glm::vec3 Position;
    float Yaw;
    // Expected visibility, kept apart from the position because a secondary character is moved to
    // its spawn point yet stays inactive.
    bool Active;
};
struct SpawnCase {
    const char* Name;
    const char* Scene;
    Entry Way;
    // The full list of expected warnings and errors, in the order they are logged; an empty list
    // demands that nothing is reported.
    std::vector<LogEntry> Problems;
    std::vector<Placement> Placements;
    const char* Main; // nullptr: no main character
    friend void PrintTo(const SpawnCase& c, std::ostream* os) { *os << c.Name; }
};

// Hunter at (0, 0, -10) and Scout at (0, 0, -20) are where the characters stand when nothing
// places them, so those values mean "not moved". In the second case Scout still reaches (8, 0, 8)
// although the primary is skipped and three entries are rejected. In the third, character 3 does
// not exist and the secondaries are not placed either. In the last, the missing secondaries cost a
// warning and the primary is still placed.
const SpawnCase kSpawnCases[] = {
    {"PrimaryAndSecondary",
     "Level",
     {Scenes::LevelSelection, 2},
     {},
     {{"Players/Scout", {102, 0, 3}, 180, true}, {"Players/Hunter", {104, 0, 3}, 0, false}},
     "Players/Scout"},
    {"InvalidPrimaryIsSkippedAndEachBadSecondaryReported",
     "LevelBadPlayers",
     {Scenes::PlayerSelection, 1, GameMode::LevelMode, 1},
     {Err("Secondary player at Index->-1 already specified as primary !"),
      Err("Player at Index->2 has not been assigned in the inspector !"),
      Err("Player at Index->7 has not been assigned in the inspector !")},
     {{"Players/Scout", {8, 0, 8}, 0, false}, {"Players/Hunter", {0, 0, -10}, 0, false}},
     nullptr},
    {"CharacterBeyondTheListPlacesNobody",
     "LevelBadPlayers",
     {Scenes::PlayerSelection, 2, GameMode::LevelMode, 3},
     {Err("Player->3 has not been assigned in the inspector !")},
     {{"Players/Hunter", {0, 0, -10}, 0, false}, {"Players/Scout", {0, 0, -20}, 0, false}},
     nullptr},
    {"SecondariesEnabledButNoneListed",
     "LevelBadPlayers",
     {Scenes::LevelSelection, 2},
     {Warn("You have not specified any secondary players for Level->2")},
     {{"Players/Hunter", {53, 0, 3}, 0, true}, {"Players/Scout", {0, 0, -20}, 0, false}},
     "Players/Hunter"},
};

class GameControllerSpawning : public GameControllerTest, public ::testing::WithParamInterface<SpawnCase> {};

TEST_P(GameControllerSpawning, PlacesWhatIsValidAndReportsTheRest) {
    const SpawnCase& c = GetParam();
    PFK_GameController* controller = Load(c.Way, c.Scene);
    ASSERT_NE(controller, nullptr);
    EXPECT_THAT(Problems(), ElementsAreArray(c.Problems));
    for (const auto& p : c.Placements) {
        EXPECT_TRUE(At(Object(p.Path), p.Position, p.Yaw)) << p.Path;
        EXPECT_EQ(Shown(p.Path), p.Active) << p.Path;
    }
    // Without a main character neither set of controls may be usable, which is why both are
    // checked in the other branch.
    if (c.Main) {
        EXPECT_EQ(controller->MainPlayer.Get(), &Object(c.Main));
    } else {
        EXPECT_FALSE(controller->MainPlayer) << "no character was made the main one";
        for (const char* controls : {"UI/Controls/HunterControls", "UI/Controls/ScoutControls"}) {
            EXPECT_FLOAT_EQ(ControlsAt(controls).Alpha(), 0.0f) << controls;
            EXPECT_FALSE(ControlsAt(controls).Interactable) << controls;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(GameController, GameControllerSpawning, ::testing::ValuesIn(kSpawnCases),
                         CaseNameOf());

// Character numbers start at 1 and this scene has two, so 0 and 3 are the nearest invalid values
// on either side and -1 covers negatives. A rejected switch must leave the main player, its
// visibility and its controls as they were.
TEST_F(GameControllerTest, SwitchingToACharacterThatDoesNotExistChangesNothing) {
    PFK_GameController* controller = Load({Scenes::LevelSelection, 2});
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(controller->MainPlayer.Get(), &Object("Players/Scout"));
    for (int32_t index : {0, 3, -1}) {
        // Cleared on each pass, because the check after the switch expects exactly one entry, the
        // one carrying the current index.
        engine::Log::ClearHistory();
        controller->SwitchPlayer(index, true);
        EXPECT_THAT(Problems(),
                    ElementsAre(Err("Player at index-> " + std::to_string(index) + " does not exist !")));
        EXPECT_EQ(controller->MainPlayer.Get(), &Object("Players/Scout"));
        EXPECT_TRUE(Shown("Players/Scout"));
        EXPECT_FLOAT_EQ(ControlsAt("UI/Controls/ScoutControls").Alpha(), 1.0f);
    }
    // Character 2 is Scout, already the main one. A switch that turned the old character off after
    // turning the new one on would leave Scout hidden or his controls dead here.
    controller->SwitchPlayer(2, true);
    EXPECT_EQ(controller->MainPlayer.Get(), &Object("Players/Scout"))
        << "switching to the current one keeps it";
    EXPECT_TRUE(Shown("Players/Scout"));
    EXPECT_TRUE(ControlsAt("UI/Controls/ScoutControls").Interactable);
    EXPECT_FALSE(Shown("Players/Hunter"));
}

TEST_F(GameControllerTest, LevelModeSetsUpItemsObjectivesAndTheBriefing) {
    PFK_GameController* controller = Load({Scenes::LevelSelection, 2});
    ASSERT_NE(controller, nullptr);
    EXPECT_THAT(Problems(), IsEmpty());
    EXPECT_TRUE(At(Object("Levels/Forest/Axe"), {105, 1, 5}, 45));
    // Nothing is completed yet, so total and remaining agree at 3, and the manager must be given
    // the same number.
    EXPECT_EQ(controller->TotalObjectives, 3);
    EXPECT_EQ(controller->CompletedObjectives, 0);
    EXPECT_EQ(controller->RemainingObjectives, 3);
    EXPECT_EQ(Manager().Objectives, 3);
    EXPECT_EQ(controller->ObjectiveMarkerCount, 1);
    // Of the level's three markers just the first objective's is on, matching a marker count of 1
    // and the "Gather wood" line.
    EXPECT_TRUE(Shown("Levels/Forest/Markers/Woodpile"));
    EXPECT_FALSE(Shown("Levels/Forest/Markers/Firepit"));
    EXPECT_FALSE(Shown("Levels/Forest/Markers/Stove"));
    EXPECT_EQ(TextAt("UI/HUD/Objective").Value, "Gather wood");
    EXPECT_TRUE(Shown("UI/LevelBrief"));
    EXPECT_EQ(TextAt("UI/LevelBrief/Brief").Value, "Make it through the night in the forest");
    // The briefing ends the set-up by pausing, so this value replaces the default time scale
    // applied earlier in start-up. It is small but not zero.
    EXPECT_FLOAT_EQ(Time().TimeScale(), 0.01f) << "the kit settings' pause time scale";
    EXPECT_EQ(Manager().CurrentGameState, GameState::GamePaused);
}

// The countdown as set up: shown or not, its text, the time, and whether it ticks.
struct TimerCase {
    const char* Name;
    Entry Way;
    bool Shown;
    const char* Text;
    // In seconds: 120 gives 2 minutes and 0 seconds, shown as "02:00", and 16 gives "00:16".
    int32_t LevelTime;
    bool Ticking;
    friend void PrintTo(const TimerCase& c, std::ostream* os) { *os << c.Name; }
};

// With the timer disabled, level 1 still stores its 5 seconds, but the digits keep the scene's "-"
// and no tick is scheduled.
const TimerCase kTimerCases[] = {
    {"DisabledTimerHidesTheSlotButKeepsTheTime", {Scenes::LevelSelection, 1}, false, "-", 5, false},
    {"LevelTimerShowsMinutesAndSeconds", {Scenes::LevelSelection, 3}, true, "02:00", 120, true},
    {"SurvivalTimer", {Scenes::MainMenu, 1, GameMode::SurvivalMode}, true, "00:16", 16, true},
};

class GameControllerTimerSetUp : public GameControllerTest,
                                 public ::testing::WithParamInterface<TimerCase> {};

TEST_P(GameControllerTimerSetUp, ShowsTheCountdownAsConfigured) {
    const TimerCase& c = GetParam();
    PFK_GameController* controller = Load(c.Way);
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(Shown("UI/HUD/Timer"), c.Shown);
    EXPECT_EQ(TextAt("UI/HUD/Timer/Digits").Value, c.Text);
    EXPECT_EQ(controller->LevelTime, c.LevelTime);
    // The tick is a pending call found by name, so renaming it in the controller would break this
    // check. In the survival case it is already pending while the briefing has the game paused.
    EXPECT_EQ(controller->IsCallPending("GameTimer"), c.Ticking);
}

INSTANTIATE_TEST_SUITE_P(GameController, GameControllerTimerSetUp, ::testing::ValuesIn(kTimerCases),
                         CaseNameOf());

TEST_F(GameControllerTest, SurvivalModeReplacesTheLevels) {
    PFK_GameController* controller = Load({Scenes::MainMenu, 1, GameMode::SurvivalMode});
    ASSERT_NE(controller, nullptr);
    // The round's objective line names its goal and the time the round lasts.
    EXPECT_TRUE(Shown("UI/HUD/Objective"));
    // The same 16 seconds appear as "00:16" in the timer slot; this line writes the minutes
    // without padding.
    EXPECT_EQ(TextAt("UI/HUD/Objective").Value, "Stay alive (0:16 left)");
    EXPECT_FALSE(controller->EnableReason);
    EXPECT_EQ(controller->TotalObjectives, 1);
    EXPECT_EQ(controller->RemainingObjectives, 1);
    EXPECT_EQ(Manager().Objectives, 1);
    EXPECT_TRUE(At(Object("Players/Hunter"), {307, 0, 7}, 270)) << "the survival level's spawn point";
    EXPECT_TRUE(At(Object("Levels/Wilderness/Supplies"), {301, 0, 1}, 0));
    EXPECT_TRUE(Shown("UI/LevelBrief"));
    EXPECT_EQ(TextAt("UI/LevelBrief/Brief").Value, "Survive until dawn");
    EXPECT_FLOAT_EQ(Time().TimeScale(), 0.01f);
    EXPECT_EQ(Manager().CurrentGameState, GameState::GamePaused);

    // Survival removes all three ordinary levels, whereas level mode keeps the chosen one.
    Step(0.25);
    for (const char* level : {"Levels/Camp", "Levels/Forest", "Levels/Lake"}) {
        EXPECT_FALSE(Exists(level)) << level << " is destroyed";
    }
    EXPECT_TRUE(Shown("Levels/Wilderness"));

    // The briefing is closed before the loss so that the game is lost from play and not from the
    // paused state checked above.
    CloseBriefing();
    Manager().GameLoose(1);
    EXPECT_FALSE(Shown("UI/ReasonPanel")) << "survival losses show no reason";
    // The text still being "-" shows that no reason was written, not merely that the panel stayed
    // hidden.
    EXPECT_EQ(TextAt("UI/ReasonPanel/Reason").Value, "-");
    EXPECT_THAT(Problems(), IsEmpty());
}

TEST_F(GameControllerTest, MissingDesignerDataIsReportedAndTheRestIsSetUp) {
    PFK_GameController* controller = Load({Scenes::LevelSelection, 1}, "LevelMissingData");
    ASSERT_NE(controller, nullptr);
    // Each gap is reported once and in this order, and none stops the set-up: the level is shown
    // and both objectives are counted even though there are no players.
    EXPECT_THAT(Problems(),
                ElementsAre(Err("No Players have been assigned in the inspector !"),
                            Warn("Please write insctruction for Level->1 Objective->2 in the inspector !"),
                            Err("No Rewards have been defined in the inspector !")));
    EXPECT_TRUE(Shown("Levels/Cave"));
    EXPECT_FALSE(controller->MainPlayer);
    EXPECT_EQ(Manager().Objectives, 2);
    EXPECT_EQ(TextAt("UI/HUD/Objective").Value, "Light a torch");

    CloseBriefing();
    // Completing the first objective moves the line on to the second, the one named in the warning
    // above.
    Manager().ObjectiveComplete();
    EXPECT_EQ(TextAt("UI/HUD/Objective").Value, "") << "an empty instruction is still used";
}

TEST_F(GameControllerTest, NoLevelsStopsTheLevelSetUp) {
    PFK_GameController* controller = Load({Scenes::LevelSelection, 1}, "LevelNoLevels");
    ASSERT_NE(controller, nullptr);
    // Exactly one error: set-up stops at the missing levels, so no later step adds complaints of
    // its own.
    EXPECT_THAT(Problems(), ElementsAre(Err("You have not defined any levels in the editor!")));
    EXPECT_FALSE(controller->MainPlayer);
    EXPECT_TRUE(At(Object("Players/Hunter"), {0, 0, -10}, 0)) << "no character is placed";
    EXPECT_TRUE(At(Object("Players/Scout"), {0, 0, -20}, 0));
    EXPECT_EQ(TextAt("UI/HUD/Objective").Value, "-") << "no objective is started";
    EXPECT_FALSE(controller->IsCallPending("GameTimer"));
    // Two seconds of frames after the aborted set-up; the manager must still point to this
    // controller.
    Steps(8, 0.25);
    EXPECT_EQ(Manager().GC.Get(), controller);
}

// In either mode: nothing placed, destroyed or started, no level start reported.
TEST_F(GameControllerTest, ALevelBeyondTheListActivatesNothing) {
    EnableAds({}); // so a level start would reach analytics
    for (GameMode mode : {GameMode::LevelMode, GameMode::SurvivalMode}) {
        SCOPED_TRACE(mode == GameMode::LevelMode ? "level mode" : "survival mode");
        // Level 7 lies beyond the scene's three levels. Survival mode is rejected as well,
        // although it would play Wilderness and not a numbered level.
        PFK_GameController* controller = Load({Scenes::LevelSelection, 7, mode});
        ASSERT_NE(controller, nullptr);
        EXPECT_FALSE(controller->MainPlayer);
        for (const char* level : {"Levels/Camp", "Levels/Forest", "Levels/Lake", "Levels/Wilderness"}) {
            // Hidden but still present: destroying the unused levels must not happen when the
            // requested one is invalid.
            EXPECT_FALSE(Shown(level)) << level;
            EXPECT_NE(World().Find(level), nullptr) << level << " was destroyed";
        }
        EXPECT_EQ(TextAt("UI/HUD/Objective").Value, "-");
        EXPECT_FALSE(Shown("UI/LevelBrief"));
        EXPECT_FALSE(controller->IsCallPending("GameTimer")) << "no countdown";
        EXPECT_THAT(Asked(), Not(Contains(HasSubstr("LevelStartEvent"))));
        EXPECT_THAT(Analytics().Described(), Not(Contains("Start 7")));
        EXPECT_TRUE(
            LoggedExactly(engine::LogLevel::Error, "Level->7 has not been defined in the inspector !"));
        // Lets frames pass so that anything start-up had left to a later frame would show, then
        // checks that Scout is still inactive.
        Steps(8, 0.25);
        EXPECT_FALSE(Shown("Players/Scout"));
    }
}

} // namespace
