#include "ScenarioFixture.h"

#include "engine/ui/TextLabel.h"

#include <string>

namespace {

using test::ScenarioTest;

TEST_F(ScenarioTest, AClickGoesThroughTheButtonsWiredCalls) {
    const auto outcome = Run("click \"Canvas/StartButton\"\n"
                             "click Canvas/StartButton/Label\n" // a tap on the label presses its button
                             "expect text Canvas/Counter == \"Clicks: 2\"\n"
                             "expect active Canvas/Panel\n");
    EXPECT_EQ(outcome.ExitCode, 0) << outcome.Summary;
    EXPECT_EQ(Probe().Clicks, 2); // one frame each, so both count
}

TEST_F(ScenarioTest, ClicksThePlayerCouldNotMakeAreRefusedWithTheReason) {
    struct Refusal {
        const char* Target;
        const char* Why;
    };
    const Refusal cases[] = {
        {"Canvas/HiddenButton", "refused: it is inactive"},
        {"Canvas/LockedButton", "refused: it is not interactable"},
        {"Canvas/CoveredButton", "refused: it is covered by \"Canvas/Cover\""},
        {"Canvas/Counter", "refused: it has no button"},
        {"Probe", "refused: it is not under an active canvas"},
    };
    for (const Refusal& refusal : cases) {
        const std::string step = std::string("click \"") + refusal.Target + "\"";
        const auto outcome = Run(step + "\n");
        EXPECT_EQ(outcome.ExitCode, 1) << refusal.Target;
        EXPECT_EQ(outcome.Summary, "Scenario failed: line 1: " + step + ": " + refusal.Why);
    }
    // Nothing was tapped for a refused click: no click reached the game.
    Steps(2);
    EXPECT_EQ(Probe().Clicks, 0);
    EXPECT_EQ(Probe().Taps, 0);
}

TEST_F(ScenarioTest, AButtonRevealedByAClickCanBeClickedNext) {
    // The start button shows the panel; the second click is checked against
    // the state after the first click's frame, or it would find the panel hidden.
    const auto outcome = Run("click Canvas/StartButton\n"
                             "click Canvas/Panel/Continue\n"
                             "expect field Probe ScenarioProbe.Clicks == 2\n");
    EXPECT_EQ(outcome.ExitCode, 0) << outcome.Summary;
}

} // namespace
