// A camera's own look ray, in the lookout fixture: an eye at the centre with
// a target 2 m away at each heading (an "Interactable" crate ahead, an
// "Indicator" cone to the right, a "PlayerVehicle" car behind, an untagged
// rock to the left), one beyond reach and one on a layer the ray skips.

#include "SurvivalFixture.h"

#include "survival/CameraRaycast.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/UiRect.h"

#include <glm/gtc/quaternion.hpp>

namespace test {

// Counts the named messages it is sent: "Action" from the look ray, "Tap" wired to a button.
class ActionCounter : public engine::Behaviour {
public:
    static constexpr const char* TypeName = "ActionCounter";
    int Actions = 0;
    int Taps = 0;
    // Ties the message names to the member functions. The strings are what a sender or a scene
    // refers to, so renaming one here breaks the call without a compile error.
    static void Methods(engine::MethodTable& m) {
        m.Add("Action", &ActionCounter::Action);
        m.Add("Tap", &ActionCounter::Tap);
    }
    void Action() { ++Actions; }
    void Tap() { ++Taps; }
};

namespace {

using Tamberworks::Survival::CameraRaycast;

// The crosshair is compared with these exactly: white while nothing counts as seen, green while
// something does.
constexpr glm::vec4 Normal{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 Detected{0.0f, 1.0f, 0.0f, 1.0f};

// The tests turn the eye, run a frame and read the result from the scene's own widgets and from
// the targets' counters. Only the detected object, the remembered strip position and the hint flag
// are read from the component itself.
class Lookout : public SurvivalTest {
protected:
    void SetUp() override {
        SurvivalTest::SetUp();
        // Registered before the scene change because the targets and the Use button in that scene
        // carry this component.
        engine::RegisterType<ActionCounter>();
        ASSERT_TRUE(Engine().Scenes().ChangeSceneNow("Lookout"));
    }
    CameraRaycast& Ray() { return At<CameraRaycast>("Eye"); }
    // Turns the eye without running a frame, so the ray has not seen the new heading yet. Yaw is
    // in degrees about the vertical axis: 0 faces the crate, 90 the cone, 180 the car, -90 the
    // rock.
    void Face(float yaw) {
        Object("Eye").GetTransform().SetRotation(
            glm::angleAxis(glm::radians(yaw), glm::vec3(0.0f, 1.0f, 0.0f)));
    }
    void Look(float yaw) {
        Face(yaw);
        Step(FrameSeconds);
    }
    // A touch anywhere on the screen, pressed and let go in one frame.
    void TapScreen() {
        // The events are only queued here; the caller has to run a frame for them to act.
        auto& input = World().GetInput();
        input.Push(engine::InputEvent::At(engine::InputEvent::Kind::PointerDown, {300.0f, 400.0f}));
        input.Push(engine::InputEvent::At(engine::InputEvent::Kind::PointerUp, {300.0f, 400.0f}));
    }
    int ActionsOf(const std::string& target) { return At<ActionCounter>("Targets/" + target).Actions; }
    std::string HintText() { return At<engine::RichTextLabel>("UI/Hint/Label").Value; }
    float HintY() { return At<engine::UiRect>("UI/Hint").PivotOffset.y; }
    glm::vec4 Crosshair() { return At<engine::Image>("UI/Crosshair").Color; }
    bool ButtonLive() { return At<engine::Button>("UI/Use").Interactable; }
};

// At 45 degrees there is no target, so this is the state left by starting alone. Two heights are
// compared: Ray().HintY is the shown position the component remembers, 80, and HintY() is where
// the strip sits now, its mirror image -80.
TEST_F(Lookout, AtStartTheButtonIsOffAndTheStripHiddenAtItsMirrorImage) {
    Look(45.0f);
    EXPECT_FALSE(ButtonLive());
    EXPECT_FLOAT_EQ(Ray().HintY, 80.0f) << "the strip's scene position is where it is shown";
    EXPECT_FLOAT_EQ(HintY(), -80.0f);
    EXPECT_EQ(HintText(), "") << "its label starts empty";
    EXPECT_FALSE(Ray().HintVisible);
}

struct TagCase {
    const char* Name;
    float Yaw;
    const char* Detected; // the target detected, or ""
    bool Button;
    bool Coloured;
    const char* Hint; // the strip's text ("" when never set)
    bool Shown;
};

class Tags : public Lookout, public ::testing::WithParamInterface<TagCase> {};

// Each row checks the button, crosshair, hint and detected object separately, because they do not
// go together: a vehicle colours the crosshair and shows a hint, yet is not detected and leaves
// the button off.
TEST_P(Tags, TheHitTagDecidesWhatIsDetectedAndShown) {
    const TagCase& c = GetParam();
    Look(c.Yaw);
    // Two frames of 1/8 s are the fewest that cover the 0.2 s slide.
    RunFor(0.25); // the strip's 0.2 s slide
    engine::SceneObject* detected = Ray().DetectedObject.Get();
    // Looks at the first character, so an empty name in the row means that no object may be
    // detected.
    if (*c.Detected) {
        EXPECT_EQ(detected, &Object(std::string("Targets/") + c.Detected));
    } else {
        EXPECT_EQ(detected, nullptr);
    }
    EXPECT_EQ(ButtonLive(), c.Button);
    EXPECT_EQ(Crosshair(), c.Coloured ? Detected : Normal);
    EXPECT_EQ(HintText(), c.Hint);
    EXPECT_EQ(Ray().HintVisible, c.Shown);
    EXPECT_FLOAT_EQ(HintY(), c.Shown ? 80.0f : -80.0f);
}

// The rock row is a hit whose tag is not acted on. The three rows after it have no hit, for three
// different reasons: nothing there, too far away, or on a layer outside the mask. All four must
// look the same to the player.
INSTANTIATE_TEST_SUITE_P(
    Lookout, Tags,
    ::testing::Values(TagCase{"Interactable", 0.0f, "Crate", true, true, "INTERACT", true},
                      TagCase{"Indicator", 90.0f, "Cone", true, true, "PLACE CONE", true},
                      TagCase{"PlayerVehicle", 180.0f, "", false, true, "ENTER CAR", true},
                      TagCase{"AnyOtherTag", -90.0f, "", false, false, "", false},
                      TagCase{"Nothing", 45.0f, "", false, false, "", false},
                      TagCase{"BeyondThreeUnits", 135.0f, "", false, false, "", false},
                      TagCase{"ALayerNotInTheMask", -135.0f, "", false, false, "", false}),
    CaseNameOf());

// Seeing the car changes the hint but does not replace the detected object, so hint and tap refer
// to different things here: the text says "ENTER CAR" while the tap goes to the crate.
TEST_F(Lookout, AVehicleSeenAfterACrateLeavesTheCrateDetected) {
    Look(0.0f);
    Look(180.0f);
    EXPECT_EQ(Ray().DetectedObject.Get(), &Object("Targets/Crate"));
    EXPECT_EQ(HintText(), "ENTER CAR");
    TapScreen();
    Step(FrameSeconds);
    EXPECT_EQ(ActionsOf("Crate"), 1) << "a tap still acts on the crate";
    EXPECT_EQ(ActionsOf("Car"), 0);
    EXPECT_EQ(Ray().DetectedObject.Get(), nullptr);

    // Second half with nothing detected beforehand. The car is in view as before, but the tap now
    // has no target at all, and the crate's count stays at 1.
    Look(180.0f);
    TapScreen();
    Step(FrameSeconds);
    EXPECT_EQ(ActionsOf("Car"), 0) << "a vehicle alone is never acted on";
    EXPECT_EQ(ActionsOf("Crate"), 1);
}

// Fixes the order inside a frame: the tap is handled with the old detection, then the ray is cast.
// With the order reversed, the rock would clear the detection first and the cone would never get
// its action.
TEST_F(Lookout, ATapActsOnWhatWasDetectedTheFrameBefore) {
    Look(90.0f);
    Face(-90.0f); // onto the rock in the same frame as the tap
    TapScreen();
    Step(FrameSeconds);
    EXPECT_EQ(ActionsOf("Cone"), 1);
    EXPECT_EQ(Ray().DetectedObject.Get(), nullptr);
    EXPECT_FALSE(ButtonLive());
    EXPECT_EQ(Crosshair(), Normal);
    // The same tap again, now that the rock frame has cleared the detection; neither counter may
    // move.
    TapScreen();
    Step(FrameSeconds);
    EXPECT_EQ(ActionsOf("Rock"), 0);
    EXPECT_EQ(ActionsOf("Cone"), 1);
}

TEST_F(Lookout, TheButtonActsInsteadOfItsEarlierCodeListeners) {
    int earlier = 0;
    // Added after the scene is loaded but before its first frame, which is the window in which the
    // component's start clears the button's listeners.
    At<engine::Button>("UI/Use").OnClick.AddListener([&] { ++earlier; });
    Look(0.0f);
    // Raises the click event directly, so no pointer position or hit test is involved.
    At<engine::Button>("UI/Use").OnClick.Raise();
    EXPECT_EQ(ActionsOf("Crate"), 1);
    EXPECT_EQ(earlier, 0) << "listeners added before it started are removed";
    EXPECT_EQ(At<ActionCounter>("UI/Use").Taps, 1) << "calls wired in the scene stay";
}

// ToggleHints is called directly and no frame runs in between, so the ray cannot set the hint
// again and hide the effect of a call.
TEST_F(Lookout, AHintWithoutAMessageKeepsTheText) {
    Look(90.0f);
    Ray().ToggleHints(false);
    EXPECT_EQ(HintText(), "PLACE CONE");
    EXPECT_FALSE(Ray().HintVisible);
    Ray().ToggleHints(true);
    EXPECT_EQ(HintText(), "PLACE CONE");
    Ray().ToggleHints(true, "LOOK");
    EXPECT_EQ(HintText(), "LOOK") << "shown when shown: only the text changes";
    EXPECT_TRUE(Ray().HintVisible);
}

// Both switches are set before the first frame, because starting would otherwise move the strip to
// -80 and empty its label. The strip still at 80 with its scene text proves that the start left it
// alone too, while detection goes on working.
TEST_F(Lookout, WithoutHintsAndCrosshairNeitherIsTouched) {
    Ray().UseHints = false;
    Ray().UseCrosshair = false;
    Look(0.0f);
    RunFor(0.25);
    EXPECT_EQ(Ray().DetectedObject.Get(), &Object("Targets/Crate"));
    EXPECT_FLOAT_EQ(HintY(), 80.0f);
    EXPECT_EQ(HintText(), "scene text");
    EXPECT_EQ(Crosshair(), Normal);
}

} // namespace
} // namespace test

ENGINE_DEFINE_TYPE(test::ActionCounter)
