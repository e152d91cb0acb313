// Delayed and repeating calls by method name, and named messages.

#include "support/TestEngine.h"

#include "engine/core/Behaviour.h"

#include <gmock/gmock.h>

#include <limits>

using ::testing::ElementsAre;

namespace {

// Tests calls made by method name: delayed, repeating, and sent at once through an object. The
// behaviour publishes its methods in a table, and both the scheduler and the message call find
// them there by string. Each tick stores the game time it ran at, so tests can compare exact due
// times after stepping the clock in quarter-second frames.
class Ticker : public engine::Behaviour {
public:
    static constexpr const char* TypeName = "Ticker";
    std::vector<double> Calls; // game time of each Tick
    int Received = 0;
    std::string LastText;

    // Names not added here cannot be called: scheduling or sending them is logged and runs
    // nothing.
    static void Methods(engine::MethodTable& m) {
        m.Add("Tick", &Ticker::Tick);
        m.Add("Add", &Ticker::Add);
        m.Add("Say", &Ticker::Say);
    }
    void Tick() { Calls.push_back(GetWorld().GetTime().GameTime()); }
    void Add(int amount) { Received += amount; }
    void Say(const std::string& text) { LastText = text; }
};

class InvokeTest : public test::EngineTest {
protected:
    Ticker& MakeTicker() { return World().CreateObject("Ticker").Add<Ticker>(); }
    // Quarter-second frames are exact in binary, so due times land on frames.
    void Run(double seconds) { Steps(static_cast<int>(seconds * 4 + 0.5), 0.25); }
};

TEST_F(InvokeTest, RepeatingCallFirstAfterTheDelayThenEveryPeriodUntilCancelled) {
    Ticker& ticker = MakeTicker();
    ticker.CallEvery("Tick", 1.0, 0.5);
    EXPECT_TRUE(ticker.IsCallPending("Tick"));
    // Ten frames of 0.25 s, with calls landing on frames 4, 6, 8 and 10.
    Run(2.5);
    EXPECT_THAT(ticker.Calls, ElementsAre(1.0, 1.5, 2.0, 2.5));
    ticker.CancelCalls();
    Run(2.0);
    EXPECT_EQ(ticker.Calls.size(), 4u);
    EXPECT_FALSE(ticker.IsCallPending("Tick"));
}

TEST_F(InvokeTest, RepeatingCallFollowsGameTime) {
    Ticker& ticker = MakeTicker();
    Time().SetTimeScale(0.5f);
    ticker.CallEvery("Tick", 0.0, 1.0);
    // Sixteen frames at half speed make 2.0 game seconds. The period counts from the first call at
    // 0.125, so a third call would be due at 2.125, after the run ends.
    Run(4.0);
    // First on the next frame (game time 0.125), then every game second = two real seconds.
    EXPECT_THAT(ticker.Calls, ElementsAre(0.125, 1.125));
}

TEST_F(InvokeTest, DelayedCallRunsOnceAndCancelByNameLeavesOthers) {
    Ticker& ticker = MakeTicker();
    ticker.CallLater("Tick", 0.5);
    ticker.CallEvery("Tick", 0.25, 0.25);
    ticker.CancelCalls("Tick");
    Run(1.0);
    EXPECT_TRUE(ticker.Calls.empty()) << "cancelling a name cancels every pending call of it";

    // The clock stands at 1.0 here, so the call is due at 1.5. Running on to 3.0 shows that it
    // does not repeat.
    ticker.CallLater("Tick", 0.5);
    Run(2.0);
    EXPECT_THAT(ticker.Calls, ElementsAre(1.5));
    EXPECT_FALSE(ticker.IsCallPending("Tick"));
}

TEST_F(InvokeTest, CallsEndWithTheBehaviourAndUnknownNamesAreReported) {
    Ticker& ticker = MakeTicker();
    ticker.CallEvery("Tick", 0.25, 0.25);
    // The unknown name is reported when the call is scheduled, before a frame runs, and leaves the
    // valid repeating call untouched.
    ticker.CallLater("Nope", 0.25);
    EXPECT_TRUE(
        engine::Log::Contains("CallLater: Ticker.Nope is not a registered method; nothing is called."));
    Run(0.5);
    EXPECT_EQ(ticker.Calls.size(), 2u);
    World().Destroy(&ticker.Owner());
    Run(1.0); // would crash or record if the call outlived its behaviour
    EXPECT_EQ(World().ObjectCount(), 0u);
}

// A period too short to move the due time (or to leave a frame any time)
// would fire without end inside one frame; it is raised to one physics step.
TEST_F(InvokeTest, APeriodBelowOnePhysicsStepIsRaisedToIt) {
    // The expected count of 38 below holds only for this step length.
    ASSERT_EQ(Time().PhysicsStep(), 0.02);
    // The values run from far too small to change a due time of 0.25 up to just under the limit.
    for (double period : {1e-20, 1e-12, 0.001, 0.0199}) {
        Ticker& ticker = MakeTicker();
        // Without this, a message logged in an earlier round would satisfy the check.
        engine::Log::ClearHistory();
        ticker.CallEvery("Tick", 0.25, period);
        EXPECT_TRUE(engine::Log::Contains("is raised to one physics step (0.02 s)")) << period;
        // Just four frames pass, so a single frame has to make about a dozen calls to catch up
        // with those that fell due within it.
        Run(1.0);
        // Due at 0.25, 0.27, ..., 0.99: 38 calls, not one per 'period'.
        EXPECT_EQ(ticker.Calls.size(), 38u) << period;
        World().Destroy(&ticker.Owner());
        Run(0.25);
    }
    Ticker& steady = MakeTicker();
    engine::Log::ClearHistory();
    // The limit is inclusive: a period equal to the step draws no warning.
    steady.CallEvery("Tick", 0.25, 0.02);
    EXPECT_FALSE(engine::Log::Contains("raised")) << "one physics step itself is kept";
}

TEST_F(InvokeTest, ADelayOrPeriodThatIsNotANumberIsRefused) {
    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double Delay;
        double Period; // below 0: a single call
    };
    for (const Case c : {Case{NaN, -1.0}, Case{NaN, 0.5}, Case{0.25, NaN}}) {
        Ticker& ticker = MakeTicker();
        engine::Log::ClearHistory();
        // Comparing NaN with 0 is false, so a NaN period takes the repeating branch, as that case
        // needs.
        if (c.Period < 0.0)
            ticker.CallLater("Tick", c.Delay);
        else
            ticker.CallEvery("Tick", c.Delay, c.Period);
        EXPECT_TRUE(engine::Log::Contains("Ticker.Tick cannot be scheduled")) << c.Delay << " " << c.Period;
        EXPECT_FALSE(ticker.IsCallPending("Tick"));
        Run(1.0);
        EXPECT_TRUE(ticker.Calls.empty());
        World().Destroy(&ticker.Owner());
        Run(0.25);
    }
}

TEST_F(InvokeTest, SendMessageCallsNamedMethodsWithConvertedArguments) {
    Ticker& ticker = MakeTicker();
    engine::SceneObject& object = ticker.Owner();
    // The result is the number of methods that ran, so 0 means that nothing received the message.
    EXPECT_EQ(object.CallByName("Add", 3), 1);
    EXPECT_EQ(object.CallByName("Add", 2.0f), 1) << "a float argument converts to an int parameter";
    EXPECT_EQ(ticker.Received, 5);
    EXPECT_EQ(object.CallByName("Say", std::string("hello")), 1);
    EXPECT_EQ(ticker.LastText, "hello");

    // Unlike float to int, bool to string has no conversion, so the method is skipped and the
    // mismatch is logged with both types.
    EXPECT_EQ(object.CallByName("Say", true), 0);
    EXPECT_TRUE(engine::Log::Contains("Method 'Say' of 'Ticker' takes string but was given bool"));
    EXPECT_EQ(object.CallByName("Missing"), 0);
    EXPECT_TRUE(engine::Log::Contains("CallByName Missing has no receiver on 'Ticker'"));
}

} // namespace
