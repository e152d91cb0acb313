// The scenario runner's touch steps on a scene of touch controls: `touch`
// taps a button by its control name through the pointer, `stick` holds the
// on-screen stick, and both are refused, with the reason, when a player could
// not do the same.

#include "ScenarioFixture.h"

#include "engine/touch/TouchControls.h"
#include "engine/touch/TouchStick.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// Counts the interact button's clicks and integrates the movement axis, as a
// player behaviour would read them.
class TouchProbe : public engine::Behaviour {
public:
    // Scripts address the component by this name, as in "TouchProbe.Interactions".
    static constexpr const char* TypeName = "TouchProbe";

    int Interactions = 0;
    glm::vec2 Travel{0.0f};
    // Not listed in Fields, so it is read from the test code and not by a script.
    float LongestStickPush = 0.0f;

    template <class V> void Fields(V& v) {
        v("Interactions", Interactions);
        v("Travel", Travel);
    }

    // A click adds at most one per frame however many taps fall into it, so two taps count twice
    // only if they get separate frames. Travel is axis times time: a full push for 1 s gives 1.
    void OnFrame(double dt) override {
        engine::World& world = GetWorld();
        if (engine::TouchControlsOf(world).WasClicked("Interact")) ++Interactions;
        Travel += world.GetInput().MoveAxis() * static_cast<float>(dt);
        // Taken from the on-screen stick itself rather than the movement axis, so it tells whether
        // a push really went through that control. Only pushes to the right raise it.
        LongestStickPush = std::max(LongestStickPush, engine::TouchControlsOf(world).StickDeflection().x);
    }
};

class ScenarioTouchTest : public test::ScenarioTest {
protected:
    // The probe type is registered before the scene "Controls" is loaded, because its "Probe"
    // object carries that component. A failed load stops the test here, before Touches can
    // dereference a missing object.
    void SetUp() override {
        engine::RegisterType<TouchProbe>();
        ScenarioTest::SetUp();
        ASSERT_TRUE(Engine().Scenes().ChangeSceneNow("Controls"));
    }
    TouchProbe& Touches() { return *World().Find("Probe")->Get<TouchProbe>(); }
};

// The name works with and without quotes, and both forms reach the same button.
TEST_F(ScenarioTouchTest, TouchTapsAButtonByItsControlName) {
    const auto outcome = Run("touch Interact\n"
                             "touch \"Interact\"\n"
                             "expect field Probe TouchProbe.Interactions == 2\n");
    EXPECT_EQ(outcome.ExitCode, 0) << outcome.Summary;
    EXPECT_EQ(Touches().Interactions, 2) << "one frame each, so both count";
}

TEST_F(ScenarioTouchTest, TouchesThePlayerCouldNotMakeAreRefused) {
    struct Refusal {
        const char* Step;
        const char* Why;
    };
    // The two reasons differ: "Jump" exists but is disabled, so the message gives its path, while
    // "Fly" matches no button.
    const Refusal cases[] = {
        {"touch Jump", "refused: it is disabled (\"Canvas/JumpButton\")"},
        {"touch Fly", "no touch button is named \"Fly\""},
    };
    for (const Refusal& refusal : cases) {
        const auto outcome = Run(std::string(refusal.Step) + "\n");
        EXPECT_EQ(outcome.ExitCode, 1) << refusal.Step;
        EXPECT_EQ(outcome.Summary,
                  std::string("Scenario failed: line 1: ") + refusal.Step + ": " + refusal.Why);
    }
    // Disabled by the test, as the other tests in this class need the stick working.
    World().Find("Canvas/Stick")->Get<engine::TouchStick>()->SetEnabled(false);
    const auto outcome = Run("stick 1 0 for 1s\n");
    EXPECT_EQ(outcome.Summary,
              "Scenario failed: line 1: stick 1 0 for 1s: refused: it is disabled (\"Canvas/Stick\")");
    // Gives the game two frames to act on input that a refused step might have left queued; the
    // counters must still be zero.
    Steps(2);
    EXPECT_EQ(Touches().Interactions, 0);
    EXPECT_EQ(Touches().Travel, glm::vec2(0.0f));
}

// The expected distances are deflection times seconds: 1 for 1 s gives x = 1, and -0.5 for 0.5 s
// gives y = -0.25. The scripted move then adds 0.5, so y ends at 0.25.
TEST_F(ScenarioTouchTest, StickHoldsTheOnScreenStickForTheGameTimeGiven) {
    const auto outcome = Run("stick 1 0 for 1s\n"
                             "expect field Probe TouchProbe.Travel.x == 1 tolerance 0.0001\n"
                             "stick 0 -0.5 for 0.5s\n"
                             "expect field Probe TouchProbe.Travel.y == -0.25 tolerance 0.0001\n"
                             "move 0 1 for 0.5s\n" // the scripted stick still works beside it
                             "expect field Probe TouchProbe.Travel.y == 0.25 tolerance 0.0001\n");
    EXPECT_EQ(outcome.ExitCode, 0) << outcome.Summary;
    EXPECT_FLOAT_EQ(Touches().LongestStickPush, 1.0f) << "held through the on-screen stick";
    // Both the knob and the axis must be back at zero, otherwise the player would keep moving
    // after the script.
    EXPECT_EQ(World().Find("Canvas/Stick/Knob")->Get<engine::UiRect>()->PivotOffset, glm::vec2(0.0f))
        << "let go at the end";
    EXPECT_EQ(World().GetInput().MoveAxis(), glm::vec2(0.0f));
}

// Works on the parser alone, without running a step, so malformed touch steps are caught before a
// session starts. 250ms is stored as 0.25 seconds.
TEST_F(ScenarioTouchTest, TouchStepsAreCheckedBeforeTheRun) {
    const auto good = engine::scenario::ParseScript("touch Interact\nstick -0.5 1 for 250ms\n");
    ASSERT_TRUE(good.Ok()) << good.Errors.front().Message;
    EXPECT_EQ(good.Value.Steps[0].Kind, engine::scenario::StepKind::Touch);
    EXPECT_EQ(good.Value.Steps[0].Target, "Interact");
    EXPECT_EQ(good.Value.Steps[1].Kind, engine::scenario::StepKind::StickFor);
    EXPECT_EQ(good.Value.Steps[1].Vector, glm::vec2(-0.5f, 1.0f));
    EXPECT_DOUBLE_EQ(good.Value.Steps[1].Seconds, 0.25);

    struct Bad {
        const char* Text;
        const char* Message;
    };
    const Bad cases[] = {
        {"touch", "missing a touch button's control name"},
        {"stick 1 0", "say how long to hold the stick"},
        {"stick 2 0 for 1s", "the stick's x and y go from -1 to 1"},
        {"stick 1 0 for 0s", "must be longer than 0"},
        {"touch Interact now", "unexpected 'now'"},
    };
    for (const Bad& bad : cases) {
        const auto result = engine::scenario::ParseScript(bad.Text);
        // Exactly one error per line is expected, and reading the first entry below depends on it.
        ASSERT_EQ(result.Errors.size(), 1u) << bad.Text;
        EXPECT_NE(result.Errors[0].Message.find(bad.Message), std::string::npos)
            << bad.Text << " gave: " << result.Errors[0].Message;
    }
}

} // namespace
