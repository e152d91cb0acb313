// When a timed wait or call comes due at frames of a sixtieth of a second,
// which no binary fraction holds exactly: the clock is a sum of frame steps,
// the due time a sum of whole seconds, and the two must meet on the frame the
// wait's time is reached, not one frame later. A few frames at the pause scale
// first put the clock off the whole frames, as a briefing does in a level.

#include "support/TestEngine.h"

#include "engine/core/Behaviour.h"

#include <vector>

namespace {

using engine::Routine;

class Waiter : public engine::Behaviour {
public:
    static constexpr const char* TypeName = "DueWaiter";
    std::vector<int64_t> Frames; // frame count at each resume or call

    static void Methods(engine::MethodTable& m) { m.Add("Tick", &Waiter::Tick); }
    void Tick() { Frames.push_back(GetWorld().GetTime().FrameCount()); }

    // As the vitals do: wait, act, wait again, for ever.
    Routine EveryGameSeconds(double seconds) {
        for (;;) {
            co_await engine::WaitGameSeconds{seconds};
            Tick();
        }
    }
    Routine EveryRealSeconds(double seconds) {
        for (;;) {
            co_await engine::WaitRealSeconds{seconds};
            Tick();
        }
    }
};

enum class Kind { GameWaits, RealWaits, RepeatingCall, DelayedCalls };

struct DueCase {
    const char* Name;
    Kind How;
    double Seconds;    // the wait or period
    int PausedFrames;  // frames at the pause scale (0.01) before the waits begin
    int FramesPerWait; // sixtieths in one wait
};

class WaitDueTest : public test::EngineTest, public ::testing::WithParamInterface<DueCase> {};

TEST_P(WaitDueTest, EachWaitEndsOnTheFrameItsTimeIsReached) {
    const DueCase& c = GetParam();
    Waiter& waiter = World().CreateObject("Waiter").Add<Waiter>();
    Step();
    Time().SetTimeScale(0.01f);
    Steps(c.PausedFrames);
    Time().SetTimeScale(1.0f);
    Steps(7); // an arbitrary point between whole seconds
    const int64_t begun = Time().FrameCount();
    switch (c.How) {
    case Kind::GameWaits: waiter.StartRoutine(waiter.EveryGameSeconds(c.Seconds)); break;
    case Kind::RealWaits: waiter.StartRoutine(waiter.EveryRealSeconds(c.Seconds)); break;
    case Kind::RepeatingCall: waiter.CallEvery("Tick", c.Seconds, c.Seconds); break;
    case Kind::DelayedCalls: break;
    }
    constexpr int kWaits = 100;
    for (int i = 0; i < kWaits * c.FramesPerWait; ++i) {
        // A delayed call asked for again between frames, as soon as the last one came.
        if (c.How == Kind::DelayedCalls && !waiter.IsCallPending("Tick")) waiter.CallLater("Tick", c.Seconds);
        Step();
    }
    ASSERT_EQ(waiter.Frames.size(), static_cast<size_t>(kWaits)) << "one frame lost per wait adds up";
    for (int i = 0; i < kWaits; ++i) {
        const int64_t expected = begun + static_cast<int64_t>(i + 1) * c.FramesPerWait;
        EXPECT_EQ(waiter.Frames[static_cast<size_t>(i)], expected) << "wait " << i + 1;
    }
}

const DueCase kDueCases[] = {
    {"GameSecondsAfterAPause", Kind::GameWaits, 1.0, 3, 60},
    {"GameSecondsWithoutAPause", Kind::GameWaits, 1.0, 0, 60},
    {"HalfGameSecondsAfterAPause", Kind::GameWaits, 0.5, 5, 30},
    {"RealSeconds", Kind::RealWaits, 1.0, 3, 60},
    {"ARepeatingCallAfterAPause", Kind::RepeatingCall, 1.0, 3, 60},
    {"DelayedCallsAfterAPause", Kind::DelayedCalls, 1.0, 3, 60},
};

INSTANTIATE_TEST_SUITE_P(Scheduler, WaitDueTest, ::testing::ValuesIn(kDueCases),
                         [](const auto& param) { return std::string(param.param.Name); });

TEST(WaitDueLimitTest, AWaitNeverEndsAFrameEarlyAtThePauseScale) {
    // The tolerance that keeps sums of frame steps from losing a frame must
    // stay far below a frame, even one of game time at the pause scale.
    test::TempFolder data;
    engine::Engine engine(test::TestOptions(data.Path()));
    Waiter& waiter = engine.GetWorld().CreateObject("Waiter").Add<Waiter>();
    engine.GetTime().SetTimeScale(0.01f);
    engine.Step(1.0 / 60.0);
    // A sixtieth of a second at 0.01 is 1/6000 game seconds: 0.001 s is six frames.
    waiter.StartRoutine(waiter.EveryGameSeconds(0.001));
    const int64_t begun = engine.GetTime().FrameCount();
    for (int i = 0; i < 60; ++i)
        engine.Step(1.0 / 60.0);
    ASSERT_EQ(waiter.Frames.size(), 10u);
    for (size_t i = 0; i < waiter.Frames.size(); ++i)
        EXPECT_EQ(waiter.Frames[i], begun + 6 * static_cast<int64_t>(i + 1)) << "wait " << i + 1;
}

} // namespace
