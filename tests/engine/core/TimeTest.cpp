// Frame time, fixed steps and the seeded random source.

#include "support/TestEngine.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Random.h"

namespace {

// Checks how real frame time becomes game time and physics steps, and that the random source
// repeats for a given seed. The counter behaviour tallies physics steps and keeps the last delta
// it was given, while the tests drive the clock with chosen frame lengths and scales.
class StepCounter : public engine::Behaviour {
public:
    int FixedSteps = 0;
    double FixedDeltaSeen = 0.0;
    void OnPhysicsStep(double dt) override {
        ++FixedSteps;
        FixedDeltaSeen = dt;
    }
};

class TimeTest : public test::EngineTest {};

TEST_F(TimeTest, FixedStepsFollowGameTime) {
    struct Case {
        float Scale;
        double FrameDelta;
        int Frames;
        int ExpectedSteps;
    };
    const Case cases[] = {
        {1.0f, 1.0 / 60.0, 60, 50}, // one second: fifty 0.02-second steps
        {0.5f, 1.0 / 60.0, 60, 25},
        {1.0f, 0.02, 10, 10},
        {0.0f, 1.0 / 60.0, 60, 0},
    };
    for (const auto& c : cases) {
        // A new engine for each case keeps game time left over from the previous one from adding a
        // step.
        RestartEngine();
        Time().SetTimeScale(c.Scale);
        auto& counter = World().CreateObject("Counter").Add<StepCounter>();
        Step(0.0); // starts the behaviour
        Steps(c.Frames, c.FrameDelta);
        EXPECT_EQ(counter.FixedSteps, c.ExpectedSteps) << "scale " << c.Scale;
        // With the scale at 0 no step runs and the recorded delta keeps its initial 0.0, so there
        // is nothing to compare.
        if (c.ExpectedSteps > 0) {
            EXPECT_DOUBLE_EQ(counter.FixedDeltaSeen, 0.02);
        }
    }
}

TEST_F(TimeTest, DeltasAndClocks) {
    Time().SetTimeScale(0.5f);
    Step(0.1);
    EXPECT_DOUBLE_EQ(Time().RealDelta(), 0.1);
    EXPECT_DOUBLE_EQ(Time().GameDelta(), 0.05);
    Step(2.0); // a stall: game time advances by at most the maximum delta
    EXPECT_DOUBLE_EQ(Time().RealTime(), 2.1);
    // The stall counts as a third of a second, halved by the scale: 0.05 + 0.1667 is about 0.2167.
    // Real time above takes the full 2.0.
    EXPECT_NEAR(Time().GameTime(), 0.05 + 0.5 / 3.0, 1e-9);
    EXPECT_EQ(Time().FrameCount(), 2);
    EXPECT_EQ(Engine().RunFor(1.0), 60) << "the simulated clock gives sixty frames a second";
}

TEST(RandomTest, SameSeedSameSequenceAndRangesHold) {
    engine::Random a(42);
    engine::Random b(42);
    engine::Random c(43);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        // Both generators must make the same calls in the same order to stay in step. The integer
        // range excludes its upper bound, while the float range may reach it.
        const int x = a.Between(3, 9);
        EXPECT_EQ(x, b.Between(3, 9));
        EXPECT_GE(x, 3);
        EXPECT_LT(x, 9);
        const float f = a.Between(-1.0f, 1.0f);
        EXPECT_EQ(f, b.Between(-1.0f, 1.0f));
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
        const uint32_t fromA = a.NextUInt();
        EXPECT_EQ(fromA, b.NextUInt());
        if (c.NextUInt() != fromA) differs = true;
    }
    EXPECT_TRUE(differs);
    // An empty range gives its lower bound, although the upper bound is otherwise excluded.
    EXPECT_EQ(a.Between(5, 5), 5);
}

} // namespace
