/*
 * Plays short scripts on the headless menu scene and checks the exit code, the exact summary text,
 * the log, the probe's fields and often the precise number of frames used. Scripts go through Run,
 * or, where hooks are needed, through a ScenarioRunner driven by hand with BeforeFrame, Tick and
 * AfterFrame in that order. A test keeps one engine for all its scripts, so the frame count, time
 * scale and probe state carry over from one run to the next, and the expected numbers build on
 * that. A simulated second is 60 frames throughout.
 */
#include "ScenarioFixture.h"

#include "engine/core/Log.h"
#include "engine/services/EngineServices.h"

#include <string>

namespace {

using test::ScenarioTest;

// Compares whole lines, without their level, so a line that merely contains the text does not
// count.
bool LogHas(const std::string& text) {
    for (const auto& line : engine::Log::History())
        if (line.Text == text) return true;
    return false;
}

// The frame counts are running totals: 0.5 s is 30 frames, and 10 more make 40. The checks also
// show that setting the time scale costs no frame of its own.
TEST_F(ScenarioTest, WaitsCountGameTimeRealTimeAndFrames) {
    EXPECT_EQ(Run("wait 0.5s\n").ExitCode, 0);
    EXPECT_EQ(Time().FrameCount(), 30);
    EXPECT_EQ(Run("wait 10 frames\n").ExitCode, 0);
    EXPECT_EQ(Time().FrameCount(), 40);
    // Game time stretches with the time scale, real time does not.
    EXPECT_EQ(Run("timescale 0.5\nwait 500ms\n").ExitCode, 0);
    // At half speed 500 ms of game time take one real second, so 60 frames are added to the 40.
    EXPECT_EQ(Time().FrameCount(), 100);
    EXPECT_EQ(Run("wait 1 real\n").ExitCode, 0);
    EXPECT_EQ(Time().FrameCount(), 160);
    // The scale set by an earlier script is still in force: the runner does not put it back when a
    // run ends.
    EXPECT_FLOAT_EQ(Time().TimeScale(), 0.5f);
}

TEST_F(ScenarioTest, PassingSessionLogsEachStepAndASummary) {
    const auto outcome = Run("# the menu\n"
                             "expect active \"Canvas/StartButton\"\n"
                             "click \"Canvas/StartButton\"\n"
                             "wait until active Canvas/Panel within 1s\n");
    EXPECT_EQ(outcome.ExitCode, 0);
    EXPECT_EQ(outcome.Summary, "Scenario passed: 3 steps");
    EXPECT_TRUE(LogHas("Scenario line 2: expect active \"Canvas/StartButton\""));
    EXPECT_TRUE(LogHas("Scenario line 3: click \"Canvas/StartButton\""));
    EXPECT_TRUE(LogHas("Scenario line 4: wait until active Canvas/Panel within 1s"));
    EXPECT_TRUE(LogHas("Scenario passed: 3 steps"));
}

TEST_F(ScenarioTest, ChecksThatHold) {
    // Two different scores let the path Stats.Scores.1 prove that list indices start at zero: it
    // must read 9, not 4.
    Probe().Stats.Scores = {4, 9};
    // The opening frame lets the probe's OnStart run, which writes the "rolled" line that a later
    // check looks for. The fill of 0.5 is also compared with 0.6, a gap that its tolerance of 0.1
    // has to cover.
    const auto outcome = Run("wait 1 frame\n"
                             "expect inactive Canvas/Panel\n"
                             "expect not active Canvas/HiddenButton\n"
                             "expect text Canvas/StartButton/Label == Start\n"
                             "expect text Canvas/Counter contains \"Clicks\"\n"
                             "expect text Canvas/Counter != \"Clicks: 1\"\n"
                             "expect fill Canvas/Bar == 0.5\n"
                             "expect fill Canvas/Bar > 0.49\n"
                             "expect fill Canvas/Bar == 0.6 tolerance 0.1\n"
                             "expect field Probe ScenarioProbe.Clicks == 0\n"
                             "expect field Probe ScenarioProbe.Stats.Scores.1 == 9\n"
                             "expect field Probe ScenarioProbe.Travel.x == 0\n"
                             "expect field Probe ScenarioProbe.Note == \"\"\n"
                             "expect log \"Probe 'Probe' rolled\"\n"
                             "expect not log \"Probe counted click\"\n"
                             "expect not file SavedGame.json\n");
    EXPECT_EQ(outcome.ExitCode, 0) << outcome.Summary;
}

TEST_F(ScenarioTest, AFailingCheckNamesItsLineAndWhatWasFoundAndStopsTheRun) {
    struct FailingCheck {
        const char* Step;
        const char* Found;
    };
    const FailingCheck cases[] = {
        {"expect text \"Canvas/Counter\" == \"Clicks: 5\"", "found \"Clicks: 0\""},
        {"expect fill Canvas/Bar > 0.75", "found 0.5"},
        {"expect field Probe ScenarioProbe.Clicks == 2", "found 0"},
        {"expect active Canvas/Panel", "found inactive"},
        {"expect inactive Canvas/StartButton", "found active"},
        {"expect scene Field", "found the scene \"Menu\""},
        {"expect not scene Menu", "found the scene \"Menu\""},
        {"expect not active Canvas/Counter", "found active"},
        // A check that cannot be evaluated fails even when negated: a typo must not pass.
        {"expect not active Canvas/Nowhere", "found no object at this path"},
        {"expect text Canvas/Bar == x", "found the object has no Text"},
        {"expect field Probe Missing.Clicks == 1", "found the object has no Missing component"},
        // References have no plain value: the field list shows what can be read.
        {"expect field Probe ScenarioProbe.Label == 1",
         "found ScenarioProbe has no plain field 'Label' (it has: Clicks, Jumps, Taps, Travel, Looked, Note, "
         "Stats)"},
        // The runner's own log line for this step contains the text; it must not count.
        {"expect log \"never logged\"", "found no line containing it"},
        {"expect not log \"rolled\"", "found the line [info] \"Probe 'Probe' rolled"},
    };
    // Each script puts the check between a frame, which lets the probe start and log, and a call
    // that sets Best to 5. Best is reset beforehand, so a value other than 0 afterwards means the
    // run went on past the failure.
    for (const FailingCheck& check : cases) {
        Probe().Stats.Best = 0;
        const auto outcome = Run(std::string("wait 1 frame\n") + check.Step + "\ncall Probe SetBest 5\n");
        EXPECT_EQ(outcome.ExitCode, 1) << check.Step;
        const std::string expected =
            std::string("Scenario failed: line 2: ") + check.Step + ": " + check.Found;
        // Only the start is compared, because some messages go on with text that is not fixed
        // here, such as the number the probe rolled.
        EXPECT_EQ(outcome.Summary.substr(0, expected.size()), expected);
        EXPECT_EQ(Probe().Stats.Best, 0) << "a step after the failure ran: " << check.Step;
        EXPECT_TRUE(LogHas(outcome.Summary)) << "the failure is not in the log";
    }
}

TEST_F(ScenarioTest, WaitUntilFailsWhenItsLimitPasses) {
    const auto outcome = Run("wait until active Canvas/Panel within 0.5s\n");
    EXPECT_EQ(outcome.ExitCode, 1);
    EXPECT_EQ(outcome.Summary, "Scenario failed: line 1: wait until active Canvas/Panel within 0.5s: "
                               "still not so after 0.5 s: found inactive");
    // 0.5 s at 60 frames a second.
    EXPECT_EQ(Time().FrameCount(), 30); // on the simulated clock, not a moment longer
    // The limit is real time, so a paused game cannot stretch it.
    EXPECT_EQ(Run("timescale 0\nwait until log \"never\" within 1s\n").ExitCode, 1);
    // The 30 frames from before plus 60 for the one-second limit, although game time did not
    // advance at all.
    EXPECT_EQ(Time().FrameCount(), 90);
}

// Each kind of input leaves its mark in a different probe field, so one script can cover them all.
// The probe moves one unit per second of game time at full deflection.
TEST_F(ScenarioTest, KeysMoveLookAndPointerReachTheGame) {
    const auto outcome = Run("press W\n"
                             "wait 0.5s\n"
                             "release W\n"
                             "hold D 0.25s\n"
                             "move 0 -1 for 1s\n"
                             "look 40 -10\n"
                             "look 2 1\n"
                             "wait 1 frame\n"
                             "key Space\n"
                             "key Space\n"
                             "pointer down 340 360\n"
                             "pointer up 340 360\n"
                             "tap 10 10\n");
    ASSERT_EQ(outcome.ExitCode, 0) << outcome.Summary;
    const auto& probe = Probe();
    // W for half a second gives +0.5 and the stick at -1 for a second takes 1 away. The sums of
    // many frame steps are rounded, so a small tolerance is allowed; the look values are small
    // whole numbers and can be compared exactly.
    EXPECT_NEAR(probe.Travel.y, 0.5f - 1.0f, 1e-4f);
    EXPECT_NEAR(probe.Travel.x, 0.25f, 1e-4f);
    EXPECT_EQ(probe.Looked, glm::vec2(42.0f, -9.0f)); // two looks in one frame add up
    EXPECT_EQ(probe.Jumps, 2);                        // each key tap gets a frame of its own
    // One from the separate pointer down and one from the tap at 10, 10, which hits no button and
    // so adds no click.
    EXPECT_EQ(probe.Taps, 2);
    EXPECT_EQ(probe.Clicks, 1); // the pointer down and up landed on the start button
    // The stick was put back at rest and the keys released: nothing moves on.
    Steps(30);
    EXPECT_NEAR(probe.Travel.y, -0.5f, 1e-4f);
    EXPECT_NEAR(probe.Travel.x, 0.25f, 1e-4f);
}

// The checks follow the click, calls and scene change without waits between them, so each of those
// steps must have taken effect before the next one is looked at. The quotes make "two words" a
// single argument.
TEST_F(ScenarioTest, ScreenSceneCallAndTimeScaleSteps) {
    const auto outcome = Run("screen 640 360\n"
                             "click Canvas/StartButton\n"
                             "expect field Probe ScenarioProbe.Clicks == 1\n"
                             "call Probe SetBest 7\n"
                             "call \"Probe\" \"SetNote\" \"two words\"\n"
                             "expect field Probe ScenarioProbe.Note == \"two words\"\n"
                             "timescale 2\n"
                             "expect scene Menu\n"
                             "expect not scene Field\n"
                             "scene Field\n"
                             "expect scene Field\n"
                             "expect active Marker\n"
                             "expect field Probe ScenarioProbe.Clicks == 0\n");
    ASSERT_EQ(outcome.ExitCode, 0) << outcome.Summary;
    EXPECT_EQ(World().GetScreen().Width, 640);
    EXPECT_EQ(World().GetScreen().Height, 360);
    // The time scale outlives the scene change, whereas the objects do not: Field has a probe of
    // its own with Clicks back at 0, and the menu's canvas is gone.
    EXPECT_FLOAT_EQ(Time().TimeScale(), 2.0f);
    EXPECT_EQ(World().Find("Canvas"), nullptr);
}

// Such steps must end the run with a reason instead of being passed over.
TEST_F(ScenarioTest, StepsThatCannotBeCarriedOutFail) {
    struct FailingStep {
        const char* Step;
        const char* Why;
    };
    // Jump is no method in the probe's table, though it has a field Jumps, and SetBest takes an
    // int, so the text "seven" does not fit.
    const FailingStep cases[] = {
        {"scene Nowhere", "no scene of that name is registered"},
        {"call Nowhere SetBest 1", "no object at this path"},
        {"call Probe Jump", "no behaviour of the object has a method 'Jump'"},
        {"call Probe SetBest \"seven\"", "the method does not take this argument"},
        {"click Canvas/Nowhere", "no object at this path"},
    };
    for (const FailingStep& step : cases) {
        const auto outcome = Run(std::string(step.Step) + "\n");
        EXPECT_EQ(outcome.ExitCode, 1) << step.Step;
        // Searching backwards from position 0 can match only at the very start, so this asks
        // whether the summary begins with the expected text.
        EXPECT_EQ(
            outcome.Summary.rfind(std::string("Scenario failed: line 1: ") + step.Step + ": " + step.Why, 0),
            0u)
            << outcome.Summary;
    }
}

TEST_F(ScenarioTest, AQuitEndsTheSessionButLaterChecksStillRun) {
    EXPECT_EQ(Run("call Probe QuitGame\nexpect field Probe ScenarioProbe.Clicks == 0\n").ExitCode, 0);
    // The hold ends in the first frame; its release is left queued, with nothing left to fail.
    EXPECT_EQ(Run("call Probe QuitGame\nhold W 0.01s\n").ExitCode, 0);
    const auto outcome = Run("call Probe QuitGame\nwait 1s\nexpect active Canvas\n");
    EXPECT_EQ(outcome.ExitCode, 1);
    EXPECT_EQ(outcome.Summary,
              "Scenario failed: line 2: wait 1s: the game quit before this step could finish");
}

TEST_F(ScenarioTest, AGameTimeWaitUnderAStoppedClockFailsInsteadOfHanging) {
    const auto outcome = Run("timescale 0\nwait 1s\n");
    EXPECT_EQ(outcome.ExitCode, 1);
    EXPECT_NE(outcome.Summary.find("line 2: wait 1s: game time has stood still"), std::string::npos)
        << outcome.Summary;
    // The stall limit of 30 s on the simulated clock, in frames: 30 * 60 = 1800.
    EXPECT_EQ(Time().FrameCount(), 30 * 60);
}

// A pause's scale (a briefing's 0.01, the consent dialogue's 0.001) stands the
// clock all but still: a one-second wait would take 100 or 1000 s of real time.
TEST_F(ScenarioTest, AGameTimeWaitUnderACrawlingClockFailsAfterTheStallLimit) {
    struct Crawl {
        const char* Script;
        const char* Failure;
    };
    // All three kinds of timed step are covered: wait, hold and move. When the limit strikes at
    // scale 0.01, only 30 * 0.01 = 0.3 s of game time have passed, and at 0.001 only 0.03 s.
    const Crawl cases[] = {
        {"timescale 0.01\nwait 1s\n",
         "line 2: wait 1s: game time has stood still (time scale 0.01) for 30 s"},
        {"timescale 0.001\nhold W 1s\n", "line 2: hold W 1s: game time has stood still (time scale 0.001)"},
        {"timescale 0.01\nmove 0 1 for 2s\n", "line 2: move 0 1 for 2s: game time has stood still"},
    };
    for (const Crawl& crawl : cases) {
        // The engine is shared by the cases, so the frames are counted from the start of each one.
        const int64_t start = Time().FrameCount();
        const auto outcome = Run(crawl.Script);
        EXPECT_EQ(outcome.ExitCode, 1) << crawl.Script;
        // Looks for a part of the summary, since the expected text leaves out its beginning and,
        // in two cases, its end.
        EXPECT_NE(outcome.Summary.find(crawl.Failure), std::string::npos) << outcome.Summary;
        EXPECT_EQ(Time().FrameCount() - start, 30 * 60) << crawl.Script;
    }
    // Slow motion is not a stall: half speed ends the wait in twice its length.
    const int64_t start = Time().FrameCount();
    // The wait lasts 20 / 0.5 = 40 s, longer than the 30 s after which the crawling clocks fail.
    // The limit therefore cannot be a plain cap on how long a step may take.
    EXPECT_EQ(Run("timescale 0.5\nwait 20s\n").ExitCode, 0);
    EXPECT_EQ(Time().FrameCount() - start, 40 * 60);
}

// In the window the frames step the simulated clock however long each takes
// to draw; the wall clock gives up on a stall after as many real seconds.
TEST_F(ScenarioTest, AStalledWaitAlsoFailsOnTheWallClockOfASlowWindow) {
    const auto parsed = engine::scenario::ParseScript("timescale 0\nwait 1s\n");
    ASSERT_TRUE(parsed.Ok());
    engine::scenario::ScenarioHooks hooks;
    // A window drawing one frame a second.
    hooks.WallClock = [this] { return static_cast<double>(Time().FrameCount()); };
    const int64_t start = Time().FrameCount();
    engine::scenario::ScenarioRunner runner(Engine(), parsed.Value, hooks);
    // BeforeFrame can end the run by itself, so Finished is asked again before the tick; otherwise
    // one more frame would be run and counted.
    while (!runner.Finished()) {
        runner.BeforeFrame();
        if (runner.Finished()) break;
        Engine().Tick();
        runner.AfterFrame();
    }
    EXPECT_EQ(runner.ExitCode(), 1);
    EXPECT_NE(runner.Failure().find(
                  "line 2: wait 1s: game time has stood still (time scale 0) for 30 s of real time"),
              std::string::npos)
        << runner.Failure();
    // After 30 frames the wall clock shows 30 s but the simulated clock only half a second, so it
    // must be the wall clock that ended the wait.
    EXPECT_EQ(Time().FrameCount() - start, 30);
}

TEST_F(ScenarioTest, ScreenshotsAreTakenAfterTheRenderOrSkippedWithoutAWindow) {
    // Run sets no screenshot hook. The step is then skipped and mentioned in the summary, but it
    // still counts as passed, so a script with screenshots can run headless.
    const auto skipped = Run("screenshot shot.png\n");
    EXPECT_EQ(skipped.ExitCode, 0);
    EXPECT_EQ(skipped.Summary, "Scenario passed: 1 step (1 screenshot skipped: no window)");
    EXPECT_TRUE(LogHas("Scenario line 1: screenshot skipped: no window to capture (headless run)"));

    std::vector<std::pair<std::string, int64_t>> shots;
    engine::scenario::ScenarioHooks hooks;
    // Notes the frame at which each capture is asked for, before it answers, so the failing one is
    // recorded too. The failure's text must come back at the end of the runner's message.
    hooks.Screenshot = [&](const std::filesystem::path& file) -> engine::Status {
        shots.emplace_back(file.string(), Time().FrameCount());
        if (file == "bad.png") return engine::Failure("disk full");
        return engine::Ok();
    };
    const auto parsed =
        engine::scenario::ParseScript("screenshot a.png\nwait 2 frames\nscreenshot bad.png\n");
    ASSERT_TRUE(parsed.Ok());
    const int64_t start = Time().FrameCount();
    engine::scenario::ScenarioRunner runner(Engine(), parsed.Value, hooks);
    while (!runner.Finished()) {
        runner.BeforeFrame();
        if (runner.Finished()) break;
        Engine().Tick();
        runner.AfterFrame();
    }
    ASSERT_EQ(shots.size(), 2u);
    // The first waits for a frame to be drawn rather than capturing before one.
    EXPECT_EQ(shots[0], std::make_pair(std::string("a.png"), start + 1));
    // The wait after the first shot takes frames 2 and 3, and the second shot is taken right after
    // frame 3 without asking for another.
    EXPECT_EQ(shots[1], std::make_pair(std::string("bad.png"), start + 3));
    EXPECT_EQ(runner.ExitCode(), 1);
    EXPECT_EQ(runner.Failure(), "line 3: screenshot bad.png: the screenshot cannot be written: disk full");
}

TEST_F(ScenarioTest, DialogAnswerChoosesAButtonOfTheTopAlertByNumberOrLabel) {
    auto& dialogs = World().GetServices().Dialogs();
    std::vector<std::string> chosen;
    // Its first button opens another alert from inside its own action, so answering one alert
    // leaves a new one on top for the script's next answer.
    engine::Alert confirm{"Confirm your purchase", "Do you want to buy Axe for 250 Coins?", {}, {}};
    confirm.Buttons.push_back({"Purchase",
                               [&] {
                                   chosen.push_back("Purchase");
                                   dialogs.Show({"Item Purchased", "Axe Added to Your Inventory !", {}, {}});
                               },
                               false});
    confirm.Buttons.push_back({"Cancel", [&] { chosen.push_back("Cancel"); }, true});
    dialogs.Show(confirm);
    // The doubled escapes put \" into the script, where it stands for a quote inside quoted text.
    // The final answer 0 must reach the new alert, which lists no buttons of its own yet can be
    // dismissed this way.
    const auto outcome = Run("expect log \"Alert \\\"Confirm your purchase\\\"\"\n"
                             "dialog answer Purchase\n"
                             "expect log \"Axe Added to Your Inventory !\"\n"
                             "dialog answer 0\n");
    EXPECT_EQ(outcome.ExitCode, 0) << outcome.Summary;
    // Had the answer 0 gone to the first alert again, "Purchase" would be here twice.
    EXPECT_EQ(chosen, std::vector<std::string>{"Purchase"});
    EXPECT_TRUE(dialogs.Open().empty());

    dialogs.Show(confirm);
    const auto wrong = Run("dialog answer \"Buy now\"\n");
    EXPECT_EQ(wrong.ExitCode, 1);
    EXPECT_EQ(wrong.Summary, "Scenario failed: line 1: dialog answer \"Buy now\": the alert \"Confirm your "
                             "purchase\" has no button \"Buy now\", only [Purchase][Cancel]");
    // The wrong label left the alert open, so it can still be answered. Numbers start at zero,
    // which makes 1 the Cancel button.
    EXPECT_EQ(Run("dialog answer 1\n").ExitCode, 0);
    EXPECT_EQ(chosen.back(), "Cancel");
    EXPECT_EQ(Run("dialog answer 0\n").Summary, "Scenario failed: line 1: dialog answer 0: no alert is open");
}

} // namespace
