// Rich-text tags read into styled runs, as a table; unknown and malformed
// tags stay text. And the label: its runs follow its text and style, and a
// tap on it is caught like a plain label's.

#include "UiFixture.h"

#include "engine/ui/RichText.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/UiHitTest.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace engine {
// Failure messages show the runs.
void PrintTo(const StyledRun& run, std::ostream* out) {
    *out << "{\"" << run.Text << "\" rgba(" << run.Color.r << ", " << run.Color.g << ", " << run.Color.b
         << ", " << run.Color.a << ") size " << run.Size << (run.Bold ? " bold" : "") << "}";
}
} // namespace engine

namespace {

using engine::StyledRun;

// The label's own style: a half-transparent white at size 20.
const glm::vec4 Base{1.0f, 1.0f, 1.0f, 0.5f};
constexpr float Size = 20.0f;

StyledRun Plain(std::string text) {
    return {std::move(text), Base, Size, false};
}
StyledRun Bold(std::string text) {
    return {std::move(text), Base, Size, true};
}
StyledRun Colored(std::string text, glm::vec3 rgb, float alpha = 1.0f, float size = Size, bool bold = false) {
    return {std::move(text), glm::vec4(rgb, alpha * Base.a), size, bold};
}
StyledRun Sized(std::string text, float size) {
    return {std::move(text), Base, size, false};
}

TEST(RichTextTest, TagsBecomeStyledRuns) {
    const glm::vec3 red{1, 0, 0}, blue{0, 0, 1}, green{0, 1, 0};
    const glm::vec3 amber{1.0f, 128 / 255.0f, 0.0f};
    struct Case {
        const char* Text;
        std::vector<StyledRun> Runs;
    };
    const std::vector<Case> cases = {
        {"", {}},
        {"plain words", {Plain("plain words")}},
        {"a<b>b</b>c", {Plain("a"), Bold("b"), Plain("c")}},
        {"<color=#FF8000>hot</color> cold", {Colored("hot", amber), Plain(" cold")}},
        {"<color=#ff800080>faint", {Colored("faint", amber, 128 / 255.0f)}}, // open to the end
        {"<color=red>r</color><COLOR=Blue>b</Color>", {Colored("r", red), Colored("b", blue)}},
        {"<color=\"#00FF00\">quoted", {Colored("quoted", green)}},
        {"<size=36>big</size>small", {Sized("big", 36.0f), Plain("small")}},
        {"<size=12.5>x", {Sized("x", 12.5f)}},
        {"<b><color=blue>x<size=10>y</size></color>z</b>",
         {Colored("x", blue, 1.0f, Size, true), Colored("y", blue, 1.0f, 10.0f, true), Bold("z")}},
        // Crossed tags: each closing tag ends its own kind.
        {"<b>a<color=red>b</b>c</color>",
         {Bold("a"), Colored("b", red, 1.0f, Size, true), Colored("c", red)}},
        {"<color=red>a<color=blue>b</color>c", {Colored("a", red), Colored("b", blue), Colored("c", red)}},
        // Empty and same-styled neighbours merge.
        {"a<b></b>b<color=red></color>c", {Plain("abc")}},
        {"one\n<b>two</b>", {Plain("one\n"), Bold("two")}},
        {"<b>café €</b>", {Bold("café €")}},
        // Not tags: shown as written.
        {"<i>it</i>", {Plain("<i>it</i>")}},
        {"</b>alone", {Plain("</b>alone")}},
        {"<color=#12345>x</color>", {Plain("<color=#12345>x</color>")}},
        {"<color=#GG0000>x", {Plain("<color=#GG0000>x")}},
        {"<color=mauve>x", {Plain("<color=mauve>x")}},
        {"<color=>x", {Plain("<color=>x")}},
        {"<size=0>x", {Plain("<size=0>x")}},
        {"<size=-3>x", {Plain("<size=-3>x")}},
        {"<size=501>x", {Plain("<size=501>x")}},
        {"<size=1.>x", {Plain("<size=1.>x")}},
        {"<size=big>x", {Plain("<size=big>x")}},
        {"<b >x", {Plain("<b >x")}},
        {"a < b > c", {Plain("a < b > c")}},
        {"<b", {Plain("<b")}},
        {"<", {Plain("<")}},
        {"<<b>x", {Plain("<"), Bold("x")}},
        {"<color=red", {Plain("<color=red")}},
        {"<color=#FF0000FF000000000000000000000000>x", {Plain("<color=#FF0000FF000000000000000000000000>x")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::ParseRichText(c.Text, Base, Size), c.Runs) << c.Text;
}

TEST(RichTextTest, ShownTextIsTheTextWithoutItsTags) {
    EXPECT_EQ(engine::ShownText("<b>Hunger</b> <color=red>15</color> <i>low</i>"), "Hunger 15 <i>low</i>");
}

class RichTextLabelTest : public test::UiTest {};

TEST_F(RichTextLabelTest, RunsFollowTheTextAndStyle) {
    engine::SceneObject& canvas = MakeCanvas();
    auto& label = MakeElement(canvas, "Hint", {0, 0}, {300, 60}).Add<engine::RichTextLabel>();
    label.Value = "<b>Fire</b>";
    EXPECT_EQ(label.Runs().front().Text, "Fire");
    EXPECT_TRUE(label.Runs().front().Bold);
    label.Value = "<color=red>Wood</color>";
    label.Color.a = 0.25f;
    label.FontSize = 40.0f;
    ASSERT_EQ(label.Runs().size(), 1u);
    EXPECT_EQ(label.Runs().front(), (StyledRun{"Wood", {1, 0, 0, 0.25f}, 40.0f, false}));

    // A label that catches taps is hit like a plain one; one that does not lets them through.
    label.Owner().Get<engine::Image>()->CatchesTaps = false;
    const glm::vec2 centre = RectOf(label.Owner()).Centre();
    auto hit = engine::HitTest(World(), World().GetScreen(), centre);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->Object, &label.Owner());
    label.CatchesTaps = false;
    EXPECT_FALSE(engine::HitTest(World(), World().GetScreen(), centre).has_value());
}

} // namespace
