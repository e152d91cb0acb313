/*
 * Sends pointer events through a headless world and counts how many reach a button's click
 * listener, next to what CheckClick says about that same button. Each test starts with one canvas
 * holding a 200x80 button and its label, centred on a 1280x720 screen, so the button spans
 * 540..740 x 320..400. Events are queued on the world's input and Step then runs the frame, so a
 * press and its release can share a frame or be frames apart. The refusal cases compare the reason
 * given with a real tap, which must leave the counter alone.
 */
#include "UiFixture.h"

#include "engine/ui/UiHitTest.h"

#include <string>
#include <vector>

namespace {

using test::UiTest;

class ClickTest : public UiTest {
public:
    // Also called from inside a test to start over: canvas_ and button_ are replaced then, but
    // clicks_ runs on because nothing here resets it.
    void SetUp() override {
        UiTest::SetUp();
        canvas_ = &MakeCanvas();
        button_ = &MakeButton(*canvas_, "Play", {0, 0});
        button_->OnClick.AddListener([this] { ++clicks_; });
        MakeElement(button_->Owner(), "Label", {0, 0}, {100, 30}).Add<engine::TextLabel>().Value = "Play";
    }
    void Tap(glm::vec2 down, glm::vec2 up) {
        World().GetInput().Push(engine::InputEvent::At(engine::InputEvent::Kind::PointerDown, down));
        World().GetInput().Push(engine::InputEvent::At(engine::InputEvent::Kind::PointerUp, up));
        Step();
    }
    engine::SceneObject* canvas_ = nullptr;
    engine::Button* button_ = nullptr;
    int clicks_ = 0;
};

TEST_F(ClickTest, TapOnTheButtonOrItsLabelClicksOnce) {
    const glm::vec2 centre{640, 360};
    Tap(centre, centre); // lands on the label, a child of the button
    EXPECT_EQ(clicks_, 1);
    // The label spans only 590..690 x 345..375, so this point misses it and hits the button
    // directly.
    Tap({545, 325}, {545, 325}); // the button's own image near its corner
    EXPECT_EQ(clicks_, 2);
}

TEST_F(ClickTest, PressAndReleaseMustBothBeOnTheButton) {
    Tap({640, 360}, {100, 100}); // dragged off before release
    // The release lands on the button, so a press still remembered from the drag above would show
    // up as a click here.
    Tap({100, 100}, {640, 360}); // pressed elsewhere, released on it
    EXPECT_EQ(clicks_, 0);
    // A press in one frame and the release in a later one still clicks.
    World().GetInput().Push(engine::InputEvent::At(engine::InputEvent::Kind::PointerDown, {640, 360}));
    Step();
    World().GetInput().Push(engine::InputEvent::At(engine::InputEvent::Kind::PointerUp, {640, 360}));
    Step();
    EXPECT_EQ(clicks_, 1);
}

TEST_F(ClickTest, TapsThatMustNotClick) {
    struct RefusalCase {
        const char* Name;
        std::function<void(ClickTest&)> Arrange;
        std::string Why;
    };
    const std::vector<RefusalCase> cases = {
        {"inactive", [](ClickTest& t) { t.button_->Owner().SetSwitchedOn(false); }, "it is inactive"},
        {"not interactable", [](ClickTest& t) { t.button_->Interactable = false; }, "it is not interactable"},
        {"group not interactable",
         [](ClickTest& t) { t.canvas_->Add<engine::ControlGroup>().Interactable = false; },
         "it is not interactable"},
        {"group lets taps through",
         [](ClickTest& t) { t.canvas_->Add<engine::ControlGroup>().BlocksInput = false; },
         "its control group does not catch taps"},
        {"covered by a later sibling",
         [](ClickTest& t) {
             // Spans 340..940 x 160..560, and being made after the button it lies in front of it.
             t.MakeElement(*t.canvas_, "Popup", {0, 0}, {600, 400});
         },
         "it is covered by \"Canvas/Popup\""},
        {"covered by a canvas on top",
         [](ClickTest& t) {
             t.MakeElement(t.MakeCanvas("Overlay", 10), "Shade", {0, 0}, {2000, 2000});
         },
         "it is covered by \"Overlay/Shade\""},
        {"off the screen",
         [](ClickTest& t) {
             // Moves the centre to x = 640 + 900 = 1540, past the right edge at 1280.
             t.button_->Owner().Get<engine::UiRect>()->PivotOffset = {900, 0};
         },
         "its centre is outside the screen"},
    };
    for (const auto& c : cases) {
        // GoogleTest runs SetUp before the body and TearDown after it, so tearing down first keeps
        // the calls paired while each case gets a fresh world.
        TearDown();
        SetUp();
        c.Arrange(*this);
        const auto check = engine::CheckClick(World(), World().GetScreen(), button_->Owner());
        EXPECT_FALSE(check.Ok) << c.Name;
        EXPECT_EQ(check.Why, c.Why) << c.Name;
        // A real tap where the button is (or at the screen's centre, where
        // it was) does not click it either.
        const bool onScreen =
            check.Point.x > 0 && check.Point.x < 1280 && check.Point.y > 0 && check.Point.y < 720;
        const glm::vec2 at = onScreen ? check.Point : glm::vec2(640, 360);
        Tap(at, at);
        EXPECT_EQ(clicks_, 0) << c.Name;
    }
}

TEST_F(ClickTest, CheckedClickTapsTheCentreAndAnInvisibleLabelDoesNotCover) {
    // A transparent group over the button that lets taps through is not a cover.
    auto& hint = MakeElement(*canvas_, "Hint", {0, 0}, {600, 400});
    auto& group = hint.Add<engine::ControlGroup>();
    group.SetAlpha(0.0f);
    group.BlocksInput = false;
    const auto check = engine::CheckClick(World(), World().GetScreen(), button_->Owner());
    ASSERT_TRUE(check.Ok) << check.Why;
    EXPECT_EQ(check.Point, glm::vec2(640, 360));
    Tap(check.Point, check.Point);
    EXPECT_EQ(clicks_, 1);
}

TEST_F(ClickTest, ButtonDestroyedBetweenPressAndReleaseIsNotClicked) {
    World().GetInput().Push(engine::InputEvent::At(engine::InputEvent::Kind::PointerDown, {640, 360}));
    Step();
    // The Step above has to come first, so that the press is handled while the button still
    // exists.
    World().Destroy(&button_->Owner());
    Step();
    World().GetInput().Push(engine::InputEvent::At(engine::InputEvent::Kind::PointerUp, {640, 360}));
    Step();
    EXPECT_EQ(clicks_, 0);
}

} // namespace
