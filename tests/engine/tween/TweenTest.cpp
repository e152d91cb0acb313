// Single tweens on the simulated clock: the curves at sample times, what each
// kind of tween writes, game and real time, when a tween starts moving,
// killing, and elements destroyed under a tween.

#include "TweenFixture.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"

#include <cmath>
#include <limits>
#include <string>

namespace {

using engine::Ease;
using test::TweenTest;

// Values of a 0 -> 100 move over one second, sampled at each quarter.
TEST_F(TweenTest, EveryCurveAtSampleTimes) {
    struct Case {
        Ease Curve;
        float At[4]; // t = 0.25, 0.5, 0.75, 1
    };
    // Each entry is 100 times the curve's value at t. For t = 0.25, InQuad gives 0.25 * 0.25 =
    // 0.0625, so 6.25, and OutQuad gives 1 - 0.75 * 0.75 = 0.4375, so 43.75. InOutSine gives (1 -
    // cos(pi / 4)) / 2 = 0.146447.
    const Case cases[] = {
        {Ease::Linear, {25.0f, 50.0f, 75.0f, 100.0f}},
        {Ease::InQuad, {6.25f, 25.0f, 56.25f, 100.0f}},
        {Ease::OutQuad, {43.75f, 75.0f, 93.75f, 100.0f}},
        {Ease::InOutQuad, {12.5f, 50.0f, 87.5f, 100.0f}},
        {Ease::InCubic, {1.5625f, 12.5f, 42.1875f, 100.0f}},
        {Ease::OutCubic, {57.8125f, 87.5f, 98.4375f, 100.0f}},
        {Ease::InOutCubic, {6.25f, 50.0f, 93.75f, 100.0f}},
        {Ease::InOutSine, {14.6447f, 50.0f, 85.3553f, 100.0f}},
        {Ease::OutBack, {81.7410f, 108.7698f, 106.4137f, 100.0f}}, // past the end, then back
    };
    for (const Case& c : cases) {
        auto& rect = *MakeElement("Panel").Get<engine::UiRect>();
        // The start is x = 0, which the table assumes. The odd y value would show a tween that
        // writes the whole vector.
        rect.PivotOffset = {0.0f, -7.0f};
        const auto handle = Tweens().Play(engine::PivotOffsetXTo(rect, 100.0f, 1.0).WithEase(c.Curve));
        for (int quarter = 0; quarter < 4; ++quarter) {
            // Two frames of 0.125 s make one quarter of the second.
            Run(2);
            EXPECT_NEAR(rect.PivotOffset.x, c.At[quarter], 1e-3f)
                << "curve " << static_cast<int>(c.Curve) << " at t = " << 0.25 * (quarter + 1);
        }
        // Compared without a tolerance: the last step must write the target itself and not a value
        // with rounding left in it.
        EXPECT_EQ(rect.PivotOffset.x, 100.0f) << "the end value exactly";
        EXPECT_EQ(rect.PivotOffset.y, -7.0f) << "the other axis is left alone";
        EXPECT_FALSE(handle.IsPlaying());
        World().Destroy(&rect.Owner());
    }
}

// Halfway through a one-second tween on the default curve (OutQuad: 0.75 of
// the way from where it was), each kind has moved its own value and nothing else.
TEST_F(TweenTest, EachKindWritesItsOwnValue) {
    // One row per kind of tween: Make builds it and Read returns the value it should move. Both
    // are plain function pointers, so the lambdas in the table must not capture anything.
    struct Case {
        const char* Name;
        engine::Tween (*Make)(engine::SceneObject&);
        float (*Read)(const engine::SceneObject&);
        // Expected after 0.5 s, worked out from the start values set in the loop: x goes from 10
        // to 40, so 10 + 0.75 * 30 = 32.5, and y from 20 to -40, so 20 - 0.75 * 60 = -25. An
        // opacity going from 1 to 0 is at 0.25.
        float Half;
        float End;
    };
    using engine::SceneObject;
    const Case cases[] = {
        {"anchored x",
         [](SceneObject& o) { return engine::PivotOffsetXTo(*o.Get<engine::UiRect>(), 40.0f, 1.0); },
         [](const SceneObject& o) { return o.Get<engine::UiRect>()->PivotOffset.x; }, 32.5f, 40.0f},
        {"anchored y",
         [](SceneObject& o) { return engine::PivotOffsetYTo(*o.Get<engine::UiRect>(), -40.0f, 1.0); },
         [](const SceneObject& o) { return o.Get<engine::UiRect>()->PivotOffset.y; }, -25.0f, -40.0f},
        {"image opacity",
         [](SceneObject& o) { return engine::OpacityTo(*o.Get<engine::Image>(), 0.0f, 1.0); },
         [](const SceneObject& o) { return o.Get<engine::Image>()->Color.a; }, 0.25f, 0.0f},
        {"texture image opacity",
         [](SceneObject& o) { return engine::OpacityTo(*o.Get<engine::TextureImage>(), 0.0f, 1.0); },
         [](const SceneObject& o) { return o.Get<engine::TextureImage>()->Color.a; }, 0.25f, 0.0f},
        {"label opacity",
         [](SceneObject& o) { return engine::OpacityTo(*o.Get<engine::TextLabel>(), 0.0f, 1.0); },
         [](const SceneObject& o) { return o.Get<engine::TextLabel>()->Color.a; }, 0.25f, 0.0f},
        {"rich label opacity",
         [](SceneObject& o) { return engine::OpacityTo(*o.Get<engine::RichTextLabel>(), 0.0f, 1.0); },
         [](const SceneObject& o) { return o.Get<engine::RichTextLabel>()->Color.a; }, 0.25f, 0.0f},
        {"group opacity",
         [](SceneObject& o) { return engine::OpacityTo(*o.Get<engine::ControlGroup>(), 0.0f, 1.0); },
         [](const SceneObject& o) { return o.Get<engine::ControlGroup>()->Alpha(); }, 0.25f, 0.0f},
        {"opacity on an overshooting curve stays within 0..1",
         [](SceneObject& o) {
             // Starts from 0 so that the curve would overshoot: OutBack is at about 1.088 halfway,
             // and the opacity must be held at 1.
             o.Get<engine::Image>()->Color.a = 0.0f;
             return engine::OpacityTo(*o.Get<engine::Image>(), 1.0f, 1.0).WithEase(Ease::OutBack);
         },
         [](const SceneObject& o) { return o.Get<engine::Image>()->Color.a; }, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SceneObject& element = MakeElement(c.Name);
        // Everything a tween could wrongly touch, with values of its own.
        auto& rect = *element.Get<engine::UiRect>();
        rect.PivotOffset = {10.0f, 20.0f};
        rect.SizeOverAnchors = {100.0f, 50.0f};
        element.Get<engine::TextLabel>()->Color = {0.2f, 0.4f, 0.6f, 1.0f};
        // Adds up the seven values the tweens in the table can move, so that a single number shows
        // whether the others changed. A new kind of tween needs its value added here.
        auto sum = [&](const SceneObject& o) {
            const auto* r = o.Get<engine::UiRect>();
            return r->PivotOffset.x + r->PivotOffset.y + o.Get<engine::Image>()->Color.a +
                   o.Get<engine::TextureImage>()->Color.a + o.Get<engine::TextLabel>()->Color.a +
                   o.Get<engine::RichTextLabel>()->Color.a + o.Get<engine::ControlGroup>()->Alpha();
        };
        const engine::Tween tween = c.Make(element);
        // The sum without the value under test. For "anchored x" it is 20 for y plus five
        // opacities of 1, so 25, and it must still be 25 at the halfway check.
        const float othersBefore = sum(element) - c.Read(element);
        Tweens().Play(tween);
        Run(4);
        EXPECT_NEAR(c.Read(element), c.Half, 1e-5f) << c.Name;
        EXPECT_NEAR(sum(element) - c.Read(element), othersBefore, 1e-5f) << c.Name << ": other values moved";
        Run(4);
        EXPECT_NEAR(c.Read(element), c.End, 1e-6f) << c.Name;
        // The size and the label's RGB are not part of the sum and are compared on their own; an
        // opacity tween must change alpha alone.
        EXPECT_EQ(rect.SizeOverAnchors, glm::vec2(100.0f, 50.0f)) << c.Name;
        EXPECT_EQ(glm::vec3(element.Get<engine::TextLabel>()->Color), glm::vec3(0.2f, 0.4f, 0.6f)) << c.Name;
        World().Destroy(&element);
    }
}

TEST_F(TweenTest, GameTimeByDefaultRealTimeOnRequest) {
    auto& game = *MakeElement("Game").Get<engine::UiRect>();
    auto& real = *MakeElement("Real").Get<engine::UiRect>();
    const auto gameTween = Tweens().Play(engine::PivotOffsetXTo(game, 100.0f, 0.5).WithEase(Ease::Linear));
    // The clock is chosen through the handle after Play(), before a frame has run, so the whole
    // tween is in real time.
    Tweens().Play(engine::PivotOffsetXTo(real, 100.0f, 0.5).WithEase(Ease::Linear)).UseRealTime();

    Time().SetTimeScale(0.0f);
    // Two frames are 0.25 s, half of the 0.5 s tween: real time reaches 50 while game time has not
    // moved.
    Run(2);
    EXPECT_EQ(game.PivotOffset.x, 0.0f) << "game time stands still at scale 0";
    EXPECT_EQ(real.PivotOffset.x, 50.0f) << "real time does not";
    Run(2);
    EXPECT_EQ(real.PivotOffset.x, 100.0f);
    EXPECT_TRUE(gameTween.IsPlaying());

    Time().SetTimeScale(0.5f);
    // Four frames are 0.5 s of real time and 0.25 s of game time at scale 0.5, so the waiting
    // tween reaches its middle. It goes on from where it stood and is not restarted.
    Run(4);
    EXPECT_EQ(game.PivotOffset.x, 50.0f) << "half a real second at half speed is a quarter of game time";
    Run(4);
    EXPECT_EQ(game.PivotOffset.x, 100.0f);
    EXPECT_FALSE(gameTween.IsPlaying());
}

// Plays a tween from its OnFrame when asked, as game code does.
class Mover : public engine::Behaviour {
public:
    engine::UiRect* Rect = nullptr;
    bool PlayNow = false;
    void OnFrame(double) override {
        if (!PlayNow) return;
        // Cleared first, so one request plays one tween and not a new one in each frame.
        PlayNow = false;
        engine::TweensOf(GetWorld()).Play(engine::PivotOffsetXTo(*Rect, 80.0f, 0.5).WithEase(Ease::Linear));
    }
};

TEST_F(TweenTest, ATweenMovesFromTheFirstFrameAfterItWasPlayed) {
    auto& rect = *MakeElement("Panel").Get<engine::UiRect>();
    auto& mover = World().CreateObject("Mover").Add<Mover>();
    mover.Rect = &rect;
    Run(1);
    // The tween is played from OnFrame() during the next Run(1), in the middle of a frame and not
    // between two frames as in the other tests.
    mover.PlayNow = true;
    Run(1);
    EXPECT_EQ(rect.PivotOffset.x, 0.0f) << "that frame's time passed before the tween was played";
    Run(1);
    // One frame is a quarter of the 0.5 s tween, so x moves by 80 / 4 = 20.
    EXPECT_EQ(rect.PivotOffset.x, 20.0f);
    Run(3);
    EXPECT_EQ(rect.PivotOffset.x, 80.0f) << "four frames after it was played";
}

TEST_F(TweenTest, KillingATargetsTweensStopsThemWhereTheyAre) {
    engine::SceneObject& panel = MakeElement("Panel");
    engine::SceneObject& other = MakeElement("Other");
    auto& rect = *panel.Get<engine::UiRect>();
    int completions = 0;
    auto count = [&completions] { ++completions; };
    const auto move = Tweens().Play(engine::PivotOffsetXTo(rect, 100.0f, 1.0).WithEase(Ease::Linear));
    Tweens().Play(engine::OpacityTo(*panel.Get<engine::Image>(), 0.0f, 1.0)).OnComplete(count);
    // Shares the counter with the tween that gets killed, so the final count of 1 shows that just
    // this one completed.
    const auto otherMove =
        Tweens().Play(engine::PivotOffsetXTo(*other.Get<engine::UiRect>(), 100.0f, 1.0)).OnComplete(count);
    Run(2);

    // The return value is the number of tweens stopped. Given a component it takes that
    // component's tweens; given an object, those of the components on it.
    EXPECT_EQ(Tweens().KillTweensOf(rect), 1) << "only the tween of that component";
    EXPECT_FALSE(move.IsPlaying());
    // The move is already gone, so the 1 is the image's opacity tween.
    EXPECT_EQ(Tweens().KillTweensOf(panel), 1) << "the object's other components' tweens";
    EXPECT_EQ(Tweens().KillTweensOf(panel), 0);
    const float alpha = panel.Get<engine::Image>()->Color.a;
    // A full second more, enough for both killed tweens to have finished had they still been
    // playing. x stays at 25, where two frames of the linear move had brought it.
    Run(8);
    EXPECT_EQ(rect.PivotOffset.x, 25.0f);
    EXPECT_EQ(panel.Get<engine::Image>()->Color.a, alpha);
    EXPECT_EQ(completions, 1) << "a killed tween does not complete; the other element's does";
    EXPECT_FALSE(otherMove.IsPlaying());
    EXPECT_EQ(other.Get<engine::UiRect>()->PivotOffset.x, 100.0f);

    // A handle kills its own tween once; afterwards every call is a no-op.
    auto again = Tweens().Play(engine::PivotOffsetXTo(rect, 0.0f, 1.0));
    EXPECT_TRUE(again.Kill());
    EXPECT_FALSE(again.Kill());
    // Calls on a handle whose tween is gone must neither fail nor run the callback, so code may
    // keep a handle without checking it first.
    again.OnComplete(count).UseRealTime();
    Run(10);
    EXPECT_EQ(rect.PivotOffset.x, 25.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tweens().PlayingCount(), 0u);
    EXPECT_FALSE(engine::TweenHandle().IsPlaying()) << "an empty handle is not playing either";
}

TEST_F(TweenTest, ATweenOfADestroyedElementEndsQuietly) {
    engine::SceneObject& panel = MakeElement("Panel");
    int completions = 0;
    const auto handle = Tweens()
                            .Play(engine::OpacityTo(*panel.Get<engine::ControlGroup>(), 0.0f, 1.0))
                            .OnComplete([&completions] { ++completions; });
    Run(2);
    engine::Log::ClearHistory();
    // Only the element is destroyed. The tween is not killed by the test, so the tween system has
    // to notice by itself that its target is gone.
    World().Destroy(&panel);
    Run(1);
    EXPECT_EQ(World().Find("Canvas/Panel"), nullptr);
    Run(1);
    EXPECT_FALSE(handle.IsPlaying());
    Run(10);
    // Ending because the target is gone is not completion, so the callback does not run.
    EXPECT_EQ(completions, 0);
    // The history was cleared just before Destroy(), so one message of any kind fails this.
    // GoogleTest evaluates the streamed text only on failure, so front() is not called on an empty
    // history.
    EXPECT_TRUE(engine::Log::History().empty()) << engine::Log::History().front().Text;
    EXPECT_EQ(Tweens().PlayingCount(), 0u);
}

TEST_F(TweenTest, ANonFiniteTargetIsSkippedWithAWarning) {
    auto& rect = *MakeElement("Panel").Get<engine::UiRect>();
    // A start value other than 0 shows that the tween wrote nothing, neither NaN nor a reset to 0.
    rect.PivotOffset.x = 5.0f;
    bool completed = false;
    Tweens()
        .Play(engine::PivotOffsetXTo(rect, std::numeric_limits<float>::quiet_NaN(), 1.0))
        .OnComplete([&completed] { completed = true; });
    Run(1);
    EXPECT_EQ(rect.PivotOffset.x, 5.0f);
    // A skipped tween still reports completion, so game code that goes on from OnComplete() does
    // not get stuck.
    EXPECT_TRUE(completed) << "nothing is left to do";
    EXPECT_TRUE(engine::Log::Contains("A tween of 'Canvas/Panel' to a non-finite value is skipped"));
}

} // namespace
