// The `set` and `select` steps: a slider's handle dragged and a drop-down's
// option tapped through the same pointer input and hit testing a player's
// finger goes through, and the refusals for what a player could not do.

#include "ScenarioFixture.h"

#include "engine/ui/DropDown.h"
#include "engine/ui/Slider.h"

#include <string>

namespace {

using test::ScenarioTest;

// Replaces the Menu scene loaded by the base with Widgets, so World() and Probe() look up objects
// there. The probe's counters are the evidence: Taps counts pointer presses seen by the engine's
// input, Clicks counts calls of CountClick.
class ScenarioControlsTest : public ScenarioTest {
protected:
    void SetUp() override {
        ScenarioTest::SetUp();
        ASSERT_TRUE(Engine().Scenes().ChangeSceneNow("Widgets"));
    }
};

TEST_F(ScenarioControlsTest, SetDragsTheHandleToWhereTheValueLies) {
    const auto outcome = Run("set Canvas/Music 0.25\n"
                             "expect field Canvas/Music Slider.Value == 0.25\n"
                             "set Canvas/Steps 7\n" // no handle: pressed where the value lies on the track
                             "expect field Canvas/Steps Slider.Value == 7\n");
    EXPECT_EQ(outcome.ExitCode, 0) << outcome.Summary;
    EXPECT_EQ(Probe().Taps, 2) << "one press each, through the engine's input";
    // A count above 1 would mean that the drag also announced values passed on the way to 0.25.
    EXPECT_EQ(Probe().Clicks, 1) << "the music slider announced its one change once";
}

// Options are numbered from 0, so 2 is "High" and 0 is "Low". Both the selected index and the
// caption are read, since the caption is what the player sees.
TEST_F(ScenarioControlsTest, SelectOpensTheListThenTapsTheOption) {
    const auto outcome = Run("select Canvas/Quality 2\n"
                             "expect field Canvas/Quality DropDown.Selected == 2\n"
                             "expect text Canvas/Quality/Caption == \"High\"\n"
                             "select Canvas/Quality 0\n"
                             "expect text Canvas/Quality/Caption == \"Low\"\n");
    EXPECT_EQ(outcome.ExitCode, 0) << outcome.Summary;
    EXPECT_EQ(Probe().Taps, 4) << "two taps each: the drop-down, then the option";
    // One announcement for each of the two selections; the taps that open the list add none.
    EXPECT_EQ(Probe().Clicks, 2);
    EXPECT_FALSE(World().Find("Canvas/Quality")->Get<engine::DropDown>()->IsOpen());
}

TEST_F(ScenarioControlsTest, AnOpenDropDownIsNotTappedShut) {
    // Opened by a direct call, so the probe has counted no tap yet. The single tap expected below
    // is the one on the option; a first tap on the drop-down itself would close the list and raise
    // the count.
    World().Find("Canvas/Quality")->Get<engine::DropDown>()->Open();
    const auto outcome = Run("select Canvas/Quality 1\n"
                             "expect text Canvas/Quality/Caption == \"Medium\"\n");
    EXPECT_EQ(outcome.ExitCode, 0) << outcome.Summary;
    EXPECT_EQ(Probe().Taps, 1);
}

TEST_F(ScenarioControlsTest, StepsThePlayerCouldNotCarryOutAreRefusedWithTheReason) {
    struct Refusal {
        const char* Step;
        const char* Why;
    };
    // A path that finds nothing is reported without the "refused:" prefix, which the other rows
    // carry because their object exists but the player could not do what the step asks.
    const Refusal cases[] = {
        {"set Canvas/Locked 0.5", "refused: it is not interactable"},
        {"set Canvas/Covered 0.5", "refused: it is covered by \"Canvas/Cover\""},
        {"set Canvas/Music 2", "refused: 2 is outside the slider's range 0 to 1"},
        {"set Canvas/Steps 2.5", "refused: the slider takes whole numbers only, not 2.5"},
        {"set Canvas/Quality 1", "refused: it has no slider"},
        {"set Canvas/Nothing 1", "no object at this path"},
        {"select Canvas/Quality 3", "refused: the drop-down has options 0 to 2"},
        {"select Canvas/Music 0", "refused: it has no drop-down"},
    };
    for (const Refusal& refusal : cases) {
        const auto outcome = Run(std::string(refusal.Step) + "\n");
        EXPECT_EQ(outcome.ExitCode, 1) << refusal.Step;
        EXPECT_EQ(outcome.Summary,
                  std::string("Scenario failed: line 1: ") + refusal.Step + ": " + refusal.Why);
    }
    // Gives any press still waiting in the input two frames to reach the probe, so that the zero
    // below is meaningful.
    Steps(2);
    EXPECT_EQ(Probe().Taps, 0) << "a refused step presses nothing";
    // Still the starting value: the request for 2 was turned down, not clamped to the range's end
    // at 1.
    EXPECT_FLOAT_EQ(World().Find("Canvas/Music")->Get<engine::Slider>()->Value(), 0.5f);
}

TEST_F(ScenarioControlsTest, AnOptionOffTheScreenIsRefused) {
    // Rows this tall run off the bottom of the screen, and do not fit above the drop-down either.
    auto* control = World().Find("Canvas/Quality")->Get<engine::DropDown>();
    // Changed before the script opens the list. The reason then starts with "option 2:", showing
    // that the drop-down itself could be tapped and only the option's row was out of reach.
    control->RowHeight = 200.0f;
    const auto outcome = Run("select Canvas/Quality 2\n");
    EXPECT_EQ(outcome.ExitCode, 1);
    EXPECT_EQ(outcome.Summary,
              "Scenario failed: line 1: select Canvas/Quality 2: refused: option 2: the point "
              "to tap is outside the screen");
}

} // namespace
