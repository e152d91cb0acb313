// Touch controls through the pointer path a tap takes: button events by
// name, enabling and disabling, the stick's deflection in the movement axis
// and on its knob, and the reasons a scripted touch is refused.

#include "engine/ui/UiFixture.h"

#include "engine/touch/TouchButton.h"
#include "engine/touch/TouchCheck.h"
#include "engine/touch/TouchControls.h"
#include "engine/touch/TouchStick.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Kind = engine::InputEvent::Kind;

// Drives touch controls by pushing pointer events into the input and stepping the world, then
// reads the outcome by control name, from the movement axis or from the knob's rectangle. SetUp
// builds a canvas holding a button with a caption and a stick with a knob, and keeps raw pointers
// to them that hold only until TearDown. Events count at the next Step(), so those pushed together
// share a frame and keep their order. Pressed, released and clicked last one frame, while held
// lasts until the pointer lifts or the control is disabled.
class TouchTest : public test::UiTest {
public:
    // The interact button's centre is (940, 360); the stick's is (240, 210), radius 100.
    static constexpr glm::vec2 OnButton{940.0f, 360.0f};
    // Clear of both controls: the button spans 840 to 1040 across and 320 to 400 up, the stick 140
    // to 340 across and 110 to 310 up.
    static constexpr glm::vec2 Elsewhere{640.0f, 600.0f};
    // The screen's centre (640, 360) plus the stick's offset (-400, -150), as the button's is that
    // centre plus (300, 0).
    static constexpr glm::vec2 StickCentre{240.0f, 210.0f};

    void SetUp() override {
        UiTest::SetUp();
        canvas_ = &MakeCanvas();
        interact_ = &MakeElement(*canvas_, "Interact", {300, 0}, {200, 80}).Add<engine::TouchButton>();
        interact_->ControlName = "Interact";
        // Lies over the middle of the button, so a press at OnButton lands on this child and has
        // to reach the button through its parent.
        MakeElement(interact_->Owner(), "Caption", {0, 0}, {100, 30});
        stick_ = &MakeElement(*canvas_, "Stick", {-400, -150}, {200, 200}).Add<engine::TouchStick>();
        stick_->Knob = MakeElement(stick_->Owner(), "Knob", {0, 0}, {80, 80}).Get<engine::UiRect>();
    }

    engine::TouchControls& Controls() { return engine::TouchControlsOf(World()); }
    // The case lambdas call this through a TouchTest&. The test class derives from the fixture and
    // could not reach protected members that way, so the fixture's members are public.
    int SetEnabledByName(const char* name, bool enabled) {
        return Controls().SetEnabled(World(), name, enabled);
    }
    engine::Input& Input() { return World().GetInput(); }
    void Pointer(Kind kind, glm::vec2 at) { Input().Push(engine::InputEvent::At(kind, at)); }

    engine::SceneObject* canvas_ = nullptr;
    engine::TouchButton* interact_ = nullptr;
    engine::TouchStick* stick_ = nullptr;
};

TEST_F(TouchTest, ButtonEventsByNameFollowThePointer) {
    // The events pushed before one step, and the four states expected right after it.
    struct Frame {
        std::vector<std::pair<Kind, glm::vec2>> Events;
        bool Pressed, Held, Released, Clicked;
    };
    struct Case {
        const char* Name;
        std::vector<Frame> Frames;
    };
    // A click needs both press and release on the button, while a release is reported even after
    // dragging off. A tap within one frame is pressed and released but never seen as held. The
    // offset (60, 20) is outside the 100 x 30 caption but inside the 200 x 80 button; (40, 10) is
    // still on the caption.
    const Case cases[] = {
        {"press, hold, release on it",
         {{{{Kind::PointerDown, OnButton}}, true, true, false, false},
          {{}, false, true, false, false},
          {{{Kind::PointerUp, OnButton + glm::vec2(60, 20)}}, false, false, true, true},
          {{}, false, false, false, false}}},
        {"dragged off before release",
         {{{{Kind::PointerDown, OnButton}}, true, true, false, false},
          {{{Kind::PointerMove, Elsewhere}, {Kind::PointerUp, Elsewhere}}, false, false, true, false}}},
        {"a tap in one frame (a mouse click)",
         {{{{Kind::PointerDown, OnButton}, {Kind::PointerUp, OnButton}}, true, false, true, true}}},
        {"a press on its caption is a press on it",
         {{{{Kind::PointerDown, OnButton}, {Kind::PointerUp, OnButton + glm::vec2(40, 10)}},
           true,
           false,
           true,
           true}}},
        {"pressed elsewhere, released on it",
         {{{{Kind::PointerDown, Elsewhere}}, false, false, false, false},
          {{{Kind::PointerUp, OnButton}}, false, false, false, false}}},
    };
    for (const Case& c : cases) {
        for (size_t f = 0; f < c.Frames.size(); ++f) {
            const Frame& frame = c.Frames[f];
            for (const auto& [kind, at] : frame.Events)
                Pointer(kind, at);
            Step();
            const std::string where = std::string(c.Name) + ", frame " + std::to_string(f + 1);
            EXPECT_EQ(Controls().WasPressed("Interact"), frame.Pressed) << where;
            EXPECT_EQ(Controls().IsHeld("Interact"), frame.Held) << where;
            EXPECT_EQ(Controls().WasReleased("Interact"), frame.Released) << where;
            EXPECT_EQ(Controls().WasClicked("Interact"), frame.Clicked) << where;
            // A name that no control has answers false instead of failing.
            EXPECT_FALSE(Controls().WasPressed("Jump") || Controls().WasClicked("Jump")) << where;
        }
        // An empty frame clears the one-frame states. Each case ends with the pointer up, so no
        // press carries over into the next.
        Step();
    }
}

TEST_F(TouchTest, DisabledOrUnreachableButtonsIgnoreTaps) {
    struct Case {
        const char* Name;
        std::function<void(TouchTest&)> Arrange;
        std::string Why;
    };
    const std::vector<Case> cases = {
        {"disabled", [](TouchTest& t) { t.interact_->SetEnabled(false); }, "it is disabled"},
        {"disabled by name", [](TouchTest& t) { EXPECT_EQ(t.SetEnabledByName("Interact", false), 1); },
         "it is disabled"},
        {"inactive", [](TouchTest& t) { t.interact_->Owner().SetSwitchedOn(false); }, "it is inactive"},
        {"group not interactable",
         [](TouchTest& t) { t.canvas_->Add<engine::ControlGroup>().Interactable = false; },
         "it is not interactable"},
        {"covered",
         [](TouchTest& t) {
             // Made after the button and centred on the same spot, so it lies on top and takes the
             // tap.
             t.MakeElement(*t.canvas_, "Popup", {300, 0}, {400, 300});
         },
         "it is covered by \"Canvas/Popup\""},
        {"off the screen",
         [](TouchTest& t) {
             // Moves the centre to x = 640 + 900 = 1540, beyond a screen 1280 wide.
             t.interact_->Owner().Get<engine::UiRect>()->PivotOffset = {900, 0};
         },
         "its centre is outside the screen"},
    };
    for (const Case& c : cases) {
        // Each case spoils the scene, so it is built anew, which also renews the raw pointers. The
        // first TearDown pairs with the SetUp the test framework ran, and the framework's final
        // TearDown pairs with the last SetUp here.
        TearDown();
        SetUp();
        c.Arrange(*this);
        // The check gives its reason without touching anything. The real tap below must then be
        // ignored too, so the two are shown to agree.
        const auto check = engine::CheckTouch(World(), World().GetScreen(), *interact_);
        EXPECT_FALSE(check.Ok) << c.Name;
        EXPECT_EQ(check.Why, c.Why) << c.Name;
        Pointer(Kind::PointerDown, OnButton);
        Pointer(Kind::PointerUp, OnButton);
        Step();
        EXPECT_FALSE(Controls().WasPressed("Interact") || Controls().WasClicked("Interact")) << c.Name;
    }

    TearDown();
    SetUp();
    const auto check = engine::CheckTouch(World(), World().GetScreen(), *interact_);
    ASSERT_TRUE(check.Ok) << check.Why;
    EXPECT_EQ(check.Point, OnButton);
    // Disabled while held: it lets go, and the later release is no release or click of it.
    Pointer(Kind::PointerDown, OnButton);
    Step();
    EXPECT_TRUE(Controls().IsHeld("Interact"));
    EXPECT_EQ(Controls().SetEnabled(World(), "Interact", false), 1);
    Step();
    EXPECT_FALSE(Controls().IsHeld("Interact"));
    // Enabled again before the pointer lifts, so the missing release cannot be put down to a
    // disabled button: the old press is forgotten, not paused.
    Controls().SetEnabled(World(), "Interact", true);
    Pointer(Kind::PointerUp, OnButton);
    Step();
    EXPECT_FALSE(Controls().WasReleased("Interact") || Controls().WasClicked("Interact"));
    // Enabled again, it answers the next tap.
    Pointer(Kind::PointerDown, OnButton);
    Pointer(Kind::PointerUp, OnButton);
    Step();
    EXPECT_TRUE(Controls().WasClicked("Interact"));
}

TEST_F(TouchTest, TheStickDeflectsTheMovementAxisAndItsKnob) {
    struct Case {
        glm::vec2 Pointer; // offset from the stick's centre, in pixels
        glm::vec2 Deflection;
    };
    // Deflection is the offset divided by the radius of 100, so (50, 0) gives 0.5. The offset
    // (300, 300) is about 424 long and is cut to length 1, or 0.7071 on each axis. The offset (5,
    // -5) would give a length of about 0.07, which counts as rest.
    const Case cases[] = {
        {{50, 0}, {0.5f, 0.0f}},
        {{0, -100}, {0.0f, -1.0f}},
        {{300, 300}, {0.70711f, 0.70711f}}, // at most 1 long, in its direction
        {{5, -5}, {0.0f, 0.0f}},            // inside the dead zone
    };
    // The press has to land on the stick. After that the stick follows the pointer even outside
    // its own rectangle, as the third case does at (540, 510).
    Pointer(Kind::PointerDown, StickCentre + cases[0].Pointer);
    for (const Case& c : cases) {
        Pointer(Kind::PointerMove, StickCentre + c.Pointer);
        // Pushed in every frame of the drag, so the zero look delta below shows it being dropped
        // and not merely absent.
        Input().Push(engine::InputEvent::By(Kind::Look, {30, 10}));
        Step();
        const glm::vec2 axis = Input().MoveAxis();
        EXPECT_NEAR(axis.x, c.Deflection.x, 1e-4f) << c.Pointer.x << ", " << c.Pointer.y;
        EXPECT_NEAR(axis.y, c.Deflection.y, 1e-4f) << c.Pointer.x << ", " << c.Pointer.y;
        EXPECT_EQ(Controls().StickDeflection(), stick_->Deflection());
        // The knob shows it, in reference units (the canvas scale is 1 here).
        EXPECT_NEAR(stick_->Knob->PivotOffset.x, 100.0f * c.Deflection.x, 1e-2f);
        EXPECT_NEAR(stick_->Knob->PivotOffset.y, 100.0f * c.Deflection.y, 1e-2f);
        EXPECT_EQ(Input().LookDelta(), glm::vec2(0.0f)) << "dragging the stick does not turn the view";
    }

    // It merges with the keys as the scripted stick does.
    Pointer(Kind::PointerMove, StickCentre + glm::vec2(50, 0));
    Input().Push(engine::InputEvent::OfKey(Kind::KeyDown, engine::Key::W));
    Step();
    // The stick gives x and the key gives y. The sum is not shortened to length 1.
    EXPECT_EQ(Input().MoveAxis(), glm::vec2(0.5f, 1.0f));

    Pointer(Kind::PointerUp, StickCentre + glm::vec2(50, 0));
    Input().Push(engine::InputEvent::OfKey(Kind::KeyUp, engine::Key::W));
    Step();
    EXPECT_EQ(Input().MoveAxis(), glm::vec2(0.0f));
    EXPECT_EQ(stick_->Knob->PivotOffset, glm::vec2(0.0f)) << "let go, it comes back to rest";
    Input().Push(engine::InputEvent::By(Kind::Look, {30, 10}));
    Step();
    EXPECT_EQ(Input().LookDelta(), glm::vec2(30, 10)) << "a free pointer looks again";
    // In one frame: the view dragged, then the stick pressed, dragged and let go,
    // then the view again. Only the stick's drag is dropped.
    Input().Push(engine::InputEvent::By(Kind::Look, {10, 0}));
    Pointer(Kind::PointerDown, StickCentre);
    Input().Push(engine::InputEvent::By(Kind::Look, {0, 50}));
    Pointer(Kind::PointerUp, StickCentre + glm::vec2(0, 50));
    Input().Push(engine::InputEvent::By(Kind::Look, {3, 4}));
    Step();
    // The two look moves outside the press add up, (10, 0) + (3, 4) = (13, 4). The (0, 50) between
    // press and release is left out, so events must be judged in order within the frame, not by
    // the state at its end.
    EXPECT_EQ(Input().LookDelta(), glm::vec2(13, 4));

    // A disabled stick takes no press, and one disabled while held lets go.
    stick_->SetEnabled(false);
    Pointer(Kind::PointerDown, StickCentre + glm::vec2(50, 0));
    Step();
    EXPECT_EQ(Input().MoveAxis(), glm::vec2(0.0f));
    // Lifted before the stick is enabled, so the next pointer-down is a fresh press.
    Pointer(Kind::PointerUp, StickCentre);
    stick_->SetEnabled(true);
    Pointer(Kind::PointerDown, StickCentre + glm::vec2(50, 0));
    Step();
    EXPECT_EQ(Input().MoveAxis().x, 0.5f);
    // The pointer is still down here, so the zeros below come from the disabling alone.
    stick_->SetEnabled(false);
    Step();
    EXPECT_EQ(Input().MoveAxis(), glm::vec2(0.0f));
    EXPECT_EQ(stick_->Knob->PivotOffset, glm::vec2(0.0f));
}

TEST_F(TouchTest, ScriptsFindControlsByNameAndDisabledOnesAreDrawnDimmed) {
    EXPECT_EQ(engine::FindTouchButton(World(), "Interact"), interact_);
    EXPECT_EQ(engine::FindTouchButton(World(), "Fly"), nullptr);
    EXPECT_EQ(engine::FindTouchStick(World()), stick_);
    // A hidden copy of the name does not hide the shown one.
    auto& hidden = MakeElement(*canvas_, "Hidden", {0, 0}, {50, 50}).Add<engine::TouchButton>();
    hidden.ControlName = "Interact";
    hidden.Owner().SetSwitchedOn(false);
    EXPECT_EQ(engine::FindTouchButton(World(), "Interact"), interact_);
    // Now both buttons of this name are inactive. Either may be returned, so the test asks only
    // that one is.
    interact_->Owner().SetSwitchedOn(false);
    EXPECT_NE(engine::FindTouchButton(World(), "Interact"), nullptr) << "an inactive one, to say why";
    interact_->Owner().SetSwitchedOn(true);

    const engine::SceneObject& caption = *World().Find("Canvas/Interact/Caption");
    EXPECT_EQ(engine::ControlOpacity(caption), 1.0f);
    interact_->SetEnabled(false);
    EXPECT_EQ(engine::ControlOpacity(interact_->Owner()), engine::DisabledControlOpacity);
    EXPECT_EQ(engine::ControlOpacity(caption), engine::DisabledControlOpacity) << "with what lies under it";
    // Only the button was disabled, so what lies under the stick keeps full opacity.
    EXPECT_EQ(engine::ControlOpacity(*World().Find("Canvas/Stick/Knob")), 1.0f);
}

} // namespace
