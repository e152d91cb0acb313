// Countdown labels formatted only when the shown second changes: the trap's
// and the timer's labels on the Hearth fixture still read the right second at
// every frame, and a label someone else wrote, or a label swapped in, shows
// the countdown again at the next frame.

#include "SurvivalFixture.h"

#include "survival/MinutesSeconds.h"
#include "survival/Timer.h"
#include "survival/Trap.h"

namespace test {
namespace {

using Tamberworks::Survival::CountdownText;
using Tamberworks::Survival::MinutesSeconds;
using Tamberworks::Survival::Timer;
using Tamberworks::Survival::Trap;

TEST(CountdownText, ShowsTheSecondOnEachSideOfEveryBoundary) {
    engine::TextLabel label;
    CountdownText text;
    struct Case {
        double Seconds;
        const char* Shown;
    };
    // In countdown order, as frames would show them, with the label's text
    // checked after every call rather than only where the second changes.
    for (const Case c : {Case{61.0, "01:01"}, Case{60.0001, "01:00"}, Case{60.0, "01:00"},
                         Case{59.9999, "00:59"}, Case{59.0, "00:59"}, Case{58.99, "00:58"}, Case{10.0, "00:10"},
                         Case{9.999, "00:09"}, Case{1.0, "00:01"}, Case{0.999, "00:00"}, Case{0.0, "00:00"},
                         Case{-0.5, "00:00"}, Case{std::nan(""), "00:00"}, Case{20.0, "00:20"}}) {
        text.Show(label, c.Seconds);
        EXPECT_EQ(label.Value, c.Shown) << c.Seconds;
        EXPECT_EQ(label.Value, MinutesSeconds(c.Seconds)) << c.Seconds;
    }
}

TEST(CountdownText, AnOverwrittenOrNewLabelIsWrittenAgainWithinTheSameSecond) {
    engine::TextLabel first, second;
    CountdownText text;
    text.Show(first, 12.5);
    first.Value = "written by someone else";
    text.Show(first, 12.4);
    EXPECT_EQ(first.Value, "00:12");
    text.Show(second, 12.3);
    EXPECT_EQ(second.Value, "00:12") << "a label swapped in mid-second";
}

class CountdownLabels : public SurvivalTest {};

TEST_F(CountdownLabels, ATrapsLabelReadsItsTimeAtEveryFrameOfTheCountdown) {
    Load("Hearth");
    Step(FrameSeconds);
    auto& trap = At<Trap>("Trap");
    auto& label = At<engine::TextLabel>("UI/TrapTime");
    trap.Interact(Object("Player").GetTransform());
    ASSERT_FALSE(trap.IsPreyAvailable);
    // Frames of 1/60 s do not land on whole seconds, so the second changes between frames.
    constexpr double Frame = 1.0 / 60.0;
    int changes = 0;
    std::string last = label.Value;
    for (int frame = 0; frame < 21 * 60 && !trap.IsPreyAvailable; ++frame) {
        Step(Frame);
        ASSERT_EQ(label.Value, MinutesSeconds(trap.timeValue)) << "frame " << frame << ", " << trap.timeValue;
        if (frame == 30) label.Value = "tampered";
        changes += label.Value != last;
        last = label.Value;
    }
    EXPECT_TRUE(trap.IsPreyAvailable);
    EXPECT_GE(changes, 20) << "from 00:19 down to 00:00, a change a second";
}

TEST_F(CountdownLabels, ATimersLabelReadsItsTimeAndColourAtEveryFrame) {
    Load("Hearth");
    auto& timer = At<Timer>("Countdown");
    auto& label = At<engine::TextLabel>("UI/Countdown");
    constexpr double Frame = 1.0 / 60.0;
    for (int frame = 0; frame < 17 * 60; ++frame) {
        Step(Frame);
        ASSERT_EQ(label.Value, MinutesSeconds(timer.timeValue)) << "frame " << frame << ", " << timer.timeValue;
        if (timer.timeValue < 10.0f) {
            ASSERT_EQ(label.Color, Timer::Red) << timer.timeValue;
        }
    }
    EXPECT_EQ(label.Value, "00:00");
}

} // namespace
} // namespace test
