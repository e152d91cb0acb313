/*
 * Checks that an element swaps between two placements as the screen changes shape: the landscape
 * one is what its UiRect held at the start, the portrait one comes from the layout's Portrait
 * fields. Resize changes the screen and runs a frame, after which the tests read the UiRect or the
 * resulting rectangle. Edits made to the UiRect in one orientation must survive a trip through the
 * other.
 */
#include "UiFixture.h"

#include "engine/ui/OrientationLayout.h"

#include <vector>

namespace {

using test::UiTest;

// A card left of the centre on a wide screen, above the centre on a tall one.
class OrientationLayoutTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        World().GetScreen() = {1280, 720};
        auto& canvas = MakeCanvas();
        card_ = &MakeElement(canvas, "Card", {-300, 0}, {200, 300});
        // Fields set before the object is first active, as scene data sets them.
        card_->SetSwitchedOn(false);
        layout_ = &card_->Add<engine::OrientationLayout>();
        layout_->Portrait.PivotOffset = {0, 300};
        layout_->Portrait.SizeOverAnchors = {260, 360};
        card_->SetSwitchedOn(true);
    }
    void Resize(int width, int height) {
        // The new size alone moves nothing that the tests rely on; the Step after it gives the
        // layout a frame in which to react.
        World().GetScreen() = {width, height};
        Step();
    }
    const engine::UiRect& Rect() { return *card_->Get<engine::UiRect>(); }

    engine::SceneObject* card_ = nullptr;
    engine::OrientationLayout* layout_ = nullptr;
};

struct ShapeCase {
    int Width, Height;
    bool Portrait;
};

TEST_F(OrientationLayoutTest, OnlyAScreenTallerThanWideTakesThePortraitPlacement) {
    // The shapes alternate between landscape and portrait, so each resize after the first forces a
    // swap. A square 800 x 800 counts as landscape, while 719 x 720, one pixel taller than wide,
    // is already portrait.
    const std::vector<ShapeCase> shapes = {
        {1280, 720, false}, {720, 1280, true}, {800, 800, false}, {719, 720, true}, {2400, 1080, false}};
    for (const auto& shape : shapes) {
        Resize(shape.Width, shape.Height);
        SCOPED_TRACE(testing::Message() << shape.Width << "x" << shape.Height);
        EXPECT_EQ(layout_->ShowsPortrait(), shape.Portrait);
        const glm::vec2 centre = RectOf(*card_).Centre();
        const glm::vec2 middle{shape.Width / 2.0f, shape.Height / 2.0f};
        if (shape.Portrait) {
            EXPECT_EQ(Rect().PivotOffset, glm::vec2(0, 300));
            EXPECT_NEAR(centre.x, middle.x, 0.5f);
            EXPECT_GT(centre.y, middle.y + 100);
        } else {
            EXPECT_EQ(Rect().PivotOffset, glm::vec2(-300, 0));
            EXPECT_EQ(Rect().SizeOverAnchors, glm::vec2(200, 300));
            EXPECT_LT(centre.x, middle.x - 100);
            EXPECT_NEAR(centre.y, middle.y, 0.5f);
        }
    }
}

TEST_F(OrientationLayoutTest, TurningBackRestoresTheLandscapePlacementExactly) {
    Resize(720, 1280);
    Resize(1280, 720);
    EXPECT_FALSE(layout_->ShowsPortrait());
    EXPECT_EQ(Rect().PivotOffset, glm::vec2(-300, 0));
    EXPECT_EQ(Rect().SizeOverAnchors, glm::vec2(200, 300));
    EXPECT_EQ(Rect().AnchorLow, glm::vec2(0.5f, 0.5f));
}

TEST_F(OrientationLayoutTest, WhatCodeMovedInOneOrientationIsKeptForTheWayBack) {
    Resize(720, 1280);
    // This edit belongs to portrait: the next resize must keep {40, 320} aside and bring back
    // {-300, 0}, not carry the edit over.
    card_->Get<engine::UiRect>()->PivotOffset = {40, 320}; // a highlight moved it, say
    Resize(1280, 720);
    EXPECT_EQ(Rect().PivotOffset, glm::vec2(-300, 0));
    // The same in the other direction: {-280, 10} replaces {-300, 0} as the landscape placement,
    // and the last resize must return it.
    card_->Get<engine::UiRect>()->PivotOffset = {-280, 10};
    Resize(720, 1280);
    EXPECT_EQ(Rect().PivotOffset, glm::vec2(40, 320));
    Resize(1280, 720);
    EXPECT_EQ(Rect().PivotOffset, glm::vec2(-280, 10));
}

TEST_F(OrientationLayoutTest, AnElementCreatedOnATallScreenStartsInPortrait) {
    // The screen is tall before the badge is first active, and no Step runs before the checks, so
    // switching it on must apply portrait by itself.
    World().GetScreen() = {720, 1280};
    auto& canvas = MakeCanvas("Tall");
    auto& badge = MakeElement(canvas, "Badge", {500, 0}, {100, 100});
    badge.SetSwitchedOn(false);
    auto& layout = badge.Add<engine::OrientationLayout>();
    layout.Portrait.PivotOffset = {0, -500};
    badge.SetSwitchedOn(true);
    EXPECT_TRUE(layout.ShowsPortrait());
    EXPECT_EQ(badge.Get<engine::UiRect>()->PivotOffset, glm::vec2(0, -500));
    // The badge was never active in landscape, yet its original offset {500, 0} must have been
    // kept for this turn.
    Resize(1280, 720);
    EXPECT_EQ(badge.Get<engine::UiRect>()->PivotOffset, glm::vec2(500, 0));
}

} // namespace
