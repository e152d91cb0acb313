/*
 * Checks that a button's look follows its Interactable flag: the image takes the Enabled or
 * Disabled colour, and an optional mark object is switched on while the button is disabled. Each
 * test changes the flag, runs a frame with Step and only then reads the colour and the padlock.
 */
#include "UiFixture.h"

#include "engine/ui/ButtonStateLook.h"
#include "engine/ui/UiHitTest.h"

namespace {

using test::UiTest;

// A level button with a padlock child, as level selection locks them.
class ButtonStateLookTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        auto& canvas = MakeCanvas();
        button_ = &MakeButton(canvas, "Level2", {0, 0}, {170, 170});
        padlock_ = &MakeElement(button_->Owner(), "Lock", {0, 0}, {84, 84});
        // The padlock starts switched off, so finding it on after a Step shows that the look
        // switched it on.
        padlock_->SetSwitchedOn(false);
        look_ = &button_->Owner().Add<engine::ButtonStateLook>();
        look_->Enabled = {0.93f, 0.52f, 0.2f, 1.0f};
        look_->Disabled = {0.36f, 0.37f, 0.4f, 1.0f};
        look_->DisabledMark = engine::Ref<engine::SceneObject>(padlock_);
    }
    glm::vec4 Colour() const { return button_->Owner().Get<engine::Image>()->Color; }

    engine::Button* button_ = nullptr;
    engine::SceneObject* padlock_ = nullptr;
    engine::ButtonStateLook* look_ = nullptr;
};

TEST_F(ButtonStateLookTest, AButtonThatCannotBePressedIsGreyedWithItsPadlock) {
    button_->Interactable = false; // locked by the screen's code during the frame
    Step();
    EXPECT_EQ(Colour(), look_->Disabled);
    EXPECT_TRUE(padlock_->IsSwitchedOn());
    // The picture agrees with what a tap does: nothing.
    EXPECT_FALSE(engine::CheckClick(World(), World().GetScreen(), button_->Owner()).Ok);
}

TEST_F(ButtonStateLookTest, UnlockingRestoresTheColourAndHidesThePadlock) {
    button_->Interactable = false;
    // This frame puts the disabled look in place first; without it the padlock would still be off
    // from SetUp and the last check would prove nothing.
    Step();
    button_->Interactable = true;
    Step();
    EXPECT_EQ(Colour(), look_->Enabled);
    EXPECT_FALSE(padlock_->IsSwitchedOn());
}

TEST_F(ButtonStateLookTest, WithoutAMarkOnlyTheColourFollows) {
    // With the reference empty, the padlock must stay as SetUp left it, even though the button is
    // disabled.
    look_->DisabledMark = {};
    button_->Interactable = false;
    Step();
    EXPECT_EQ(Colour(), look_->Disabled);
    EXPECT_FALSE(padlock_->IsSwitchedOn());
}

} // namespace
