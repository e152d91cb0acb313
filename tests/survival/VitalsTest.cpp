// The player's vitals on the simulated clock, in the camp fixture: the steps
// of the three routines, the bars, the hunger-boost offer, the loss, the fire
// volumes and the level goal.

#include "SurvivalFixture.h"

#include "ads/AdRelay.h"
#include "ads/RelaySettings.h"
#include "kit/PFK_SaveSystem.h"

#include "engine/assets/JsonText.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/LocalAdNetwork.h"
#include "engine/ui/Image.h"

#include <gmock/gmock.h>

#include <climits>
#include <vector>

namespace test {
namespace {

using Tamberworks::Playframe::SaveData;
using Tamberworks::Playframe::Generic::GameState;
using Tamberworks::Relay::AdRelay;

// The loss tests count logged warnings by this text, so its spelling has to stay the same as what
// the game logs.
constexpr const char* RepeatedLoss = "Game loose is being called multiple times !";

class Vitals : public SurvivalTest {
protected:
    // Loads the camp with these vitals and bars in step with them, runs the
    // first frame (the player starts) and returns the game time it started at.
    double Start(int hunger, int temperature) {
        // Both vitals and both fills are written before the first frame, because the player starts
        // in that frame. A fill is a hundredth of its value: 50 points give 0.5.
        ThePlayer& player = LoadCamp();
        player.Hunger = hunger;
        player.Temperature = temperature;
        HungerBar().SetFillAmount(static_cast<float>(hunger) / 100.0f);
        TempBar().SetFillAmount(static_cast<float>(temperature) / 100.0f);
        Step(FrameSeconds);
        // Read after the first frame, so the tests count whole seconds from here: the first hunger
        // step lands on start + 1.0.
        return Time().GameTime();
    }
    engine::Image& HungerBar() { return At<engine::Image>("UI/HungerBar/Fill"); }
    engine::Image& TempBar() { return At<engine::Image>("UI/TempBar/Fill"); }

    // The game times at which Temperature fell during the next `seconds`.
    std::vector<double> CoolingSteps(double seconds) {
        std::vector<double> steps;
        // The small tolerance in the loop below keeps rounding in the summed frame times from
        // adding one more frame at the end.
        const double end = Time().GameTime() + seconds;
        while (Time().GameTime() < end - 1e-9) {
            const int before = Player().Temperature;
            Step(FrameSeconds);
            // One entry per point lost, so a frame that drops 100 to 98 records its time twice.
            // Two cooling routines can fall due in the same frame, and both must be counted. A
            // frame in which the temperature rises records nothing.
            for (int fall = before - Player().Temperature; fall > 0; --fall)
                steps.push_back(Time().GameTime());
        }
        return steps;
    }
};

// ---------------------------------------------------------------- hunger

TEST_F(Vitals, HungerFallsAPointEachSecondAndItsBarAHundredth) {
    const double start = Start(50, 100);
    // Stopping one frame short and then on the second itself pins the step to one exact frame.
    RunUntil(start + 1.0 - FrameSeconds);
    EXPECT_EQ(Player().Hunger, 50) << "no step before the first second is over";
    RunUntil(start + 1.0);
    EXPECT_EQ(Player().Hunger, 49);
    EXPECT_FLOAT_EQ(HungerBar().FillAmount(), 0.49f);
    RunUntil(start + 10.0);
    EXPECT_EQ(Player().Hunger, 40);
    // Ten subtractions of a hundredth gather float rounding, hence a tolerance here where the
    // single step above is compared more tightly.
    EXPECT_NEAR(HungerBar().FillAmount(), 0.40f, 1e-5f);
}

TEST_F(Vitals, ABarMovesRelativeToItsOwnFill) {
    // A bar that starts out of step with its value stays out of step.
    const double start = Start(100, 100);
    // Set after Start, which had put the bar at 1.0 for a hunger of 100. Three steps then take it
    // from 0.5 to 0.47, whereas a fill worked out from the value would read 0.97.
    HungerBar().SetFillAmount(0.5f);
    TempBar().SetFillAmount(0.02f);
    Player().Temperature = 2;
    RunUntil(start + 3.0);
    EXPECT_EQ(Player().Hunger, 97);
    EXPECT_NEAR(HungerBar().FillAmount(), 0.47f, 1e-5f);
    // 97 + 100 is capped at 100, so only 3 points are gained and the bar rises from 0.47 to 0.5,
    // not by a whole bar.
    Player().IncreaseHunger(100);
    EXPECT_NEAR(HungerBar().FillAmount(), 0.5f, 1e-5f) << "raised by the 3 points actually gained";
    // A cooling step takes at most 7 s, so 14 s hold two of them, enough for the 2 points set
    // above. The extra frame allows for a step landing on the frame after its wait ends.
    RunUntil(start + 14.0 + FrameSeconds); // at least two cooling steps
    EXPECT_EQ(Player().Temperature, 0);
    EXPECT_FLOAT_EQ(TempBar().FillAmount(), 0.0f) << "a fill is kept within 0 and 1";
}

// BarRise is the points gained over a hundred: from 95, eating 10 gains 5 and gives 0.05. It is
// less when the bar fills up first, as it does in the last row.
struct HungerCase {
    const char* Name;
    int Before;
    int Eaten;
    int After;
    float BarRise;
};

class IncreaseHunger : public Vitals, public ::testing::WithParamInterface<HungerCase> {};

TEST_P(IncreaseHunger, CapsAtFullAndRaisesTheBarByThePointsGained) {
    const HungerCase& c = GetParam();
    // The fields are set by hand and no frame is stepped before the check, so no hunger step can
    // shift the numbers.
    LoadCamp();
    ThePlayer& player = Player();
    player.Hunger = c.Before;
    // The same fill for every case, whatever Before is, so that a bar recomputed from the value
    // would fail.
    HungerBar().SetFillAmount(0.2f);
    player.IncreaseHunger(c.Eaten);
    EXPECT_EQ(player.Hunger, c.After);
    EXPECT_NEAR(HungerBar().FillAmount(), 0.2f + c.BarRise, 1e-5f);
}

// In the INT_MAX row a plain int sum of 10 and the boost would overflow, so the cap has to hold
// without forming it. The 90 points gained would put the bar at 1.1; it stops at 1, which is a
// rise of 0.8 from 0.2.
INSTANTIATE_TEST_SUITE_P(Vitals, IncreaseHunger,
                         ::testing::Values(HungerCase{"ToFullFrom40", 40, 100, 100, 0.6f},
                                           HungerCase{"CappedFrom95", 95, 10, 100, 0.05f},
                                           HungerCase{"BelowFull", 20, 30, 50, 0.3f},
                                           HungerCase{"AtFull", 100, 30, 100, 0.0f},
                                           HungerCase{"AHugeBoostDoesNotWrap", 10, INT_MAX, 100, 0.8f}),
                         CaseNameOf());

TEST_F(Vitals, TheHungerBoostIsOfferedEachTimeHungerFallsTo15) {
    GameManager::Instance(); // creates the mediation wrapper
    // A wrapper started over a local network whose rewarded video loads at once.
    auto& network = dynamic_cast<engine::LocalAdNetwork&>(World().GetServices().Ads());
    engine::LocalAdNetworkSettings instant;
    instant.LoadDelay = 0.0f;
    network.Configure(instant);
    // The key and the zero load delay are both in place before the mediation starts. The step
    // after it gives the video a frame to load.
    Tamberworks::Relay::RelaySettings::Instance().MEDKEY_Google = "vitals-test-app-key";
    AdRelay& relay = *AdRelay::Instance();
    relay.InitializeMediation();
    Step(FrameSeconds);
    ASSERT_TRUE(relay.IsRewardedVideoAvailable());
    // The video is ready before the hunger starts to fall, so from here on hunger alone decides
    // when the offer shows: 16 after one second, 15 after two.
    const double start = Start(17, 100);
    engine::SceneObject& offer = Object("UI/HungerBoost");
    RunUntil(start + 1.0);
    EXPECT_EQ(Player().Hunger, 16);
    EXPECT_FALSE(offer.IsActive()) << "not offered at 16";
    RunUntil(start + 2.0);
    EXPECT_EQ(Player().Hunger, 15);
    EXPECT_TRUE(offer.IsActive()) << "offered as hunger falls to 15";

    // Switched off by hand, so that if the steps to 14 and 13 offered the boost again it would
    // show up as active.
    offer.SetSwitchedOn(false);
    RunUntil(start + 4.0);
    EXPECT_EQ(Player().Hunger, 13);
    EXPECT_FALSE(offer.IsActive()) << "not offered again below 15";

    // 13 + 4 = 17, so the next two steps pass 16 and reach 15 a second time, at start + 6.
    Player().IncreaseHunger(4); // 17
    RunUntil(start + 5.0);
    EXPECT_FALSE(offer.IsActive());
    RunUntil(start + 6.0);
    EXPECT_EQ(Player().Hunger, 15);
    EXPECT_TRUE(offer.IsActive()) << "after eating, a later fall to 15 offers it again";
}

TEST_F(Vitals, EachBarShowsItsVitalsNumberAsItFallsAndStopsAtZero) {
    const double start = Start(2, 1);
    engine::TextLabel& hunger = At<engine::TextLabel>("UI/HungerBar/Value");
    engine::TextLabel& warmth = At<engine::TextLabel>("UI/TempBar/Value");
    EXPECT_EQ(hunger.Value, "2");
    EXPECT_EQ(warmth.Value, "1");
    RunUntil(start + 1.0);
    EXPECT_EQ(hunger.Value, "1") << "in step with the value, on the frame it falls";
    // The first cooling step is at least 5 s away, so the "0" read at start + 2 comes from
    // limiting the shown number and not from a step.
    Player().Temperature = -3; // a value pushed past the end is not shown below empty
    RunUntil(start + 2.0);
    EXPECT_EQ(hunger.Value, "0");
    EXPECT_EQ(warmth.Value, "0");
}

// ---------------------------------------------------------------- the loss

TEST_F(Vitals, EachVitalLosesTheLevelOnceAtZero) {
    // Hunger of 3 is gone after 3 s, before the first cooling step can come at 5 s, so the order
    // of the two losses is fixed.
    const double start = Start(3, 1);
    RunUntil(start + 3.0 - FrameSeconds);
    EXPECT_NE(GameManager::Instance().CurrentGameState, GameState::GameLoose);
    RunUntil(start + 3.0);
    EXPECT_EQ(Player().Hunger, 0);
    EXPECT_EQ(GameManager::Instance().CurrentGameState, GameState::GameLoose) << "starved: the level is lost";
    EXPECT_TRUE(Object("UI/ReasonPanel").IsActive()) << "with the hunger's reason";
    EXPECT_EQ(At<engine::TextLabel>("UI/ReasonPanel/Reason").Value, "You starved");
    EXPECT_FLOAT_EQ(HungerBar().FillAmount(), 0.0f) << "the bar, in step with the value, is empty";

    // The latest moment for the first cooling step. The level is already lost by then, so this
    // second report gives the warning instead of a new loss.
    RunUntil(start + 7.0 + FrameSeconds);
    EXPECT_EQ(Player().Temperature, 0);
    EXPECT_EQ(CountLogged(engine::LogLevel::Warning, RepeatedLoss), 1)
        << "the cold reports its loss too, once";

    // Time enough for over twenty more hunger steps and at least three cooling ones. A routine
    // still running would take its value below 0 or log the warning again.
    RunUntil(start + 30.0);
    EXPECT_EQ(Player().Hunger, 0) << "the hunger routine ended with its report";
    EXPECT_EQ(Player().Temperature, 0) << "and so did the cooling one";
    EXPECT_EQ(CountLogged(engine::LogLevel::Warning, RepeatedLoss), 1);
}

struct FirstToRunOut {
    const char* Name;
    int Hunger, Temperature;
    const char* Reason;
    // GoogleTest finds this friend by argument-dependent lookup and prints the case's name instead
    // of its raw bytes.
    friend void PrintTo(const FirstToRunOut& c, std::ostream* os) { *os << c.Name; }
};

const FirstToRunOut kFirstToRunOut[] = {
    {"StarvedWhileStillWarm", 2, 100, "You starved"},
    {"FrozeWhileStillFed", 100, 1, "You froze"},
};

class VitalsLoss : public Vitals, public ::testing::WithParamInterface<FirstToRunOut> {};

TEST_P(VitalsLoss, TheLossPanelNamesTheVitalThatRanOutFirst) {
    const FirstToRunOut& c = GetParam();
    const double start = Start(c.Hunger, c.Temperature);
    // Only one vital can run out in this time: the one that starts at 100 loses at most 8 points,
    // so no second report can add a warning.
    RunUntil(start + 8.0); // the first cooling step comes within 7 s
    ASSERT_EQ(GameManager::Instance().CurrentGameState, GameState::GameLoose);
    EXPECT_TRUE(Object("UI/ReasonPanel").IsActive());
    EXPECT_EQ(At<engine::TextLabel>("UI/ReasonPanel/Reason").Value, c.Reason);
    EXPECT_EQ(CountLogged(engine::LogLevel::Warning, RepeatedLoss), 0) << "one loss, one reason";
}

INSTANTIATE_TEST_SUITE_P(Vitals, VitalsLoss, ::testing::ValuesIn(kFirstToRunOut), CaseNameOf());

// ---------------------------------------------------------------- temperature

TEST_F(Vitals, TemperatureFallsAPointEveryFiveToSevenSeconds) {
    Start(100, 100);
    const double from = Time().GameTime() - FrameSeconds; // the routine's first wait began here
    const std::vector<double> steps = CoolingSteps(60.0);
    // 60 s hold at least 8 waits of 7 s (56 s) and at most 12 of 5 s.
    ASSERT_GE(steps.size(), 8u);
    EXPECT_LE(steps.size(), 12u);
    double previous = from;
    for (double at : steps) {
        EXPECT_GE(at - previous, 5.0 - 1e-9);
        // A step can only land on a frame, so a wait of nearly 7 s may show up to one frame late.
        EXPECT_LE(at - previous, 7.0 + FrameSeconds);
        previous = at;
    }
    EXPECT_EQ(Player().Temperature, 100 - static_cast<int>(steps.size()));
    EXPECT_NEAR(TempBar().FillAmount(), Player().Temperature / 100.0f, 1e-5f);
}

TEST_F(Vitals, AFireWarmsHalfAPointASecondUpTo100AndHolds) {
    const double start = Start(100, 90);
    PlaceAt({-5.0f, 0.0f, 0.0f});
    Step(FrameSeconds); // the body moves and the volume reports the entry in this frame
    const double entered = Time().GameTime();
    ASSERT_FALSE(Player().OneTimeTrigger) << "the fire was entered";
    // One point each half second: 91 after 0.5 s, and the ten points from 90 to 100 after 5 s.
    RunUntil(entered + 0.5);
    EXPECT_EQ(Player().Temperature, 91);
    RunUntil(entered + 5.0);
    EXPECT_EQ(Player().Temperature, 100);
    EXPECT_NEAR(TempBar().FillAmount(), 1.0f, 1e-5f);
    RunUntil(start + 30.0);
    EXPECT_EQ(Player().Temperature, 100) << "neither warmer nor cooler while inside";

    PlaceAt({0.0f, 0.0f, 0.0f});
    // The first step comes 5 to 7 s after leaving and a second one after 10 s at the earliest, so
    // 7.5 s hold exactly one.
    const std::vector<double> steps = CoolingSteps(7.5);
    EXPECT_THAT(steps, ::testing::SizeIs(1)) << "cooling again after leaving";
    EXPECT_TRUE(Player().OneTimeTrigger);
}

TEST_F(Vitals, EnteringAFireWarmAt100GivesOneMorePoint) {
    Start(100, 100);
    PlaceAt({-5.0f, 0.0f, 0.0f});
    Step(FrameSeconds);
    const double entered = Time().GameTime();
    // The limit of 100 is not applied before the first step, so 100 becomes 101. The 20 s that
    // follow would show any further warming or cooling.
    RunUntil(entered + 0.5);
    EXPECT_EQ(Player().Temperature, 101) << "the first warming step is always taken";
    RunUntil(entered + 20.0);
    EXPECT_EQ(Player().Temperature, 101) << "then the warming ends";
}

// Along x, -5 lies in fire A alone, -7 in both, -9 in B alone and -12 in neither. Only the first
// entry is accepted, yet each of the two exits starts a cooling routine, so two run side by side
// on the same Temperature.
TEST_F(Vitals, TwoOverlappingFiresLeftOneByOneCoolTwiceAsFast) {
    Start(100, 100);
    PlaceAt({-5.0f, 0.0f, 0.0f}); // fire A
    Step(FrameSeconds);
    PlaceAt({-7.0f, 0.0f, 0.0f}); // both: the second entry finds the latch closed
    Step(FrameSeconds);
    PlaceAt({-9.0f, 0.0f, 0.0f}); // left A: cooling, latch open
    Step(FrameSeconds);
    PlaceAt({-12.0f, 0.0f, 0.0f}); // left B: one more cooling routine
    Step(FrameSeconds);
    const int before = Player().Temperature;
    // Twice the bounds of one routine: 2 x 8 = 16 and 2 x 12 = 24 steps in a minute.
    const size_t doubled = CoolingSteps(60.0).size();
    EXPECT_GE(doubled, 16u) << "two routines of one point per 5 to 7 s";
    EXPECT_LE(doubled, 24u);
    EXPECT_EQ(Player().Temperature, before - static_cast<int>(doubled));

    // The next accepted entry stops both; leaving once starts one.
    PlaceAt({-5.0f, 0.0f, 0.0f});
    Step(FrameSeconds);
    PlaceAt({0.0f, 0.0f, 0.0f});
    Step(FrameSeconds);
    // Back within the bounds of one routine, which shows that neither earlier one outlived the
    // entry.
    const size_t single = CoolingSteps(60.0).size();
    EXPECT_GE(single, 8u);
    EXPECT_LE(single, 12u);
}

// ---------------------------------------------------------------- the level goal

TEST_F(Vitals, TheGoalAdvancesTheLevelOnEachEntry) {
    Start(100, 100);
    // Asserted because the lines below read through this pointer.
    ASSERT_TRUE(SaveData::Instance) << "the level controller loaded the save";
    GameManager& manager = GameManager::Instance();
    ASSERT_EQ(manager.Objectives, 3);
    // The checks compare with the levels found here, so they don't depend on which level the save
    // holds.
    const int level = manager.CurrentLevel;
    const int saved = SaveData::Instance->Level;

    // At z = -14 the player is inside the goal and at z = -20 outside it. Objectives counts down
    // from 3 while both levels count up.
    PlaceAt({0.0f, 0.0f, -14.0f});
    Step(FrameSeconds);
    EXPECT_EQ(manager.Objectives, 2);
    EXPECT_EQ(manager.CurrentLevel, level + 1);
    EXPECT_EQ(SaveData::Instance->Level, saved + 1);
    // The player stays put for a second, so a goal that counted every frame of contact would lower
    // Objectives further.
    RunFor(1.0);
    EXPECT_EQ(manager.Objectives, 2) << "standing inside counts once";

    PlaceAt({0.0f, 0.0f, -20.0f});
    Step(FrameSeconds);
    PlaceAt({0.0f, 0.0f, -14.0f});
    Step(FrameSeconds);
    EXPECT_EQ(manager.Objectives, 1) << "out and in again: a second time";
    EXPECT_EQ(manager.CurrentLevel, level + 2);
    EXPECT_EQ(SaveData::Instance->Level, saved + 2);
    // Read back from disk, since the checks on SaveData::Instance only show that the copy in
    // memory has changed.
    const auto file = engine::ReadFileText(data_.Path() / Tamberworks::Playframe::PFK_SaveSystem::FileName);
    ASSERT_TRUE(file);
    const auto json = engine::ParseJson(*file);
    ASSERT_TRUE(json);
    EXPECT_EQ((*json)["Level"], saved + 2) << "and saved";
}

} // namespace
} // namespace test
