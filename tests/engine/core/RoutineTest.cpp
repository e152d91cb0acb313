// Routines on the simulated clock: when each kind of wait resumes, how
// stopping works, and that routines end with their behaviour.

#include "support/TestEngine.h"

#include "engine/core/Behaviour.h"
#include "engine/core/SceneLoader.h"

#include <gmock/gmock.h>

using engine::Routine;
using ::testing::ElementsAre;

namespace {

// Runs coroutines on behaviours and steps the engine's simulated clock to see in which frame each
// one resumes. Host supplies routines for the different waits and counts or records their resumes;
// StartRoutine runs a routine up to its first wait, and later frames carry it on. Tests that
// depend on order use Tracer, which writes down who resumed within a frame. Scheduler slots are
// reused, so several tests stop a routine and start another to show that the old wait does not
// wake the new one.
class Host : public engine::Behaviour {
public:
    static constexpr const char* TypeName = "RoutineHost";
    int Ticks = 0;
    int Started = 0;
    std::vector<double> ResumedAt; // game time at each resume
    bool Finished = false;

    // Lets StartRoutine("Count") find the routine; the name is also what StopRoutine("Count") goes
    // by.
    static void Methods(engine::MethodTable& m) { m.Add("Count", &Host::Count); }

    Routine Count() {
        // Started goes up when the body first runs, not when the Routine object is made, so it
        // shows whether a start was refused.
        ++Started;
        for (;;) {
            co_await engine::NextFrame{};
            ++Ticks;
        }
    }
    Routine WaitGame(double seconds) {
        co_await engine::WaitGameSeconds{seconds};
        // Real time is noted for game waits too, so that the effect of the time scale can be
        // measured.
        ResumedAt.push_back(GetWorld().GetTime().RealTime());
        Finished = true;
    }
    Routine WaitReal(double seconds) {
        co_await engine::WaitRealSeconds{seconds};
        ResumedAt.push_back(GetWorld().GetTime().RealTime());
        Finished = true;
    }
    // The coroutine keeps the reference across its wait, so the caller's vector must outlive the
    // routine.
    Routine Child(std::vector<std::string>& trace) {
        trace.push_back("child begins");
        co_await engine::NextFrame{};
        trace.push_back("child ends");
    }
    Routine Parent(std::vector<std::string>& trace) {
        trace.push_back("parent begins");
        // Runs the child at once up to its own wait. When the child ends, the parent goes on in
        // the same frame, without waiting for another.
        co_await Child(trace);
        trace.push_back("parent resumes");
    }
};

class RoutineTest : public test::EngineTest {
protected:
    Host& MakeHost(const char* name = "Host") { return World().CreateObject(name).Add<Host>(); }
};

struct TimedCase {
    const char* Name;
    bool RealTime;
    float TimeScale;
    double WaitSeconds;
    double ExpectedRealSeconds; // when the routine resumes, in real time
};

TEST_F(RoutineTest, GameTimeWaitsStretchWithTheScaleRealTimeWaitsDoNot) {
    const TimedCase cases[] = {
        {"game wait, scale 1", false, 1.0f, 1.0, 1.0},
        {"game wait, scale 0.5", false, 0.5f, 1.0, 2.0},
        {"game wait, scale 2", false, 2.0f, 1.0, 0.5},
        {"real wait, scale 0.5", true, 0.5f, 1.0, 1.0},
        {"real wait, pause scale 0.01", true, 0.01f, 1.0, 1.0},
    };
    for (const auto& c : cases) {
        // A fresh engine for each case, so the scale and routines of one do not reach the next.
        RestartEngine();
        Time().SetTimeScale(c.TimeScale);
        Host& host = MakeHost();
        // Frames of 0.125 s (exact in binary) make the resume frame exact.
        const double start = Time().RealTime();
        host.StartRoutine(c.RealTime ? host.WaitReal(c.WaitSeconds) : host.WaitGame(c.WaitSeconds));
        // At scale 0.5 a frame of 0.125 s advances game time by 0.0625 s, so a wait of 1 game
        // second takes 16 frames, 2 real seconds. The bound of 100 frames keeps a wait that never
        // ends from hanging the test.
        for (int i = 0; i < 100 && !host.Finished; ++i)
            Step(0.125);
        ASSERT_TRUE(host.Finished) << c.Name;
        EXPECT_NEAR(host.ResumedAt[0] - start, c.ExpectedRealSeconds, 1e-6) << c.Name;
    }
}

TEST_F(RoutineTest, OneFrameWaitResumesOncePerFrameStartingNextFrame) {
    Host& host = MakeHost();
    host.StartRoutine(host.Count());
    EXPECT_EQ(host.Ticks, 0) << "a routine runs at once up to its first wait, and no further";
    Step();
    EXPECT_EQ(host.Ticks, 1);
    Steps(9);
    EXPECT_EQ(host.Ticks, 10);
}

class StartsInUpdate : public Host {
public:
    static constexpr const char* TypeName = "StartsInUpdate";
    bool Begun = false;
    int ZeroWaitsDone = 0;
    void OnFrame(double /*dt*/) override {
        // The routines are begun in the first frame only; starting more each frame would spoil the
        // counts.
        if (Begun) return;
        Begun = true;
        StartRoutine(Count());
        StartRoutine(ZeroWait());
    }
    Routine ZeroWait() {
        // A wait of no time still suspends, and resumes in the next frame.
        co_await engine::WaitGameSeconds{0.0};
        ++ZeroWaitsDone;
    }
};

TEST_F(RoutineTest, AWaitBegunDuringAFrameNeverEndsInThatFrame) {
    auto& host = World().CreateObject("Host").Add<StartsInUpdate>();
    Step(); // OnStart, then the first OnFrame begins the routines before the routine phase
    EXPECT_EQ(host.Ticks, 0);
    EXPECT_EQ(host.ZeroWaitsDone, 0);
    Step();
    EXPECT_EQ(host.Ticks, 1);
    EXPECT_EQ(host.ZeroWaitsDone, 1);
}

TEST_F(RoutineTest, StoppingANameStopsEveryInstanceOfIt) {
    Host& host = MakeHost();
    host.StartRoutine("Count");
    host.StartRoutine("Count");
    // Runs the same body but is started from a Routine object, so it carries no name and the stop
    // by name passes it over. Ticks then go from 3 to 8, one for each of five frames.
    auto unnamed = host.StartRoutine(host.Count());
    EXPECT_EQ(host.Started, 3);
    Step();
    EXPECT_EQ(host.Ticks, 3);

    host.StopRoutine("Count");
    Steps(5);
    EXPECT_EQ(host.Ticks, 8) << "only the routine started without the name goes on";
    EXPECT_TRUE(unnamed.IsRunning());

    host.StopAllRoutines();
    Steps(5);
    EXPECT_EQ(host.Ticks, 8);
    EXPECT_FALSE(unnamed.IsRunning());
    EXPECT_EQ(World().GetScheduler().RunningCount(), 0u);
}

TEST_F(RoutineTest, ARoutineStoppedWhileWaitingNeverResumes) {
    Host& host = MakeHost();
    auto handle = host.StartRoutine(host.WaitGame(1.0));
    Steps(30);
    host.StopRoutine(handle);
    // Another routine takes the freed slot: the stale timer must not wake it early.
    auto other = host.StartRoutine(host.Count());
    Steps(120);
    EXPECT_FALSE(host.Finished);
    EXPECT_TRUE(other.IsRunning());
    // One tick for each of the 120 frames; a wake by the stale timer would make it 121.
    EXPECT_EQ(host.Ticks, 120);
}

// Records which routine resumed, frame by frame.
class Tracer : public engine::Behaviour {
public:
    std::vector<std::string> Trace;

    // The name is taken by value so that the coroutine holds its own copy. A reference to the
    // caller's temporary string would dangle after the first wait.
    Routine Tick(std::string name) {
        for (;;) {
            co_await engine::NextFrame{};
            Trace.push_back(name);
        }
    }
    // A game wait of no time is a one-frame wait too.
    Routine TickBothWays(std::string name) {
        for (;;) {
            co_await engine::NextFrame{};
            Trace.push_back(name);
            co_await engine::WaitGameSeconds{0.0};
            Trace.push_back(name);
        }
    }
};

class RoutineOrderTest : public RoutineTest {
protected:
    Tracer& MakeTracer() { return World().CreateObject("Tracer").Add<Tracer>(); }
    // Clears first, so the result holds the resumes of this one frame.
    std::vector<std::string> TraceOfNextFrame(Tracer& tracer) {
        tracer.Trace.clear();
        Step();
        return tracer.Trace;
    }
};

TEST_F(RoutineOrderTest, OneFrameWaitersResumeInTheOrderTheyWaited) {
    Tracer& tracer = MakeTracer();
    // On its first resume A starts D, whose wait is registered before A waits again.
    auto startsAnother = [&]() -> Routine {
        co_await engine::NextFrame{};
        tracer.Trace.push_back("A");
        tracer.StartRoutine(tracer.Tick("D"));
        for (;;) {
            co_await engine::NextFrame{};
            tracer.Trace.push_back("A");
        }
    };
    // The lambda's captures live in the lambda object, not in the coroutine, so it is a named
    // local that stays alive while frames are stepped.
    tracer.StartRoutine(startsAnother());
    tracer.StartRoutine(tracer.TickBothWays("B"));
    tracer.StartRoutine(tracer.Tick("C"));

    EXPECT_THAT(TraceOfNextFrame(tracer), ElementsAre("A", "B", "C"));
    // D began its wait while A was still running, ahead of A's next wait, so it comes first from
    // now on. B keeps its place although it switches between the two kinds of wait.
    EXPECT_THAT(TraceOfNextFrame(tracer), ElementsAre("D", "A", "B", "C"));
    EXPECT_THAT(TraceOfNextFrame(tracer), ElementsAre("D", "A", "B", "C"));
}

TEST_F(RoutineOrderTest, AWaiterStoppedEarlierInTheSameFrameIsNotResumed) {
    Tracer& tracer = MakeTracer();
    engine::RoutineHandle stopped;
    engine::RoutineHandle started;
    // On its second resume A stops C, which waits behind it, and starts E.
    auto stopsALaterOne = [&]() -> Routine {
        for (int resume = 1;; ++resume) {
            co_await engine::NextFrame{};
            tracer.Trace.push_back("A");
            if (resume == 2) {
                tracer.StopRoutine(stopped);
                started = tracer.StartRoutine(tracer.Tick("E"));
            }
        }
    };
    tracer.StartRoutine(stopsALaterOne());
    tracer.StartRoutine(tracer.Tick("B"));
    // The lambda refers to this handle by reference and uses it in the second frame, so filling it
    // in after A has started is in time.
    stopped = tracer.StartRoutine(tracer.Tick("C"));

    EXPECT_THAT(TraceOfNextFrame(tracer), ElementsAre("A", "B", "C"));
    EXPECT_THAT(TraceOfNextFrame(tracer), ElementsAre("A", "B"))
        << "C was stopped before its turn; E waits until the next frame";
    EXPECT_EQ(started.Slot(), stopped.Slot()) << "E reuses C's slot, so C's old entry must not wake it";
    EXPECT_THAT(TraceOfNextFrame(tracer), ElementsAre("E", "A", "B")) << "E waited before A waited again";
    EXPECT_FALSE(stopped.IsRunning());
    // A, B and E are left; C no longer counts.
    EXPECT_EQ(World().GetScheduler().RunningCount(), 3u);
}

TEST_F(RoutineTest, RoutinesEndWithTheirBehaviour) {
    Host& deactivated = MakeHost("Deactivated");
    Host& destroyed = MakeHost("Destroyed");
    Host& disabled = MakeHost("Disabled");
    for (Host* h : {&deactivated, &destroyed, &disabled})
        h->StartRoutine(h->Count());
    Step();

    deactivated.Owner().SetSwitchedOn(false);
    World().Destroy(&destroyed.Owner());
    disabled.SetEnabled(false);
    Steps(3);
    // Switching the object back on must not revive the routine, so its count stays at the single
    // tick from before.
    deactivated.Owner().SetSwitchedOn(true);
    Steps(3);

    EXPECT_EQ(deactivated.Ticks, 1) << "deactivating the object stops its routines for good";
    // One tick before the changes and three in each of the two runs of frames after them: 1 + 3 +
    // 3.
    EXPECT_EQ(disabled.Ticks, 7) << "disabling only the behaviour leaves its routines running";
    EXPECT_EQ(World().GetScheduler().RunningCount(), 1u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefusedWithAnError) {
    Host& host = MakeHost("Asleep");
    host.Owner().SetSwitchedOn(false);
    auto handle = host.StartRoutine(host.Count());
    EXPECT_FALSE(handle.IsRunning());
    // Calling Count() made the Routine, but its body did not run, not even up to the first wait.
    EXPECT_EQ(host.Started, 0);
    EXPECT_TRUE(engine::Log::Contains("Routine couldn't be started because the object 'Asleep' is inactive"));
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToItsEnd) {
    Host& host = MakeHost();
    std::vector<std::string> trace;
    host.StartRoutine(host.Parent(trace));
    EXPECT_THAT(trace, ElementsAre("parent begins", "child begins"));
    Step();
    EXPECT_THAT(trace, ElementsAre("parent begins", "child begins", "child ends", "parent resumes"));
}

TEST_F(RoutineTest, ConditionWaitsAreCheckedOncePerFrame) {
    Host& host = MakeHost();
    int checks = 0;
    bool open = false;
    bool passed = false;
    auto waiter = [&]() -> Routine {
        co_await engine::WaitFor{[&] {
            ++checks;
            return open;
        }};
        passed = true;
    };
    host.StartRoutine(waiter());
    EXPECT_EQ(checks, 1) << "an already-true condition would not wait at all";
    Steps(3);
    // One check at the start and one in each of the three frames. The frame that finds the
    // condition true makes the fifth, and the finished wait adds no more.
    EXPECT_EQ(checks, 4);
    open = true;
    Step();
    EXPECT_TRUE(passed);
    Steps(3);
    EXPECT_EQ(checks, 5);
}

TEST_F(RoutineTest, AFailingRoutineIsLoggedAndEnds) {
    Host& host = MakeHost("Faulty");
    auto failing = []() -> Routine {
        co_await engine::NextFrame{};
        throw std::runtime_error("out of fish");
    };
    auto handle = host.StartRoutine(failing());
    // The exception stays inside the scheduler: the step returns normally, and the failure shows
    // as a log entry and an ended routine.
    Step();
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(engine::Log::Contains("on 'Faulty' failed: out of fish"));
}

TEST_F(RoutineTest, ARoutineCanStopItself) {
    Host& host = MakeHost();
    int resumes = 0;
    engine::RoutineHandle self;
    auto stopper = [&]() -> Routine {
        for (;;) {
            ++resumes;
            // The first pass runs inside StartRoutine, before self is assigned, so the stop has to
            // come on a later pass. The third pass falls in the second frame, and there is no
            // fourth.
            if (resumes == 3) host.StopRoutine(self);
            co_await engine::NextFrame{};
        }
    };
    self = host.StartRoutine(stopper());
    Steps(10);
    EXPECT_EQ(resumes, 3);
    EXPECT_FALSE(self.IsRunning());
}

} // namespace
