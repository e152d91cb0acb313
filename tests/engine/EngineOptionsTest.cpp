// Engine options the engine cannot run with are refused with a message, and
// such an engine runs no frames instead of spinning.

#include "support/TestEngine.h"

#include <limits>

namespace {

TEST(EngineOptionsTest, OnlyAPositiveFiniteFrameDeltaIsAccepted) {
    // NaN needs its own row because it compares false with everything, so a check for "zero or
    // less" alone would let it through. Infinity is likewise positive but not finite.
    const struct {
        double FrameDelta;
        bool Accepted;
    } cases[] = {
        {1.0 / 60.0, true},
        {0.5, true},
        {0.0, false},
        {-1.0 / 60.0, false},
        {std::numeric_limits<double>::quiet_NaN(), false},
        {std::numeric_limits<double>::infinity(), false},
    };
    for (const auto& c : cases) {
        engine::EngineOptions options;
        options.FrameDelta = c.FrameDelta;
        const auto problem = options.Validate();
        // Validate returns a message when it refuses and nothing when it accepts, hence the
        // negation.
        EXPECT_EQ(!problem.has_value(), c.Accepted) << "frame delta " << c.FrameDelta;
        if (problem) {
            EXPECT_NE(problem->find("frame delta must be a positive number of seconds"), std::string::npos)
                << *problem;
        }
    }
}

TEST(EngineOptionsTest, AnEngineWithAZeroFrameDeltaRefusesToRunInsteadOfSpinning) {
    // Declared before the engine, so the folder is removed only after the engine is gone.
    test::TempFolder data;
    engine::Log::ClearHistory();
    engine::EngineOptions options = test::TestOptions(data.Path());
    options.FrameDelta = 0.0;
    engine::Engine engine(std::move(options));

    EXPECT_FALSE(engine.CanRun());
    EXPECT_TRUE(engine::Log::Contains("Engine options refused, no frames will run: the frame delta must be a "
                                      "positive number of seconds, got 0"));
    EXPECT_TRUE(engine.QuitRequested()) << "loops that run until quit end at once";
    EXPECT_EQ(engine.RunFor(1.0), 0);
    engine.RunFrames(3);
    // This step brings a valid delta of its own, yet it must not count as a frame either.
    engine.Step(1.0 / 60.0);
    EXPECT_EQ(engine.GetTime().FrameCount(), 0);
    // The console switch belongs to the log and not to this engine, so it is set on again for the
    // tests that follow.
    engine::Log::SetConsole(true);
}

} // namespace
