/*
 * Checks where UI elements land on the screen, building small trees in code and comparing the
 * rectangles the engine computes with pixel values worked out by hand. RectOf looks up one element
 * against the world's current screen, while the walks record each visited node to check order,
 * inherited values and which canvases take part. The world's screen is shared state: tests assign
 * it directly, and the next lookup must follow the new size. Coordinates start at the bottom-left
 * corner and y grows upward.
 */
#include "UiFixture.h"

#include "engine/ui/UiHitTest.h"

#include <optional>
#include <vector>

namespace {

using test::UiTest;

// For the bottom-right row the anchor point is (1280, 0) and the position moves the pivot to
// (1270, 10). Pivot (1, 0) is the element's own bottom-right corner, so a size of 100x50 spans
// 1170..1270 by 10..60.
struct PlacementCase {
    const char* Name;
    // Size is added to the span between the anchors. With both anchors equal it is the element's
    // size; with anchors 0 and 1 a size of -20 leaves 1280 - 20 = 1260 pixels, from 10 to 1270.
    glm::vec2 AnchorLow, AnchorHigh, Pivot, Position, Size;
    glm::vec2 ExpectedMin, ExpectedMax; // pixels on a 1280x720 screen at scale 1
};

// Each row is one way designers place elements: centred, pinned to a corner,
// stretched with margins, off-centre pivots.
const std::vector<PlacementCase> Placements = {
    {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {540, 310}, {740, 410}},
    {"offset from centre",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {100, -50},
     {200, 100},
     {640, 260},
     {840, 360}},
    {"top-left corner, pivot at its own corner",
     {0, 1},
     {0, 1},
     {0, 1},
     {20, -20},
     {300, 40},
     {20, 660},
     {320, 700}},
    {"bottom-right corner", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {100, 50}, {1170, 10}, {1270, 60}},
    {"stretched with 10 px margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {10, 10}, {1270, 710}},
    {"stretched across the top as a bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 60}, {0, 660}, {1280, 720}},
};

TEST_F(UiTest, PlacesElementsByAnchorsPivotPositionAndSize) {
    auto& canvas = MakeCanvas();
    for (const auto& c : Placements) {
        auto& element = MakeElement(canvas, c.Name, c.Position, c.Size);
        auto* rect = element.Get<engine::UiRect>();
        // MakeElement puts both anchors on one point and sets no pivot, so the row's own values
        // have to replace them before the rectangle is read.
        rect->AnchorLow = c.AnchorLow;
        rect->AnchorHigh = c.AnchorHigh;
        rect->Pivot = c.Pivot;
        const auto placed = RectOf(element);
        EXPECT_EQ(placed.Min, c.ExpectedMin) << c.Name;
        EXPECT_EQ(placed.Max, c.ExpectedMax) << c.Name;
    }
}

// The anchors mark out 440..840 by 260..360 within the panel, and the corner offsets move inward
// from there: 440 + 5 and 260 + 5 for the low corner, 840 - 5 and 360 + 0 for the high one.
TEST_F(UiTest, ChildrenAreLaidOutInsideTheirParentAndOffsetsKeepThePivot) {
    auto& canvas = MakeCanvas();
    auto& panel = MakeElement(canvas, "Panel", {0, 0}, {400, 200});
    auto& child = MakeElement(panel, "Child", {0, 0}, {0, 0});
    auto* rect = child.Get<engine::UiRect>();
    rect->AnchorLow = {0, 0};
    rect->AnchorHigh = {1, 0.5f};
    // Offsets are measured from the anchors, so the anchors are set first. Reading both back
    // checks that the conversion to position and size, which depends on the pivot, loses nothing.
    rect->SetCornerOffsets({5, 5}, {-5, 0});
    EXPECT_EQ(rect->LowCornerOffset(), glm::vec2(5, 5));
    EXPECT_EQ(rect->HighCornerOffset(), glm::vec2(-5, 0));
    // The panel spans 440..840 x 260..460; the child its lower half less the margins.
    EXPECT_EQ(RectOf(child).Min, glm::vec2(445, 265));
    EXPECT_EQ(RectOf(child).Max, glm::vec2(835, 360));
}

TEST_F(UiTest, CanvasScalesReferenceUnitsToTheScreen) {
    struct ScaleCase {
        int Width, Height;
        // 0 follows the width alone and 1 the height alone; values between mix the two ratios.
        float WidthHeightBlend;
        float Expected;
    };
    // At 2560x360 the width ratio is 2 and the height ratio 0.5. The expected 1.0 is their
    // geometric mean, which an arithmetic average (1.25) would miss.
    const std::vector<ScaleCase> cases = {
        {1280, 720, 0.5f, 1.0f}, {2560, 1440, 0.5f, 2.0f}, {640, 360, 0.0f, 0.5f},
        {2560, 720, 0.0f, 2.0f}, {2560, 720, 1.0f, 1.0f},  {2560, 360, 0.5f, 1.0f}, // 2x wide, half tall
    };
    auto& canvas = MakeCanvas();
    auto& element = MakeElement(canvas, "Box", {0, 0}, {100, 100});
    auto& offset = MakeElement(canvas, "Offset", {100, -50}, {10, 10});
    for (const auto& c : cases) {
        // The same tree is kept for all cases, so a scale or rectangle remembered from the
        // previous size would show up here.
        World().GetScreen() = {c.Width, c.Height};
        canvas.Get<engine::Canvas>()->WidthHeightBlend = c.WidthHeightBlend;
        EXPECT_NEAR(canvas.Get<engine::Canvas>()->ScaleFactor(World().GetScreen()), c.Expected, 1e-5f)
            << c.Width << "x" << c.Height << " match " << c.WidthHeightBlend;
        EXPECT_NEAR(RectOf(element).Size().x, 100.0f * c.Expected, 1e-3f);
        EXPECT_EQ(RectOf(element).Centre(), glm::vec2(c.Width / 2.0f, c.Height / 2.0f));
        // Positions are in reference units too, so a layout keeps its proportions.
        const glm::vec2 shift = RectOf(offset).Centre() - glm::vec2(c.Width / 2.0f, c.Height / 2.0f);
        EXPECT_NEAR(shift.x, 100.0f * c.Expected, 1e-3f);
        EXPECT_NEAR(shift.y, -50.0f * c.Expected, 1e-3f);
    }
}

// The inset applies to both ends of the long side, and only on elongated screens: 1280/720 is
// about 1.78 and gets it, 1024/768 is about 1.33 and does not. Turning the device moves it from x
// to y.
TEST_F(UiTest, APhoneShapedScreenKeepsItsNotchInsetClearAndATabletNone) {
    struct InsetCase {
        int Width, Height;
        glm::vec2 ExpectedMin, ExpectedMax; // a stretched element's corners
    };
    const std::vector<InsetCase> cases = {
        {1280, 720, {32, 0}, {1248, 720}},  // 16:9 landscape: the ends of the long side
        {1600, 720, {32, 0}, {1568, 720}},  // 20:9
        {720, 1600, {0, 32}, {720, 1568}},  // 20:9 portrait: top and bottom
        {1024, 768, {0, 0}, {1024, 768}},   // 4:3 tablet: nothing kept clear
        {768, 1024, {0, 0}, {768, 1024}},
    };
    auto& canvas = MakeCanvas();
    auto& stretched = MakeElement(canvas, "Stretched", {0, 0}, {0, 0});
    stretched.Get<engine::UiRect>()->AnchorLow = {0, 0};
    stretched.Get<engine::UiRect>()->AnchorHigh = {1, 1};
    for (const auto& c : cases) {
        // The third value is the inset in pixels. It is given for the tablets too, so their
        // full-size rectangles show that the shape decides.
        World().GetScreen() = {c.Width, c.Height, 32};
        EXPECT_EQ(RectOf(stretched).Min, c.ExpectedMin) << c.Width << "x" << c.Height;
        EXPECT_EQ(RectOf(stretched).Max, c.ExpectedMax) << c.Width << "x" << c.Height;
    }
    // Off, the UI fills the phone to its edges.
    World().GetScreen() = {1600, 720, 0};
    EXPECT_EQ(RectOf(stretched).Min, glm::vec2(0, 0));
}

TEST_F(UiTest, AWalkGivenOnlyTheSizeDrawnAtKeepsTheDevicesNotchClear) {
    // The renderer passes the size it draws at; what it draws must sit where
    // taps and the layout report find it, round the device's notch.
    auto& canvas = MakeCanvas();
    auto& stretched = MakeElement(canvas, "Stretched", {0, 0}, {0, 0});
    stretched.Get<engine::UiRect>()->AnchorLow = {0, 0};
    stretched.Get<engine::UiRect>()->AnchorHigh = {1, 1};
    World().GetScreen() = {1600, 720, 32};
    std::optional<engine::ScreenRect> drawn;
    // The screen passed here names no inset, so the walk has to take the 32 pixels from the
    // world's own screen.
    engine::VisitUi(World(), engine::Screen{1600, 720}, [&](const engine::UiNode& node) {
        if (node.Object == &stretched) drawn = node.Rect;
    });
    // Stops the test if the walk never reached the element, as the lines below read the optional's
    // value.
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn->Min, RectOf(stretched).Min);
    EXPECT_EQ(drawn->Min, glm::vec2(32, 0));
    EXPECT_EQ(drawn->Max, glm::vec2(1568, 720));
}

// Canvases are made out of order (0, 5, 1), so the expected Back, Middle, Front can only come from
// sorting. Within a canvas a parent comes before its children, and the canvas is itself a node.
TEST_F(UiTest, WalkGoesBackToFrontAndCarriesControlGroups) {
    auto& back = MakeCanvas("Back", 0);
    auto& front = MakeCanvas("Front", 5);
    auto& middle = MakeCanvas("Middle", 1);
    auto& panel = MakeElement(back, "Panel", {0, 0}, {100, 100});
    auto& group = panel.Add<engine::ControlGroup>();
    group.SetAlpha(0.5f);
    group.Interactable = false;
    // Alphas multiply down the tree, 0.5 * 0.5 = 0.25. This group leaves Interactable alone, yet
    // the node must report false because the panel's group turned it off.
    MakeElement(panel, "Inner", {0, 0}, {10, 10}).Add<engine::ControlGroup>().SetAlpha(0.5f);
    MakeElement(front, "Top", {0, 0}, {10, 10});
    MakeElement(middle, "Hidden", {0, 0}, {10, 10}).SetSwitchedOn(false);

    std::vector<std::string> order;
    std::vector<float> alpha;
    std::vector<bool> interactable;
    engine::VisitUi(World(), World().GetScreen(), [&](const engine::UiNode& node) {
        order.push_back(node.Object->Name());
        alpha.push_back(node.Alpha);
        interactable.push_back(node.Interactable);
    });
    EXPECT_EQ(order, (std::vector<std::string>{"Back", "Panel", "Inner", "Middle", "Front", "Top"}));
    EXPECT_EQ(alpha, (std::vector<float>{1.0f, 0.5f, 0.25f, 1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(interactable, (std::vector<bool>{true, false, false, true, true, true}));
}

TEST_F(UiTest, ACanvasInTheWorldLeavesTheScreenAndLaysOutInReferenceUnits) {
    auto& screen = MakeCanvas("Screen");
    // At scale 2 this sits 1000 pixels left of the centre, clear of the point tapped below.
    MakeElement(screen, "Hud", {-500, 0}, {10, 10});
    auto& sign = MakeCanvas("Sign");
    auto& panel = *sign.Get<engine::Canvas>();
    panel.InWorld = true;
    panel.DesignSize = {400, 200};
    // Centred in 400x200, the label spans 200 ± 50 by 100 ± 25. The icon is centred on the label's
    // low corner (150, 75), so its own low corner is (140, 65), outside the label.
    auto& label = MakeElement(sign, "Label", {0, 0}, {100, 50});
    MakeElement(label, "Icon", {0, 0}, {20, 20}, {0, 0});
    World().GetScreen() = engine::Screen{2560, 1440}; // a scale of 2 for the screen's canvases

    std::vector<std::string> onScreen;
    engine::VisitUi(World(), World().GetScreen(),
                    [&](const engine::UiNode& node) { onScreen.push_back(node.Object->Name()); });
    EXPECT_EQ(onScreen, (std::vector<std::string>{"Screen", "Hud"}));
    engine::UiNode node;
    EXPECT_FALSE(engine::FindUiNode(World().GetScreen(), label, node)) << "not an element of the screen";
    // The screen's centre is where the label would be if its canvas were laid out on the screen.
    EXPECT_FALSE(engine::HitTest(World(), World().GetScreen(), {1280, 720})) << "taps never reach it";

    ASSERT_EQ(engine::WorldCanvases(World()), (std::vector<const engine::Canvas*>{&panel}));
    std::vector<std::string> names;
    std::vector<engine::ScreenRect> rects;
    engine::VisitWorldCanvas(panel, [&](const engine::UiNode& visited) {
        names.push_back(visited.Object->Name());
        rects.push_back(visited.Rect);
        EXPECT_EQ(visited.Scale, 1.0f) << "whatever the screen's size";
    });
    EXPECT_EQ(names, (std::vector<std::string>{"Sign", "Label", "Icon"}));
    ASSERT_EQ(rects.size(), 3u);
    EXPECT_EQ(rects[0].Max, glm::vec2(400, 200));
    EXPECT_EQ(rects[1].Min, glm::vec2(150, 75));
    EXPECT_EQ(rects[1].Max, glm::vec2(250, 125));
    EXPECT_EQ(rects[2].Min, glm::vec2(140, 65)) << "children inside their parent, in the same units";

    // Switching the object off is enough to drop its canvas from the list; it need not be
    // destroyed.
    sign.SetSwitchedOn(false);
    EXPECT_TRUE(engine::WorldCanvases(World()).empty());
}

} // namespace
