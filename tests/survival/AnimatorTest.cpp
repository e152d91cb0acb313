// The UI slide animator's moves and the info panel's fades, on the simulated
// clock, in the panels fixture (a banner at x 400, a strip at y 80, an info
// panel and its button).

#include "SurvivalFixture.h"

#include "survival/Glide_UIAnimator.h"
#include "survival/InfoButton.h"

#include "engine/ui/ControlGroup.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/UiRect.h"

#include <functional>

namespace test {
namespace {

using Tamberworks::Survival::Glide_UIAnimator;

// Base for the animator and info panel tests. SetUp leaves the Panels scene current with an
// animator present. Banner and strip are looked up by path on each call, so nothing here holds a
// reference across a scene change.
class Animator : public SurvivalTest {
protected:
    void SetUp() override {
        SurvivalTest::SetUp();
        ASSERT_TRUE(Engine().Scenes().ChangeSceneNow("Panels"));
        // Glide() dereferences Instance() unchecked. A fatal failure in SetUp makes googletest
        // skip the test body, so no test gets that far with a null animator.
        ASSERT_NE(Glide_UIAnimator::Instance(), nullptr);
    }
    Glide_UIAnimator& Glide() { return *Glide_UIAnimator::Instance(); }
    engine::UiRect& Banner() { return At<engine::UiRect>("UI/Banner"); }
    engine::UiRect& Strip() { return At<engine::UiRect>("UI/Strip"); }
};

// One row of the table below: a call on the animator, how long it takes and where the banner must
// end. Seconds of 0 selects the check for calls that take effect without a frame.
struct MoveCase {
    const char* Name;
    std::function<void(Glide_UIAnimator&, engine::UiRect&)> Move;
    double Seconds;   // how long the move takes
    glm::vec2 EndsAt; // from the banner at (400, 250)
};

class Moves : public Animator, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(Moves, SlideFromWhereThePanelIsWhenAsked) {
    const MoveCase& c = GetParam();
    c.Move(Glide(), Banner());
    // No frame is run on this path, so a SetX or SetY that waited for the next frame would fail
    // here.
    if (c.Seconds == 0.0) {
        EXPECT_EQ(Banner().PivotOffset, c.EndsAt) << "at once";
        return;
    }
    EXPECT_EQ(Banner().PivotOffset, glm::vec2(400.0f, 250.0f)) << "a slide starts in the next frame";
    // Half of the shortest row, 0.25 s, is one frame of 1/8 s, so each row has at least one frame
    // strictly between start and end.
    RunFor(c.Seconds / 2.0);
    const glm::vec2 halfway = Banner().PivotOffset;
    EXPECT_NE(halfway, glm::vec2(400.0f, 250.0f));
    // Only "left the start, not yet at the end" is asked of the midpoint, so the shape of the
    // slide is left open.
    EXPECT_NE(halfway, c.EndsAt);
    RunFor(c.Seconds / 2.0);
    // Compared exactly: the slide has to land on its target, not merely near it.
    EXPECT_EQ(Banner().PivotOffset, c.EndsAt);
}

using G = Glide_UIAnimator;
// The argument count picks the meaning. After the panel, a single number given to MoveX or MoveY
// is a duration and the target is the mirrored position; with a position, a duration and an
// action, the first number is the target. A mirrored move negates one axis, so x 400 becomes -400
// while y stays 250.
INSTANTIATE_TEST_SUITE_P(
    Animator, Moves,
    ::testing::Values(
        MoveCase{"SetXMirrors", [](G& g, engine::UiRect& p) { g.SetX(p); }, 0.0, {-400, 250}},
        MoveCase{"SetYMirrors", [](G& g, engine::UiRect& p) { g.SetY(p); }, 0.0, {400, -250}},
        MoveCase{"SetXTo", [](G& g, engine::UiRect& p) { g.SetX(p, 12.0f); }, 0.0, {12, 250}},
        MoveCase{"SetYTo", [](G& g, engine::UiRect& p) { g.SetY(p, 12.0f); }, 0.0, {400, 12}},
        MoveCase{
            "MoveXMirrorsOverMoveDuration", [](G& g, engine::UiRect& p) { g.MoveX(p); }, 0.5, {-400, 250}},
        MoveCase{
            "MoveYMirrorsOverMoveDuration", [](G& g, engine::UiRect& p) { g.MoveY(p); }, 0.5, {400, -250}},
        MoveCase{"MoveXOverADuration", [](G& g, engine::UiRect& p) { g.MoveX(p, 1.0f); }, 1.0, {-400, 250}},
        MoveCase{"MoveYOverADuration", [](G& g, engine::UiRect& p) { g.MoveY(p, 0.25f); }, 0.25, {400, -250}},
        MoveCase{"MoveXToAPosition",
                 [](G& g, engine::UiRect& p) { g.MoveX(p, 100.0f, 0.25f, {}); },
                 0.25,
                 {100, 250}},
        MoveCase{
            "MoveYToAPosition", [](G& g, engine::UiRect& p) { g.MoveY(p, 0.0f, 0.5f, {}); }, 0.5, {400, 0}}),
    CaseNameOf());

// Two moves of the default 0.5 s run side by side, one with an action and one that hides its
// panel. At 0.375 s neither has finished; at 0.5 s both have.
TEST_F(Animator, AMoveEndsWithItsActionAndAHidingMoveHidesThePanel) {
    int done = 0;
    Glide().MoveX(Banner(), [&] { ++done; });
    Glide().MoveY(Strip(), true);
    RunFor(0.375);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(Object("UI/Strip").IsActive());
    RunFor(0.125);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(Object("UI/Strip").IsActive()) << "hidden after its slide";
    EXPECT_EQ(Strip().PivotOffset.y, -80.0f);

    // The first move left the strip switched off at -80. It must be on again before the next
    // slide, or the IsActive check could not tell "kept shown" from "still hidden".
    Object("UI/Strip").SetSwitchedOn(true);
    Glide().MoveY(Strip(), false);
    RunFor(0.5);
    EXPECT_TRUE(Object("UI/Strip").IsActive()) << "kept shown without TurnOff";
    // This action adds 10 where the first added 1, so a total of 11 shows that both ran exactly
    // once.
    Glide().MoveY(Strip(), 0.0f, 0.25f, [&] { done += 10; });
    RunFor(0.25);
    EXPECT_EQ(done, 11);
}

TEST_F(Animator, TheBannerPassComesInHoldsLeavesAndWaitsOnTheOtherSide) {
    int arrived = 0;
    Glide().MoveeX(Banner(), 0.0f, 2.0f, [&] { ++arrived; });
    RunFor(0.25);
    EXPECT_EQ(Banner().PivotOffset.x, 0.0f);
    EXPECT_EQ(arrived, 1) << "the action runs on arrival";
    RunFor(2.0);
    EXPECT_EQ(Banner().PivotOffset.x, 0.0f) << "held for the delay";
    RunFor(0.125);
    EXPECT_GT(Banner().PivotOffset.x, 0.0f) << "on its way out";
    EXPECT_LT(Banner().PivotOffset.x, 3000.0f);
    RunFor(0.125);
    // The jump comes in the same frame as the arrival at 3000, so only -3000 can be seen once the
    // frame is over.
    EXPECT_EQ(Banner().PivotOffset.x, -3000.0f) << "out to 3000, then at once to the other side";
    EXPECT_EQ(arrived, 1);
}

// The change takes 1 s: 0.5 s out from 400 to -400, the new text at the turning point, then 0.5 s
// back. The check at 0.25 s guards against the text changing while the banner is still leaving.
TEST_F(Animator, TheObjectiveBannerGoesOutChangesItsTextAndComesBack) {
    auto& text = At<engine::RichTextLabel>("UI/Banner/Text");
    Glide().SetObjective(Banner(), text, "Build a fire");
    RunFor(0.25);
    EXPECT_EQ(text.Value, "Find wood");
    RunFor(0.25);
    EXPECT_EQ(Banner().PivotOffset.x, -400.0f);
    EXPECT_EQ(text.Value, "Build a fire") << "changed while out of sight";
    RunFor(0.5);
    EXPECT_EQ(Banner().PivotOffset.x, 400.0f);
}

// Changing to Panels again loads a second animator with it. The instance pointer must still be the
// first object, and after one frame a search of the world must find just that one.
TEST_F(Animator, OneAnimatorLivesAcrossScenes) {
    Glide_UIAnimator* first = Glide_UIAnimator::Instance();
    ASSERT_TRUE(Engine().Scenes().ChangeSceneNow("Panels"));
    Step(FrameSeconds);
    EXPECT_EQ(Glide_UIAnimator::Instance(), first) << "the first stays";
    EXPECT_EQ(World().FindAll<Glide_UIAnimator>().size(), 1u) << "the new scene's copy removed itself";
}

// A tap flips the toggle and the input flags immediately, while the alpha follows over several
// frames. Partway is checked after 0.25 s and the end after 0.625 s in total, and closing is given
// the same 0.625 s.
TEST_F(Animator, TheInfoPanelFadesInAndOutAndTakesTapsOnlyWhenShown) {
    Step(FrameSeconds);
    auto& panel = At<engine::ControlGroup>("UI/Info");
    auto& info = At<Tamberworks::Survival::InfoButton>("UI/InfoToggle");
    EXPECT_FALSE(info.toggle);
    EXPECT_EQ(panel.Alpha(), 0.0f);
    EXPECT_FALSE(panel.Interactable);
    EXPECT_FALSE(panel.BlocksInput);

    Tap("UI/InfoToggle");
    EXPECT_TRUE(info.toggle);
    EXPECT_TRUE(panel.Interactable) << "at once";
    EXPECT_TRUE(panel.BlocksInput);
    RunFor(0.25);
    EXPECT_GT(panel.Alpha(), 0.0f);
    EXPECT_LT(panel.Alpha(), 1.0f);
    RunFor(0.375);
    EXPECT_EQ(panel.Alpha(), 1.0f);

    Tap("UI/InfoToggle");
    EXPECT_FALSE(panel.Interactable);
    EXPECT_FALSE(panel.BlocksInput);
    RunFor(0.625);
    EXPECT_EQ(panel.Alpha(), 0.0f) << "twice: transparent and out of the way again";
    EXPECT_FALSE(info.toggle);
}

} // namespace
} // namespace test
