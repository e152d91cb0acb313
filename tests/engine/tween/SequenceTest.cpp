// Sequences on the simulated clock: appended tweens, intervals and callbacks
// in order, time carried from step to step, callbacks that play or kill
// tweens, and elements destroyed or killed partway through.

#include "TweenFixture.h"

#include "engine/core/Log.h"

#include <gmock/gmock.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::Ease;
using test::TweenTest;
using ::testing::ElementsAre;
using ::testing::Pair;

// Plays sequences of tweens, pauses and callbacks on the simulated clock and checks both the
// values on the elements and the frame in which each callback ran. Note() makes callbacks that add
// a name and a frame number to events_, counted from the last Start(), so Start() belongs just
// before the frames a test wants to count. With eighth-second frames a half-second step takes four
// of them, which is where the expected frame numbers come from.
class SequenceTest : public TweenTest {
protected:
    // Appends a callback that notes its name and the frame it ran in.
    std::function<void()> Note(std::string name) {
        // start_ is read when the callback runs, not when it is made. Callbacks can therefore be
        // appended before Start(), and a sequence played twice counts from the latest one.
        return [this, name] { events_.emplace_back(name, Time().FrameCount() - start_); };
    }
    void Start() { start_ = Time().FrameCount(); }

    int64_t start_ = 0;
    std::vector<std::pair<std::string, int64_t>> events_;
};

TEST_F(SequenceTest, StepsRunInOrderWithIntervalsAndCallbacks) {
    auto& rect = *MakeElement("Panel").Get<engine::UiRect>();
    engine::Sequence sequence;
    // The x move ends at 0.5 s (frame 4), the interval at 1.0 s (frame 8) and the y move at 1.25 s
    // (frame 10).
    sequence.Append(engine::PivotOffsetXTo(rect, 100.0f, 0.5).WithEase(Ease::Linear))
        .AppendCallback(Note("x moved"))
        .AppendInterval(0.5)
        .AppendCallback(Note("waited"))
        .Append(engine::PivotOffsetYTo(rect, 50.0f, 0.25).WithEase(Ease::Linear))
        .AppendCallback(Note("y moved"));
    Start();
    const auto handle = Tweens().Play(sequence).OnComplete(Note("complete"));

    Run(2);
    EXPECT_EQ(rect.PivotOffset.x, 50.0f);
    Run(2);
    EXPECT_EQ(rect.PivotOffset.x, 100.0f);
    Run(2);
    rect.PivotOffset.y = 30.0f; // moved by someone else during the interval
    Run(2);
    EXPECT_EQ(rect.PivotOffset.y, 30.0f) << "the y move starts from where the element is when it is reached";
    Run(1);
    // One of the y move's two frames has passed, so it is halfway from 30 to 50. A start value
    // taken when the sequence was played would give 25.
    EXPECT_EQ(rect.PivotOffset.y, 40.0f);
    EXPECT_TRUE(handle.IsPlaying());
    Run(1);
    EXPECT_EQ(rect.PivotOffset.y, 50.0f);
    EXPECT_FALSE(handle.IsPlaying());
    // Extra frames, to show that no callback runs a second time.
    Run(4);
    EXPECT_THAT(events_, ElementsAre(Pair("x moved", 4), Pair("waited", 8), Pair("y moved", 10),
                                     Pair("complete", 10)));
}

TEST_F(SequenceTest, TimeCarriesOverFromStepToStep) {
    auto& rect = *MakeElement("Panel").Get<engine::UiRect>();
    engine::Sequence sequence;
    sequence.Append(engine::PivotOffsetXTo(rect, 100.0f, 0.5).WithEase(Ease::Linear))
        .Append(engine::PivotOffsetYTo(rect, 100.0f, 0.5).WithEase(Ease::Linear));
    const auto handle = Tweens().Play(sequence);
    Steps(1, 0.3);
    // 0.3 of 0.5 s is 60 of 100. Steps of 0.3 s are not exact in binary, so values along the way
    // are compared with a tolerance, while the end values must be exact.
    EXPECT_NEAR(rect.PivotOffset.x, 60.0f, 1e-3f);
    Steps(1, 0.3);
    EXPECT_EQ(rect.PivotOffset.x, 100.0f);
    EXPECT_NEAR(rect.PivotOffset.y, 20.0f, 1e-3f) << "the 0.1 s past the first move went into the second";
    Steps(1, 0.3);
    EXPECT_NEAR(rect.PivotOffset.y, 80.0f, 1e-3f);
    EXPECT_TRUE(handle.IsPlaying());
    Steps(1, 0.1);
    EXPECT_EQ(rect.PivotOffset.y, 100.0f);
    EXPECT_FALSE(handle.IsPlaying()) << "1.0 s in all, however the frames fell";
}

TEST_F(SequenceTest, CallbacksMayPlayAndKillTweensAndAThrowIsLogged) {
    auto& group = *MakeElement("Fade").Get<engine::ControlGroup>();
    group.SetAlpha(0.0f);
    // Fade in, then out again when the first fade completes.
    Tweens().Play(engine::OpacityTo(group, 1.0f, 0.25).WithEase(Ease::Linear)).OnComplete([this, &group] {
        // Called while the tween system is finishing another tween, so Play has to work from
        // inside its update.
        Tweens().Play(engine::OpacityTo(group, 0.0f, 0.5).WithEase(Ease::Linear));
    });
    Run(2);
    EXPECT_EQ(group.Alpha(), 1.0f);
    Run(1);
    EXPECT_EQ(group.Alpha(), 0.75f) << "a tween played from a completion moves from the next frame on";
    Run(3);
    EXPECT_EQ(group.Alpha(), 0.0f);

    auto& rect = *MakeElement("Panel").Get<engine::UiRect>();
    // Filled in by Play below and captured by reference. The callback that kills it runs in the
    // first frame afterwards, when the handle is already set.
    engine::TweenHandle self;
    engine::Sequence sequence;
    sequence.AppendCallback([] { throw std::runtime_error("no such panel"); })
        .AppendCallback(Note("after the throw"))
        .AppendCallback([&self] { self.Kill(); })
        .Append(engine::PivotOffsetXTo(rect, 100.0f, 0.25))
        .AppendCallback(Note("after the kill"));
    Start();
    self = Tweens().Play(sequence).OnComplete(Note("complete"));
    Run(4);
    // Callbacks take no time, so all three run in frame 1. The throw does not stop the sequence;
    // the kill does, and with it the move, the last note and the completion.
    EXPECT_THAT(events_, ElementsAre(Pair("after the throw", 1)));
    EXPECT_EQ(rect.PivotOffset.x, 0.0f);
    EXPECT_TRUE(engine::Log::Contains("A tween callback threw: no such panel"));
}

TEST_F(SequenceTest, AnElementDestroyedOrKilledPartwayEndsTheSequenceQuietly) {
    auto& first = *MakeElement("First").Get<engine::UiRect>();
    auto& second = *MakeElement("Second").Get<engine::UiRect>();
    engine::Sequence sequence;
    sequence.Append(engine::PivotOffsetXTo(first, 100.0f, 0.5))
        .AppendCallback(Note("first moved"))
        .Append(engine::PivotOffsetXTo(second, 100.0f, 0.5))
        .AppendCallback(Note("second moved"));
    Start();
    const auto killed = Tweens().Play(sequence).OnComplete(Note("complete"));
    Run(1);
    // The whole sequence counts as one tween, however many steps it has.
    EXPECT_EQ(Tweens().KillTweensOf(second.Owner()), 1) << "killed by an element only a later step moves";
    EXPECT_FALSE(killed.IsPlaying());
    const float where = first.PivotOffset.x;
    Run(4);
    EXPECT_EQ(first.PivotOffset.x, where);
    EXPECT_TRUE(events_.empty());

    first.PivotOffset.x = 0.0f;
    engine::Log::ClearHistory();
    Start();
    // The same Sequence object is played a second time, so playing and killing it must leave its
    // steps intact.
    const auto again = Tweens().Play(sequence).OnComplete(Note("complete"));
    // Destroyed before any frame runs. The first move still finishes at frame 4, and the sequence
    // ends only where it reaches the missing element.
    World().Destroy(&second.Owner());
    Run(8);
    EXPECT_FALSE(again.IsPlaying());
    EXPECT_THAT(events_, ElementsAre(Pair("first moved", 4))) << "nothing after the destroyed element's step";
    EXPECT_EQ(first.PivotOffset.x, 100.0f);
    EXPECT_TRUE(engine::Log::History().empty()) << engine::Log::History().front().Text;
}

} // namespace
