// The running level: objectives in order, the countdown, the end-of-level
// sequence on the simulated clock, rewards, unlocking and saving, and the
// hunger-boost offer.

#include "GameControllerFixture.h"

#include "kit/PFK_SaveSystem.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>

using namespace test;
using Tamberworks::Playframe::PFK_SaveSystem;
using Tamberworks::Playframe::Controllers::LevelData;
using Tamberworks::Playframe::Controllers::RewardData;
using Tamberworks::Playframe::Controllers::RewardInfo;
using Tamberworks::Playframe::Generic::CurrencyTypes;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

const glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
const glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// Formats the way the timer label does for values from zero up: each part is padded to two digits,
// so (0, 9) gives "00:09". For a negative part "%02d" counts the sign in the width and would give
// "-1", so the test of negative remainders spells out its texts instead.
std::string TwoDigits(int minutes, int seconds) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
    return text;
}

// ---------------------------------------------------------------- objectives

TEST_F(GameControllerTest, ObjectivesRunInOrderWithMarkersInstructionsAndActions) {
    // The recorder has to exist before the load, because the level's set-up runs during it. The
    // reference is read after the scene change, so the object must outlive the load.
    RecordingSFXController& audio = AddAudio();
    PFK_GameController* controller = Load({Scenes::LevelSelection, 2});
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(Shown("UI/LevelBrief")) << "the briefing opens with the first objective";
    CloseBriefing();
    Step(0.25);

    // Each report goes through the manager, as gameplay would send it. The controller must then
    // run the finished objective's action, move the marker and instruction on, and update its
    // counters, all without a frame in between.
    Manager().ObjectiveComplete();
    EXPECT_FALSE(Object("Levels/Forest/Props/Woodpile").IsSwitchedOn()) << "objective 0's action ran";
    EXPECT_TRUE(Object("Levels/Forest/Props/Kindling").IsSwitchedOn());
    EXPECT_FALSE(Shown("Levels/Forest/Markers/Woodpile"));
    EXPECT_TRUE(Shown("Levels/Forest/Markers/Firepit"));
    EXPECT_FALSE(Shown("Levels/Forest/Markers/Stove"));
    EXPECT_EQ(TextAt("UI/HUD/Objective").Value, "Build a fire");
    // The marker count runs one ahead of the completed objectives while some are left: 2 against 1
    // here. It stops at the number of objectives, so both read 3 after the last report.
    EXPECT_EQ(controller->ObjectiveMarkerCount, 2);
    EXPECT_EQ(controller->CompletedObjectives, 1);
    EXPECT_EQ(controller->RemainingObjectives, 2);
    EXPECT_FALSE(Shown("UI/LevelBrief")) << "no briefing after the first objective";
    EXPECT_EQ(Manager().CurrentGameState, GameState::GameResumed);
    EXPECT_FLOAT_EQ(Time().TimeScale(), 1.0f);

    Manager().ObjectiveComplete();
    EXPECT_FALSE(Object("Levels/Forest/Props/Kindling").IsSwitchedOn());
    EXPECT_TRUE(Object("Levels/Forest/Props/RawMeat").IsSwitchedOn());
    EXPECT_FALSE(Shown("Levels/Forest/Markers/Firepit"));
    EXPECT_TRUE(Shown("Levels/Forest/Markers/Stove"));
    EXPECT_EQ(TextAt("UI/HUD/Objective").Value, "Cook a meal");
    EXPECT_EQ(controller->CompletedObjectives, 2);
    EXPECT_EQ(controller->RemainingObjectives, 1);
    // Nothing is paid and no sound is played for the objectives before the last one. Checking this
    // here shows that the 15 coins and the LevelComplete effect below come from the third report
    // alone.
    EXPECT_EQ(SaveData::Instance->Coins, 0);
    EXPECT_THAT(audio.EffectsPlayed, IsEmpty());

    Manager().ObjectiveComplete();
    EXPECT_FALSE(Object("Levels/Forest/Props/RawMeat").IsSwitchedOn());
    EXPECT_FALSE(Shown("Levels/Forest/Markers/Stove"));
    EXPECT_EQ(TextAt("UI/HUD/Objective").Value, "Cook a meal") << "the last instruction stays";
    EXPECT_EQ(controller->ObjectiveMarkerCount, 3);
    EXPECT_EQ(controller->CompletedObjectives, 3);
    EXPECT_EQ(controller->RemainingObjectives, 0);
    EXPECT_FALSE(Shown("UI/LevelBrief"));
    EXPECT_EQ(SaveData::Instance->Coins, 15) << "the rewards are paid with the last objective";
    EXPECT_EQ(TextAt("UI/RewardsPanel/FirstReward").Value, "15");
    EXPECT_TRUE(LoggedExactly(engine::LogLevel::Info, "Reward # 0-> 15 Coins"));
    EXPECT_THAT(audio.EffectsPlayed, ElementsAre(SoundType::LevelComplete));
    EXPECT_FALSE(audio.MusicLoop.has_value());
    EXPECT_THAT(Problems(), IsEmpty());

    // Reports after the win (a script reporting twice, a late loss) change nothing.
    Manager().ObjectiveComplete();
    // A loss after the win must be turned away before it touches the state, the sounds or the
    // screens. It may only log its warning, which is looked up below together with the one for the
    // extra objective report.
    Manager().GameLoose(0);
    EXPECT_EQ(SaveData::Instance->Coins, 15) << "one win pays once";
    EXPECT_THAT(audio.EffectsPlayed, ElementsAre(SoundType::LevelComplete));
    EXPECT_NE(Manager().CurrentGameState, GameState::GameLoose);
    EXPECT_TRUE(LoggedExactly(engine::LogLevel::Warning,
                              "Level status is being checked after the level has ended !"));
    EXPECT_TRUE(LoggedExactly(engine::LogLevel::Warning,
                              "Game loose is being called after the level has been won !"));

    // The win was reported at 0.25 s and its screen comes 2 s later, so 2.0 is the last frame
    // without it and 2.25 the first with it.
    RunUntil(2.0);
    EXPECT_FALSE(Shown("UI/LevelComplete"));
    RunUntil(2.25);
    EXPECT_TRUE(Shown("UI/LevelComplete")) << "the win sequence was started";
    // RunUntil would be slow here, since game time crawls once the sequence sets the pause scale,
    // so frames are counted instead. A loss sequence begun by the late report would show its
    // screen 3 s after it, at 3.25 s, which is before the pause and within these frames.
    Steps(40, 0.25); // the whole sequence, which ends at the pause time scale
    EXPECT_FALSE(Shown("UI/LevelFailed")) << "no second end-of-level sequence";
}

// A loss runs the current objective's action and counts it as completed, but it doesn't advance to
// the next one: the marker and the instruction stay with objective 0. Code that reads
// CompletedObjectives after a loss has to allow for the extra one.
TEST_F(GameControllerTest, ALossReportAlsoCompletesTheCurrentObjective) {
    PFK_GameController* controller = Load({Scenes::LevelSelection, 2});
    ASSERT_NE(controller, nullptr);
    CloseBriefing();
    Manager().GameLoose(0);
    EXPECT_FALSE(Object("Levels/Forest/Props/Woodpile").IsSwitchedOn());
    EXPECT_EQ(controller->CompletedObjectives, 1);
    EXPECT_TRUE(Shown("Levels/Forest/Markers/Woodpile")) << "a loss moves no marker";
    EXPECT_EQ(TextAt("UI/HUD/Objective").Value, "Gather wood");
}

// ----------------------------------------------------------------- countdown

TEST_F(GameControllerTest, SixteenSecondSurvivalCountdown) {
    RecordingSFXController& audio = AddAudio();
    PFK_GameController* controller = Load({Scenes::MainMenu, 1, GameMode::SurvivalMode});
    ASSERT_NE(controller, nullptr);
    CloseBriefing();
    engine::TextLabel& timer = TextAt("UI/HUD/Timer/Digits");
    ASSERT_EQ(timer.Value, "00:16");
    ASSERT_EQ(timer.Color, kWhite);

    Step(0.25);
    // Later checkpoints are offsets from this reading, so they follow the tick's own phase. The
    // first tick has already run by now, and tick n falls at first + n.
    const double first = Time().GameTime(); // the first tick comes with the first frame
    EXPECT_EQ(controller->LevelTime, 15);
    EXPECT_EQ(timer.Value, "00:15");
    // Red begins at 15 seconds left, in the same tick as the first countdown sound. The label was
    // still white at 16.
    EXPECT_EQ(timer.Color, kRed);
    EXPECT_EQ(CountOf(audio.EffectsPlayed, SoundType::CountDown), 1u);

    // Each round checks both sides of one tick. For second 1 the time is 15 a frame before the
    // tick and 14 on it; for second 14 it goes from 2 to 1. The sound count is one ahead of the
    // loop because the tick at 15 already played one, which makes 15 by the end.
    for (int second = 1; second <= 14; ++second) {
        RunUntil(first + second - 0.25);
        EXPECT_EQ(controller->LevelTime, 16 - second) << "just before tick " << second;
        RunUntil(first + second);
        EXPECT_EQ(controller->LevelTime, 15 - second) << "tick " << second;
        EXPECT_EQ(timer.Value, TwoDigits(0, 15 - second));
        EXPECT_EQ(CountOf(audio.EffectsPlayed, SoundType::CountDown), 1u + second) << "tick " << second;
    }
    // This is the last frame before the final tick. The objective must still be open, so that its
    // completion can only come from the time reaching zero.
    RunUntil(first + 14.75);
    EXPECT_EQ(Manager().Objectives, 1);
    EXPECT_EQ(controller->CompletedObjectives, 0);

    RunUntil(first + 15);
    EXPECT_EQ(controller->LevelTime, 0);
    EXPECT_EQ(timer.Value, "00:00");
    EXPECT_EQ(Manager().Objectives, 0) << "surviving the countdown completes the objective";
    EXPECT_EQ(controller->CompletedObjectives, 1);
    // One sound belongs to each value from 15 down to 1. The tick that reaches zero plays the win
    // effect instead, which is why that is the last entry.
    EXPECT_EQ(CountOf(audio.EffectsPlayed, SoundType::CountDown), 15u) << "no sound at 00:00";
    EXPECT_EQ(audio.EffectsPlayed.back(), SoundType::LevelComplete);
    EXPECT_FALSE(controller->IsCallPending("GameTimer")) << "the end-of-level sequence cancels the tick";
    // With 0 of 16 seconds left the time share is 0 %, so the survival level pays what its rewards
    // give for that share. Winning by the countdown can't earn a bracket that needs time to be
    // left.
    EXPECT_EQ(SaveData::Instance->Coins, 40) << "won by the countdown: 0 % of the time left";
}

TEST_F(GameControllerTest, ANegativeRemainderShowsTwoDigitsAfterItsSign) {
    PFK_GameController* controller = Load({Scenes::LevelSelection, 3});
    ASSERT_NE(controller, nullptr);
    // The state is set directly because a tick doesn't count while the game is paused. No frame is
    // run in this test, so the clock and the briefing panel can stay as they are.
    Manager().CurrentGameState = GameState::GameResumed;
    const struct {
        int32_t Time;
        const char* Shown;
    } cases[] = {{-1, "00:-01"}, {-61, "-01:-01"}, {-600, "-10:00"}};
    // Minutes and seconds are split by division that truncates toward zero, so each part carries
    // its own sign: -61 is -1 minute and -1 second. A zero part shows no sign, as in "00:-01" for
    // -1 and "-10:00" for -600.
    for (const auto& c : cases) {
        controller->LevelTime = c.Time; // below zero: the tick leaves it and shows it
        controller->GameTimer();
        EXPECT_EQ(TextAt("UI/HUD/Timer/Digits").Value, c.Shown) << c.Time;
    }
}

TEST_F(GameControllerTest, LevelCountdownHoldsWhilePausedAndLosesAtZero) {
    // This must come before the load, because the briefing opens during the load and applies the
    // pause scale then. At the usual 0.01 a tick would need a hundred times as many frames, and
    // the checkpoints below would be out of practical reach.
    PFKSettings::Instance().PauseTimeScale = 1.0f; // the briefing pauses the state, not the clock
    RecordingSFXController& audio = AddAudio();
    PFK_GameController* controller = Load({Scenes::LevelSelection, 3});
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(Manager().CurrentGameState, GameState::GamePaused) << "the briefing is open";
    engine::TextLabel& timer = TextAt("UI/HUD/Timer/Digits");
    // The tick is already scheduled while the game is paused. Pausing makes the ticks do nothing;
    // it doesn't remove them, so the rhythm is kept when play resumes.
    ASSERT_TRUE(controller->IsCallPending("GameTimer"));

    Step(0.25);
    const double first = Time().GameTime(); // ticks come at first + n
    // The ticks at first + 0, 1, 2, 3 and 4 all fall in the paused state, which gives the five
    // that don't count.
    RunUntil(first + 4);
    EXPECT_EQ(controller->LevelTime, 120) << "five ticks while the briefing is open do not count";
    EXPECT_EQ(timer.Value, "02:00");

    Manager().CurrentGameState = GameState::GameResumed;
    RunUntil(first + 4.75);
    EXPECT_EQ(controller->LevelTime, 120);
    // The first tick that counts is the one at first + 5. From here on the time left at first + n
    // is 124 - n: 119 now, 16 at 108, 15 at 109, 1 at 123 and 0 at 124.
    RunUntil(first + 5);
    EXPECT_EQ(controller->LevelTime, 119);
    EXPECT_EQ(timer.Value, "01:59");

    RunUntil(first + 108);
    EXPECT_EQ(controller->LevelTime, 16);
    EXPECT_EQ(timer.Value, "00:16");
    EXPECT_EQ(timer.Color, kWhite);
    // The pair of checkpoints at 16 and 15 pins the limit from both sides. At 16 the label is
    // white and no sound has been played; one tick later both change.
    EXPECT_EQ(CountOf(audio.EffectsPlayed, SoundType::CountDown), 0u);
    RunUntil(first + 109);
    EXPECT_EQ(controller->LevelTime, 15);
    EXPECT_EQ(timer.Color, kRed);
    EXPECT_EQ(CountOf(audio.EffectsPlayed, SoundType::CountDown), 1u);

    RunUntil(first + 123);
    EXPECT_EQ(controller->LevelTime, 1);
    EXPECT_EQ(Manager().CurrentGameState, GameState::GameResumed);
    RunUntil(first + 123.75);
    EXPECT_EQ(controller->LevelTime, 1);
    // In level mode reaching zero is a loss, where the same tick in survival mode completes the
    // objective. The loss sequence must also cancel the tick, or the time would go on below zero.
    RunUntil(first + 124);
    EXPECT_EQ(controller->LevelTime, 0);
    EXPECT_EQ(timer.Value, "00:00");
    EXPECT_EQ(Manager().CurrentGameState, GameState::GameLoose) << "running out of time loses";
    EXPECT_TRUE(Shown("UI/ReasonPanel"));
    EXPECT_EQ(TextAt("UI/ReasonPanel/Reason").Value, "Time ran out") << "with the time's own reason";
    EXPECT_EQ(CountOf(audio.EffectsPlayed, SoundType::CountDown), 15u);
    EXPECT_EQ(audio.EffectsPlayed.back(), SoundType::LevelFailed);
    EXPECT_FALSE(controller->IsCallPending("GameTimer"));
}

// ---------------------------------------------------------- end of the level

const std::vector<std::string> kEndScreens = {"UI/LevelComplete", "UI/LevelFailed", "UI/GameComplete",
                                              "UI/RewardsPanel", "UI/ReasonPanel"};

// What the screen and the ads gate show at one game second.
struct Moment {
    // Game seconds. The moments of a case must ascend, since the clock only moves forward, and be
    // multiples of 0.25, since RunUntil expects to land exactly on a frame.
    double At;
    std::set<std::string> Shown;       // among kEndScreens
    // The list is cumulative and in order, so a later moment repeats the requests of the earlier
    // ones and adds its own.
    std::vector<std::string> Requests; // asked of the wrapper since the report
    bool Paused;                       // time scale at the pause value
};

// One way to end a level, with the timeline expected after it. The test body is the same for wins
// and losses, so a new outcome needs only a new row.
struct OutcomeCase {
    const char* Name;
    Entry Way;
    // When this equals the level being won, there is no next level to play and the GameComplete
    // screen takes the place of LevelComplete. The other level-mode rows use 10 to keep clear of
    // that.
    int32_t PlayableLevels;
    int32_t LossReason; // -1: a win
    std::vector<PlacementNames> Placements;
    SoundType Effect;
    std::vector<Moment> Moments; // the report is made at 0.25 s
    friend void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.Name; }
};

// The text must match the word Asked() uses for this request, since the test compares and searches
// for it. It must also stay above the table, because globals in one file are initialised from top
// to bottom and the rows copy it.
const std::string kInterstitial = "ShowInterstitial";
// Times count from the report at 0.25 s. A level win shows its screen after 2 s (2.25), the ad 1 s
// later (3.25) and the pause 0.5 s after that (3.75). A level loss waits 3 s first: 3.25, 4.25,
// 4.75. Survival has one more step of 1 s before the pause, with the rewards panel and a second
// request, so its loss pauses at 5.75 and its win at 4.75. Many moments come in pairs, one frame
// before a change and on it, so that a shift by one frame fails.
const OutcomeCase kOutcomeCases[] = {
    {"WinInLevelMode",
     {Scenes::LevelSelection, 1},
     10,
     -1,
     {PlacementNames::LevelComplete},
     SoundType::LevelComplete,
     {{0.25, {}, {}, false},
      {2.0, {}, {}, false},
      {2.25, {"UI/LevelComplete"}, {"LevelWinEvent 1"}, false},
      {3.0, {"UI/LevelComplete"}, {"LevelWinEvent 1"}, false},
      {3.25, {"UI/LevelComplete"}, {"LevelWinEvent 1", kInterstitial}, false},
      {3.5, {"UI/LevelComplete"}, {"LevelWinEvent 1", kInterstitial}, false},
      {3.75, {"UI/LevelComplete"}, {"LevelWinEvent 1", kInterstitial}, true}}},
    {"WinOfTheLastPlayableLevel",
     {Scenes::LevelSelection, 1},
     1,
     -1,
     {PlacementNames::LevelComplete},
     SoundType::LevelComplete,
     {{2.0, {}, {}, false},
      {2.25, {"UI/GameComplete"}, {"LevelWinEvent 1"}, false},
      {3.25, {"UI/GameComplete"}, {"LevelWinEvent 1", kInterstitial}, false},
      {3.75, {"UI/GameComplete"}, {"LevelWinEvent 1", kInterstitial}, true}}},
    {"WinWithRewards",
     {Scenes::LevelSelection, 3},
     10,
     -1,
     {PlacementNames::LevelComplete},
     SoundType::LevelComplete,
     {{2.25, {"UI/LevelComplete"}, {"LevelWinEvent 3"}, false},
      {3.0, {"UI/LevelComplete"}, {"LevelWinEvent 3"}, false},
      {3.25, {"UI/LevelComplete", "UI/RewardsPanel"}, {"LevelWinEvent 3", kInterstitial}, false},
      {3.75, {"UI/LevelComplete", "UI/RewardsPanel"}, {"LevelWinEvent 3", kInterstitial}, true}}},
    {"LossWithReasonInLevelMode",
     {Scenes::LevelSelection, 2},
     10,
     1,
     {PlacementNames::LevelFailed},
     SoundType::LevelFailed,
     {{0.25, {"UI/ReasonPanel"}, {}, false},
      {3.0, {"UI/ReasonPanel"}, {}, false},
      {3.25, {"UI/ReasonPanel", "UI/LevelFailed"}, {"LevelFailedEvent 2"}, false},
      {4.0, {"UI/ReasonPanel", "UI/LevelFailed"}, {"LevelFailedEvent 2"}, false},
      {4.25, {"UI/ReasonPanel", "UI/LevelFailed"}, {"LevelFailedEvent 2", kInterstitial}, false},
      {4.5, {"UI/ReasonPanel", "UI/LevelFailed"}, {"LevelFailedEvent 2", kInterstitial}, false},
      {4.75, {"UI/ReasonPanel", "UI/LevelFailed"}, {"LevelFailedEvent 2", kInterstitial}, true}}},
    {"LossInSurvivalMode",
     {Scenes::MainMenu, 1, GameMode::SurvivalMode},
     10,
     1,
     {PlacementNames::LevelFailed, PlacementNames::LevelComplete},
     SoundType::LevelFailed,
     {{0.25, {}, {}, false},
      {3.0, {}, {}, false},
      {3.25, {"UI/LevelFailed"}, {"LevelFailedEvent 1"}, false},
      {4.0, {"UI/LevelFailed"}, {"LevelFailedEvent 1"}, false},
      {4.25, {"UI/LevelFailed", "UI/LevelComplete"}, {"LevelFailedEvent 1", kInterstitial}, false},
      {5.0, {"UI/LevelFailed", "UI/LevelComplete"}, {"LevelFailedEvent 1", kInterstitial}, false},
      {5.25,
       {"UI/LevelFailed", "UI/LevelComplete", "UI/RewardsPanel"},
       {"LevelFailedEvent 1", kInterstitial, kInterstitial},
       false},
      {5.5,
       {"UI/LevelFailed", "UI/LevelComplete", "UI/RewardsPanel"},
       {"LevelFailedEvent 1", kInterstitial, kInterstitial},
       false},
      {5.75,
       {"UI/LevelFailed", "UI/LevelComplete", "UI/RewardsPanel"},
       {"LevelFailedEvent 1", kInterstitial, kInterstitial},
       true}}},
    {"WinInSurvivalModeShowsLevelComplete",
     {Scenes::MainMenu, 1, GameMode::SurvivalMode},
     1,
     -1,
     {PlacementNames::LevelComplete},
     SoundType::LevelComplete,
     {{2.0, {}, {}, false},
      {2.25, {"UI/GameComplete"}, {"LevelWinEvent 1"}, false},
      {3.25, {"UI/LevelComplete"}, {"LevelWinEvent 1", kInterstitial}, false},
      {4.0, {"UI/LevelComplete"}, {"LevelWinEvent 1", kInterstitial}, false},
      {4.25,
       {"UI/LevelComplete", "UI/RewardsPanel"},
       {"LevelWinEvent 1", kInterstitial, kInterstitial},
       false},
      {4.75,
       {"UI/LevelComplete", "UI/RewardsPanel"},
       {"LevelWinEvent 1", kInterstitial, kInterstitial},
       true}}},
};

// Joins the fixture's helpers with the case parameter; it needs no state of its own.
class GameControllerOutcome : public GameControllerTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(GameControllerOutcome, SequenceShowsScreensAndAdsAtItsSeconds) {
    const OutcomeCase& c = GetParam();
    RecordingSFXController& audio = AddAudio();
    // The ads are made ready before the load. The frame this runs is zero seconds long, so it
    // doesn't shift the timeline that the moments are measured on.
    EnableAds(c.Placements);
    PFKSettings::Instance().PlayableLevels = c.PlayableLevels;
    PFK_GameController* controller = Load(c.Way);
    ASSERT_NE(controller, nullptr);
    CloseBriefing();
    // This single frame brings the clock to 0.25 s, the time of the report that all the tables
    // assume.
    Step(0.25);
    // Taken after the load, so that level or scene events logged on the way in don't appear among
    // the requests of the ending.
    const size_t before = LogMark();

    if (c.LossReason < 0) {
        // Reports until no objective is left, so one call wins a level whatever its number of
        // objectives, including a level without any.
        CompleteEveryObjective();
    } else {
        Manager().GameLoose(c.LossReason);
    }
    // Has to be fatal, because the next line calls back(), which is undefined on an empty vector.
    ASSERT_FALSE(audio.EffectsPlayed.empty());
    EXPECT_EQ(audio.EffectsPlayed.back(), c.Effect);
    EXPECT_FALSE(audio.MusicLoop.has_value()) << "the music stops";

    for (const Moment& m : c.Moments) {
        // For a moment at 0.25 the clock is already there and no frame runs, so the check sees
        // what the report itself did.
        RunUntil(m.At);
        std::set<std::string> shown;
        for (const auto& screen : kEndScreens) {
            if (Shown(screen)) shown.insert(screen);
        }
        // Whole sets are compared, so a screen that should have closed fails the check as much as
        // one that is missing. The survival win depends on this: GameComplete must be gone when
        // LevelComplete appears.
        EXPECT_EQ(shown, m.Shown) << "at " << m.At << " s";
        EXPECT_THAT(Asked(before), ElementsAreArray(m.Requests)) << "at " << m.At << " s";
        const bool asked = std::find(m.Requests.begin(), m.Requests.end(), kInterstitial) != m.Requests.end();
        // The interstitial is never closed in this test, so the network's history stays at one
        // entry even in the survival rows with two requests.
        EXPECT_EQ(Network().History().size(), asked ? 1u : 0u)
            << "at " << m.At << " s: the first request shows a test interstitial, a second one while it is "
            << "up shows nothing";
        // The pause scale is always in a case's last moment. After it each 0.25 s frame moves the
        // game clock by only 0.0025 s, so further moments would take a hundred times the frames.
        EXPECT_FLOAT_EQ(Time().TimeScale(), m.Paused ? 0.01f : 1.0f) << "at " << m.At << " s";
    }
}

INSTANTIATE_TEST_SUITE_P(GameController, GameControllerOutcome, ::testing::ValuesIn(kOutcomeCases),
                         CaseNameOf());

// A loss reason by its index. Valid indices run from 0 to one below the number of reasons, and the
// table covers all of those and the first value beyond each end.
struct ReasonCase {
    const char* Name;
    int32_t Index;
    const char* Text; // nullptr: no panel, the error instead
    friend void PrintTo(const ReasonCase& c, std::ostream* os) { *os << c.Name; }
};

const ReasonCase kReasonCases[] = {
    {"First", 0, "You starved"},
    {"Second", 1, "You froze"},
    {"Third", 2, "Time ran out"},
    {"PastTheEnd", 3, nullptr},
    {"Negative", -1, nullptr},
};

class GameControllerReason : public GameControllerTest, public ::testing::WithParamInterface<ReasonCase> {};

TEST_P(GameControllerReason, ALossShowsItsReasonAtOnce) {
    const ReasonCase& c = GetParam();
    PFK_GameController* controller = Load({Scenes::LevelSelection, 2});
    ASSERT_NE(controller, nullptr);
    // The table depends on exactly three reasons: with a fourth, index 3 would be valid and
    // "PastTheEnd" would no longer test the edge.
    ASSERT_EQ(controller->Reasons.size(), 3u);
    // Each reason gets an icon object of its own, so the comparison below can tell which reason's
    // icon was shown. They are set before the loss, which reads them when it is reported.
    for (size_t i = 0; i < controller->Reasons.size(); ++i) {
        engine::Texture icon;
        icon.ResourcePath = "Icons/Reason" + std::to_string(i);
        controller->Reasons[i].Icon = std::make_shared<const engine::Texture>(std::move(icon));
    }
    CloseBriefing();
    // Problems() reads the whole history by default, so earlier lines are dropped to leave only
    // what the loss logs.
    engine::Log::ClearHistory();
    Manager().GameLoose(c.Index);

    auto* icon = Object("UI/ReasonPanel/Icon").Get<engine::Image>();
    ASSERT_NE(icon, nullptr);
    if (c.Text) {
        EXPECT_TRUE(Shown("UI/ReasonPanel"));
        EXPECT_EQ(TextAt("UI/ReasonPanel/Reason").Value, c.Text);
        // The cast can't wrap here: Text is set only for the indices 0 to 2, and the negative case
        // takes the other branch.
        EXPECT_EQ(icon->Sprite, controller->Reasons[static_cast<size_t>(c.Index)].Icon);
        EXPECT_THAT(Problems(), IsEmpty());
    } else {
        // A bad index must be refused before anything is written, so the panel stays closed and
        // neither its text nor its icon is filled in. The error is the only problem logged.
        EXPECT_FALSE(Shown("UI/ReasonPanel"));
        EXPECT_EQ(TextAt("UI/ReasonPanel/Reason").Value, "-");
        EXPECT_EQ(icon->Sprite, nullptr);
        EXPECT_THAT(Problems(), ElementsAre(Err("Game over reason for index " + std::to_string(c.Index) +
                                                " does not exist !")));
    }
}

INSTANTIATE_TEST_SUITE_P(GameController, GameControllerReason, ::testing::ValuesIn(kReasonCases),
                         CaseNameOf());

// ------------------------------------------------------- unlocking and saving

struct ProgressCase {
    const char* Name;
    int32_t Level;
    // The highest unlocked level in the save before play. A win raises it to Level + 1 if that is
    // higher and otherwise leaves it.
    int32_t UnlockedBefore;
    bool Win;
    int32_t UnlockedAfter;
    // The balance after the level, counted from a fresh save with no coins. Winning level 2 pays
    // 15 and winning level 1 pays nothing.
    int32_t Coins;
    friend void PrintTo(const ProgressCase& c, std::ostream* os) { *os << c.Name; }
};

// The expected value after a win is the larger of UnlockedBefore and Level + 1: level 2 with 2
// unlocked gives 3, level 1 with 3 unlocked stays at 3, and level 1 over a saved 0 gives 2. A loss
// changes neither the level nor the coins.
const ProgressCase kProgressCases[] = {
    {"WinningTheHighestUnlockedLevelUnlocksTheNext", 2, 2, true, 3, 15},
    {"WinningAnEarlierLevelStillSaves", 1, 2, true, 2, 0},
    {"WinningBelowTheHighestNeverLowersIt", 1, 3, true, 3, 0},
    {"ALossSavesNothing", 2, 2, false, 2, 0},
    // A forged save below level 1 counts as level 1 unlocked.
    {"WinningLevelOneOverASavedLevelOfZeroUnlocksLevelTwo", 1, 0, true, 2, 0},
};

class GameControllerProgress : public GameControllerTest,
                               public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(GameControllerProgress, WinUnlocksAndSavesAtOnce) {
    const ProgressCase& c = GetParam();
    // A new save object keeps progress from anywhere else out of the case. It is in place before
    // the load, so the level is set up with this unlocked level.
    SaveData::Instance = std::make_shared<SaveData>();
    SaveData::Instance->Level = c.UnlockedBefore;
    PFK_GameController* controller = Load({Scenes::LevelSelection, c.Level});
    ASSERT_NE(controller, nullptr);
    CloseBriefing();
    Step(0.25);
    // The file is deleted after the load and just before the ending, so a file found later can
    // only have been written by the win.
    PFK_SaveSystem::DeleteProgress();
    ASSERT_FALSE(std::filesystem::exists(PFK_SaveSystem::GetSavePath()));

    if (c.Win) {
        CompleteEveryObjective();
    } else {
        Manager().GameLoose(0);
    }
    EXPECT_EQ(SaveData::Instance->Level, c.UnlockedAfter);
    EXPECT_EQ(SaveData::Instance->Coins, c.Coins);
    if (!c.Win) {
        // The loss is reported at 0.25 s and its sequence pauses 4.5 s later. Running to that
        // point shows that no later step of it saves either.
        RunUntil(4.75); // the whole loss sequence
        EXPECT_FALSE(std::filesystem::exists(PFK_SaveSystem::GetSavePath()));
        EXPECT_EQ(SaveData::Instance->Level, c.UnlockedAfter);
        return;
    }
    ASSERT_TRUE(std::filesystem::exists(PFK_SaveSystem::GetSavePath()))
        << "saved with the win, before any wait";

    // The object in memory is replaced first. Otherwise the checks would pass on the values left
    // over from the win, even if the file held something else.
    SaveData::Instance = std::make_shared<SaveData>();
    PFK_SaveSystem::LoadProgress();
    EXPECT_EQ(SaveData::Instance->Level, c.UnlockedAfter) << "as read back from the file";
    EXPECT_EQ(SaveData::Instance->Coins, c.Coins) << "the coins paid are in the file";
    // A file the game has just written must be accepted by its own loader without the tamper
    // warning.
    EXPECT_FALSE(engine::Log::Contains(PFK_SaveSystem::TamperWarning));
}

INSTANTIATE_TEST_SUITE_P(GameController, GameControllerProgress, ::testing::ValuesIn(kProgressCases),
                         CaseNameOf());

// ------------------------------------------------------------------- rewards

RewardData Reward(CurrencyTypes type, std::vector<RewardInfo> brackets) {
    RewardData data;
    data.RewardType = type;
    data.RewardConditions = std::move(brackets);
    return data;
}
// Both ends belong to the bracket: (100, 100) matches exactly 100 % and (0, 0) exactly 0 %. The
// bounds are percentages of the level's time that is left, not seconds.
RewardInfo Bracket(float from, float to, int32_t amount) {
    RewardInfo info;
    info.MinMaxTime = {from, to};
    info.RewardAmount = amount;
    return info;
}

struct RewardCase {
    const char* Name;
    GameMode Mode;
    int32_t Minutes;
    int32_t Seconds;
    // Seconds left when the rewards are computed. It may exceed Minutes and Seconds together, as
    // when time was added.
    int32_t LevelTime;
    int32_t RewardBefore; // the amount kept from an earlier computation
    std::vector<RewardData> Rewards;
    // Not checked when Rewards is empty, since that case ends in the error.
    float Percent;
    // A "-" stands for a slot that no reward has written to.
    std::vector<std::string> Texts; // both reward slots afterwards
    // The sum added to the balance by all coin rewards together, which can differ from the shown
    // texts: two rewards of 30 pay 60, and a reward of type Other pays nothing.
    int32_t CoinsPaid;
    // The complete log of the call, in order and with information lines, so an unexpected extra
    // line fails the case.
    std::vector<LogEntry> Logged;
    friend void PrintTo(const RewardCase& c, std::ostream* os) { *os << c.Name; }
};

const std::vector<RewardInfo> kTwoBrackets = {Bracket(0, 0, 10), Bracket(100, 100, 30)};
// All three brackets contain 100, two contain 70 and one contains 25. Since the last match
// decides, these give 50, 20 and 5. Their order matters: with the wide bracket last, every share
// would pay 5.
const std::vector<RewardInfo> kOverlapping = {Bracket(0, 100, 5), Bracket(50, 100, 20), Bracket(90, 100, 50)};
LogEntry Paid(const char* text) {
    return {engine::LogLevel::Info, text};
}

// The share is the time left over the level's full time, capped at 100: 30 of 120 s is 25 %, 150
// of 120 s counts as 100 %, and a level of zero length gives 0 % instead of a division by zero.
// The amount is kept between rewards and between calls, so one without a matching bracket pays the
// last amount again, as the rows with 42 and with two times 30 show.
const RewardCase kRewardCases[] = {
    {"TimeThatNeverRanIsOneHundredPercent",
     GameMode::LevelMode,
     2,
     0,
     120,
     0,
     {Reward(CurrencyTypes::Coins, kTwoBrackets)},
     100,
     {"30", "-"},
     30,
     {Paid("Reward # 0-> 30 Coins")}},
    {"OneSecondCountedIsJustUnderAHundredPercent",
     GameMode::LevelMode,
     2,
     0,
     119,
     0,
     {Reward(CurrencyTypes::Coins, kOverlapping)},
     100.0f * 119.0f / 120.0f,
     {"50", "-"},
     50,
     {Paid("Reward # 0-> 50 Coins")}},
    {"SevenOfTenSecondsIsSeventyPercent",
     GameMode::LevelMode,
     0,
     10,
     7,
     0,
     {Reward(CurrencyTypes::Coins, kOverlapping)},
     70,
     {"20", "-"},
     20,
     {Paid("Reward # 0-> 20 Coins")}},
    {"ALevelWithoutTimeIsZeroPercent",
     GameMode::LevelMode,
     0,
     0,
     0,
     0,
     {Reward(CurrencyTypes::Coins, kTwoBrackets)},
     0,
     {"10", "-"},
     10,
     {Paid("Reward # 0-> 10 Coins")}},
    {"AddedTimeStillCountsAsOneHundred",
     GameMode::LevelMode,
     2,
     0,
     150,
     0,
     {Reward(CurrencyTypes::Coins, kTwoBrackets)},
     100,
     {"30", "-"},
     30,
     {Paid("Reward # 0-> 30 Coins")}},
    {"TheLastMatchingBracketDecides",
     GameMode::LevelMode,
     2,
     0,
     120,
     0,
     {Reward(CurrencyTypes::Coins, kOverlapping)},
     100,
     {"50", "-"},
     50,
     {Paid("Reward # 0-> 50 Coins")}},
    {"OnlyTheWideBracketMatchesAQuarter",
     GameMode::LevelMode,
     2,
     0,
     30,
     0,
     {Reward(CurrencyTypes::Coins, kOverlapping)},
     25,
     {"5", "-"},
     5,
     {Paid("Reward # 0-> 5 Coins")}},
    {"NoMatchKeepsThePreviousAmount",
     GameMode::LevelMode,
     2,
     0,
     120,
     42,
     {Reward(CurrencyTypes::Coins, {Bracket(50, 60, 99)})},
     100,
     {"42", "-"},
     42,
     {Paid("Reward # 0-> 42 Coins")}},
    {"OtherIsShownButNotStored",
     GameMode::LevelMode,
     2,
     0,
     120,
     0,
     {Reward(CurrencyTypes::Coins, {Bracket(100, 100, 30)}),
      Reward(CurrencyTypes::Other, {Bracket(0, 100, 7)})},
     100,
     {"30", "7"},
     30,
     {Paid("Reward # 0-> 30 Coins"), Paid("Reward # 1-> 7 Other")}},
    {"ARewardWithoutBracketsRepeatsTheLastAmount",
     GameMode::LevelMode,
     2,
     0,
     120,
     0,
     {Reward(CurrencyTypes::Coins, {Bracket(100, 100, 30)}), Reward(CurrencyTypes::Coins, {})},
     100,
     {"30", "30"},
     60,
     {Paid("Reward # 0-> 30 Coins"), Paid("Reward # 1-> 30 Coins")}},
    {"AnEmptyListIsAnError",
     GameMode::LevelMode,
     2,
     0,
     120,
     0,
     {},
     0,
     {"-", "-"},
     0,
     {Err("No rewards have been defined in the inspector for Level: 3 !")}},
    {"SurvivalUsesTheSurvivalLevelsTime",
     GameMode::SurvivalMode,
     0,
     16,
     16,
     0,
     {Reward(CurrencyTypes::Coins, {Bracket(100, 100, 80)})},
     100,
     {"80", "-"},
     80,
     {Paid("Reward # 0-> 80 Coins")}},
    {"AnEmptySurvivalListIsAnError",
     GameMode::SurvivalMode,
     0,
     16,
     16,
     0,
     {},
     0,
     {"-", "-"},
     0,
     {Err("No rewards have been defined in the inspector for Survival Level !")}},
};

class GameControllerRewards : public GameControllerTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(GameControllerRewards, BracketsOfTheTimeLeftDecideThePay) {
    const RewardCase& c = GetParam();
    const bool survival = c.Mode == GameMode::SurvivalMode;
    PFK_GameController* controller = Load(survival ? Entry{Scenes::MainMenu, 1, GameMode::SurvivalMode}
                                                   : Entry{Scenes::LevelSelection, 3});
    ASSERT_NE(controller, nullptr);
    // Level numbers start at 1 and the list at 0, so level 3 is entry 2. The reference lets the
    // case overwrite the level in the controller itself, which is where GiveRewards reads it.
    LevelData& level = survival ? controller->SurvivalLevel : controller->Levels.at(2);
    level.Minutes = c.Minutes;
    level.Seconds = c.Seconds;
    level.LevelRewards = c.Rewards;
    // The time left is written directly, with no frame run, so no tick can change it before the
    // rewards are computed.
    controller->LevelTime = c.LevelTime;
    controller->reward = c.RewardBefore;
    // Starting from 5 shows that the pay is added to the balance: a payment that replaced it would
    // give 30 where 35 is expected.
    SaveData::Instance->Coins = 5;
    // The log is compared as a whole below, so everything written by the load has to go first.
    engine::Log::ClearHistory();

    controller->GiveRewards();

    if (!c.Rewards.empty()) {
        EXPECT_FLOAT_EQ(controller->TimePerct, c.Percent);
    }
    EXPECT_EQ(TextAt("UI/RewardsPanel/FirstReward").Value, c.Texts[0]);
    EXPECT_EQ(TextAt("UI/RewardsPanel/SecondReward").Value, c.Texts[1]);
    EXPECT_EQ(SaveData::Instance->Coins, 5 + c.CoinsPaid);
    std::vector<LogEntry> logged;
    for (const auto& line : engine::Log::History())
        logged.push_back({line.Level, line.Text});
    EXPECT_THAT(logged, ElementsAreArray(c.Logged));
    // The win panel's breakdown adds up to what the first coin reward paid.
    if (!c.Rewards.empty() && c.Rewards[0].RewardType == CurrencyTypes::Coins) {
        // LastReward describes the first coin reward only. Where two rewards pay 30 each, its
        // total is 30 although the balance grows by 60, so it can't be used as the sum paid.
        const auto& shown = controller->LastReward;
        EXPECT_TRUE(shown.Paid);
        EXPECT_EQ(shown.Total, std::stoi(c.Texts[0]));
        EXPECT_EQ(shown.LevelReward + shown.TimeBonus, shown.Total);
    } else {
        // An empty list must leave the breakdown marked as unpaid, so that the win panel has no
        // amount to show.
        EXPECT_FALSE(controller->LastReward.Paid);
    }
}

INSTANTIATE_TEST_SUITE_P(GameController, GameControllerRewards, ::testing::ValuesIn(kRewardCases),
                         CaseNameOf());

// --------------------------------------------------------- hunger-boost offer

class GameControllerHungerBoost : public GameControllerTest {
protected:
    // An initialised wrapper over a local network with a short rewarded video loaded.
    PFK_GameController* LoadWithVideo() {
        engine::LocalAdNetworkSettings network = InstantNetwork();
        // Short enough to play to its end within a few frames: started at 2.25 s, it is over at
        // 2.75 s.
        network.VideoSeconds = 0.5f;
        EnableAds({}, network);
        PFK_GameController* controller = Load({Scenes::LevelSelection, 1});
        // The player comes after the load because it is attached to the level scripts of the
        // loaded scene. Added earlier, it would not be known to them.
        AddPlayer();
        Step(0.25);
        // A fatal assertion can't be used here, as googletest allows it only in functions
        // returning void. The failure is recorded and the controller is still returned for the
        // caller to check.
        EXPECT_TRUE(Network().IsRewardedVideoAvailable());
        return controller;
    }
    // The level scripts' player, hungry. It is switched off before it starts,
    // so its hunger does not fall: only the boost changes it.
    void AddPlayer() {
        auto& player = World().CreateObjectWith<ThePlayer>("Survivor");
        player.SetEnabled(false);
        player.Hunger = HungryAt;
        TheGameManager* scripts = TheGameManager::Instance();
        ASSERT_NE(scripts, nullptr);
        scripts->MyPlayer = &player;
    }
    int Hunger() {
        TheGameManager* scripts = TheGameManager::Instance();
        EXPECT_NE(scripts, nullptr);
        // Without scripts or a player this gives -1, which matches neither the hungry value nor a
        // full 100, so a missing player can't pass for either.
        return scripts && scripts->MyPlayer ? scripts->MyPlayer->Hunger : -1;
    }
    // Must stay below 100, the value after a boost, or a boost could not be seen.
    static constexpr int HungryAt = 40;
};

TEST_F(GameControllerHungerBoost, OfferDisappearsAfterFiveSeconds) {
    PFK_GameController* controller = LoadWithVideo();
    ASSERT_NE(controller, nullptr);
    ASSERT_FALSE(Shown("UI/HUD/HungerBoostButton"));
    // The helper's frame has put the clock at 0.25 s, so the five seconds of this offer end at
    // 5.25 s.
    controller->CheckForRewardVideo();
    EXPECT_TRUE(Shown("UI/HUD/HungerBoostButton"));
    RunUntil(5.0);
    EXPECT_TRUE(Shown("UI/HUD/HungerBoostButton"));
    RunUntil(5.25);
    EXPECT_FALSE(Shown("UI/HUD/HungerBoostButton"));
    EXPECT_EQ(Hunger(), HungryAt);
    EXPECT_FALSE(Shown("UI/RewardVideoPanel"));
}

TEST_F(GameControllerHungerBoost, ARepeatedOfferGetsItsOwnFiveSeconds) {
    PFK_GameController* controller = LoadWithVideo();
    ASSERT_NE(controller, nullptr);
    controller->CheckForRewardVideo();
    RunUntil(3.25);
    // The second offer restarts the count: its five seconds run from 3.25 to 8.25 s. If the first
    // countdown were left running, it would hide the button at 5.25 s, which is the next
    // checkpoint.
    controller->CheckForRewardVideo();
    RunUntil(5.25);
    EXPECT_TRUE(Shown("UI/HUD/HungerBoostButton")) << "the first offer's countdown no longer hides it";
    RunUntil(8.0);
    EXPECT_TRUE(Shown("UI/HUD/HungerBoostButton"));
    RunUntil(8.25);
    EXPECT_FALSE(Shown("UI/HUD/HungerBoostButton"));
}

TEST_F(GameControllerHungerBoost, PressingHidesTheOfferAndTheVideoPaysOnce) {
    PFK_GameController* controller = LoadWithVideo();
    ASSERT_NE(controller, nullptr);
    controller->CheckForRewardVideo();
    RunUntil(2.25);
    const size_t mark = LogMark();
    controller->WatchRewardedVideo();
    EXPECT_FALSE(Shown("UI/HUD/HungerBoostButton")) << "hidden at once";
    EXPECT_THAT(Asked(mark), ElementsAre("ShowRewardedVideo"));
    EXPECT_EQ(Network().OnScreen(), engine::LocalAdNetwork::FullScreen::RewardedVideo);
    // Pressing subscribes one handler to an event shared by all scenes. The handler is what pays
    // the boost, so the number of subscribers tells how many boosts are waiting.
    EXPECT_EQ(AdRelay::OnRewardedVideoCompleted.Count(), 1u);
    EXPECT_EQ(Hunger(), HungryAt) << "nothing is paid before the video is watched";

    RunUntil(3.0); // the video has played to its end
    EXPECT_EQ(Hunger(), HungryAt) << "nor before the network reports the reward";
    // The reward is reported when the finished video is closed, and the checks follow without a
    // frame, so the boost is paid within this call.
    ASSERT_TRUE(Network().Close());
    EXPECT_EQ(Hunger(), 100) << "the boost fills hunger";
    EXPECT_TRUE(Shown("UI/RewardVideoPanel"));
    // The handler removes itself once it has paid. If it stayed, each later video would pay again.
    EXPECT_EQ(AdRelay::OnRewardedVideoCompleted.Count(), 0u);

    RunUntil(3.25);
    controller->CheckForRewardVideo(); // a new offer, with a new five seconds, on the next video
    RunUntil(5.25);
    EXPECT_TRUE(Shown("UI/HUD/HungerBoostButton")) << "pressing cancelled the first offer's timer";
    RunUntil(8.0);
    EXPECT_TRUE(Shown("UI/HUD/HungerBoostButton"));
    RunUntil(8.25);
    EXPECT_FALSE(Shown("UI/HUD/HungerBoostButton"));

    AdRelay::OnRewardedVideoCompleted.Raise();
    // Hunger is put back to 40 because it was already 100, and a second boost would otherwise go
    // unseen.
    TheGameManager::Instance()->MyPlayer->Hunger = HungryAt;
    AdRelay::OnRewardedVideoCompleted.Raise();
    EXPECT_EQ(Hunger(), HungryAt) << "a later video pays no second boost";
}

// Nothing is offered while the network has no video: before the wrapper is
// initialised (the network has not even started), when no video fills, and
// with no wrapper at all.
TEST_F(GameControllerHungerBoost, NoOfferWithoutAReadyVideo) {
    PFK_GameController* controller = Load({Scenes::LevelSelection, 1});
    ASSERT_NE(controller, nullptr);
    const auto offerShown = [&] {
        const size_t logged = engine::Log::History().size();
        controller->CheckForRewardVideo();
        EXPECT_EQ(engine::Log::History().size(), logged) << "nothing is logged";
        // One frame passes before the button is read, so an offer that appeared only in the next
        // frame would be caught too.
        Step(0.25);
        return Shown("UI/HUD/HungerBoostButton");
    };
    Step(0.25);
    EXPECT_FALSE(offerShown()) << "wrapper not initialised";

    engine::LocalAdNetworkSettings noFill = InstantNetwork();
    noFill.FillRate = 0.0f;
    EnableAds({}, noFill);
    // Gives the network a second of frames to answer, so the missing offer is not just a matter of
    // looking too early.
    Steps(4, 0.25);
    // Rules out the first reason for having no offer: the wrapper is now ready, and only the
    // unfilled video is left to explain it.
    ASSERT_TRUE(Relay().IsInitialized);
    EXPECT_FALSE(offerShown()) << "no video filled";

    World().Destroy(&Relay().Owner());
    // The frame lets the destruction take effect before the instance is checked. From here on
    // Relay() must not be called, since it dereferences the instance.
    Step(0.25);
    ASSERT_EQ(AdRelay::Instance(), nullptr);
    controller->CheckForRewardVideo();
    EXPECT_FALSE(Shown("UI/HUD/HungerBoostButton")) << "no wrapper at all";
}

TEST_F(GameControllerHungerBoost, APendingRewardEndsWithTheScene) {
    PFK_GameController* controller = LoadWithVideo();
    ASSERT_NE(controller, nullptr);
    controller->CheckForRewardVideo();
    controller->WatchRewardedVideo();
    ASSERT_EQ(AdRelay::OnRewardedVideoCompleted.Count(), 1u);

    // Loads the same scene again while the video's reward is still pending. The earlier controller
    // pointer belongs to the old scene and is not used after this.
    ASSERT_NE(Load({Scenes::LevelSelection, 1}), nullptr);
    // The new scene has level scripts of its own, so it needs a new hungry player; otherwise there
    // would be nobody on whom a wrong payment could show.
    AddPlayer();
    EXPECT_EQ(AdRelay::OnRewardedVideoCompleted.Count(), 0u);
    // Raised by hand in place of the video's reward. A handler left from the old scene would now
    // reach the new player through the shared TheGameManager instance and fill its hunger.
    AdRelay::OnRewardedVideoCompleted.Raise();
    EXPECT_EQ(Hunger(), HungryAt) << "the new scene's level scripts are not paid";
    EXPECT_FALSE(Shown("UI/RewardVideoPanel"));
}

} // namespace
