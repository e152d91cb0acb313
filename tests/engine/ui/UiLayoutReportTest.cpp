/*
 * Checks the JSON description of a laid-out screen: rectangles counted in rows from the top, and
 * whether each button can be tapped, with the reason if not.
 */
#include "UiFixture.h"

#include "engine/ui/UiLayoutReport.h"

namespace {

using test::UiTest;

// Returns a pointer into `layout`, so the layout must outlive it; null means no such path, and of
// duplicates the last one wins.
const nlohmann::ordered_json* Entry(const nlohmann::ordered_json& layout, const std::string& path) {
    const nlohmann::ordered_json* found = nullptr;
    for (const auto& e : layout)
        if (e["Path"] == path) found = &e;
    return found;
}

class UiLayoutReportTest : public UiTest {};

TEST_F(UiLayoutReportTest, RectanglesAreInImageRowsAndCoveredButtonsAreNotTappable) {
    World().GetScreen() = {1280, 720};
    auto& canvas = MakeCanvas();
    // 200x80 at the top-left corner, 20 px in: screen rows 620..700 from the bottom.
    auto& corner = MakeElement(canvas, "Corner", {20, -20}, {200, 80}, {0, 1});
    corner.Get<engine::UiRect>()->Pivot = {0, 1};
    corner.Add<engine::Button>();
    MakeButton(canvas, "Covered", {0, 0});
    MakeElement(canvas, "Cover", {0, 0}, {400, 200}).Get<engine::Image>()->CatchesTaps = true;

    const auto layout = engine::DescribeUiLayout(World(), World().GetScreen());
    const auto* top = Entry(layout, "Canvas/Corner");
    ASSERT_NE(top, nullptr);
    // Left, top, right, bottom: rows 620..700 from the bottom become 720 - 700 = 20 and 720 - 620
    // = 100.
    EXPECT_EQ((*top)["Rect"], nlohmann::ordered_json({20, 20, 220, 100}));
    EXPECT_EQ((*top)["Tappable"], true);
    const auto* covered = Entry(layout, "Canvas/Covered");
    ASSERT_NE(covered, nullptr);
    EXPECT_EQ((*covered)["Tappable"], false);
    // The search is case-sensitive, so a lowercase "covered" alone would not match.
    EXPECT_NE((*covered)["Why"].get<std::string>().find("Cover"), std::string::npos) << (*covered)["Why"];
    const auto* cover = Entry(layout, "Canvas/Cover");
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ((*cover)["Button"], false);
    EXPECT_FALSE(cover->contains("Tappable"));
}

} // namespace
