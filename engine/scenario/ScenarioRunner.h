#pragma once
// Plays a scenario script against a running engine, frame by frame, so the
// same runner drives a headless run (RunScenarioHeadless) and the window loop
// (BeforeFrame, the frame, AfterFrame). Everything is measured on the engine's
// clocks, never the wall: with the simulated clock, the same script, seed and
// data folder give the same session and the same log.
//
// Steps run in order. Input steps queue events, which the engine applies at
// the start of the next frame; consecutive press, release, pointer, look and
// move steps share that frame. Any other step that follows input (a check, a
// call, a key tap, a tap or a click) runs after the frame that applied it, so
// it sees the input's effect; a scene step lets the load happen first. A failing check stops the session
// (exit code 1) with the line, the step and what was found. Each step is logged as it starts.
//
// A game-time wait fails, rather than hanging the run, once the game clock has
// stood still for 30 s of real time: stopped, or crawling at under a twentieth
// of real time (a pause or a dialogue's slow-down), where a one-second wait
// would take minutes of real time.
//
// Limits: `screenshot` needs the window's hook; without one (headless) the
// step is skipped with a logged note, and counted in the summary.

#include "engine/base/Status.h"
#include "engine/core/Log.h"
#include "engine/scenario/Conditions.h"
#include "engine/scenario/Script.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace engine::scenario {

class ControlGesture;

struct ScenarioHooks {
    // Writes the last rendered frame to the file, or says why it cannot.
    std::function<Status(const std::filesystem::path&)> Screenshot;
    // Reads back the volume the audio output plays a source's clip at; without
    // it, `expect volume` reads the engine's model.
    OutputVolumeQuery OutputVolume;
    // Seconds on a clock that runs however slowly frames are drawn (the
    // window's steady clock). A game-time wait whose clock stands still is
    // then also given up after the stall limit on this clock, so a slow window
    // fails as soon as a fast one would; without it only the engine's real time counts.
    std::function<double()> WallClock;
};

class ScenarioRunner {
public:
    ScenarioRunner(Engine& engine, Script script, ScenarioHooks hooks = {});
    ~ScenarioRunner();
    ScenarioRunner(const ScenarioRunner&) = delete;
    ScenarioRunner& operator=(const ScenarioRunner&) = delete;

    // Carries out the steps that are due before the next frame (may push input, load scenes...).
    void BeforeFrame();
    // Advances waits and runs the steps due after the frame (checks, screenshots after the render).
    void AfterFrame();

    bool Finished() const { return finished_; }
    // 0 when every step held, 1 when one failed.
    int ExitCode() const { return exitCode_; }
    // "line 12: expect text "Canvas/Label" == "Hi": found "Hello"", empty while nothing failed.
    const std::string& Failure() const { return failure_; }
    // "Scenario passed: 12 steps" or "Scenario failed: <failure>"; empty until finished.
    const std::string& Summary() const { return summary_; }

private:
    enum class Waiting { Nothing, GameTime, RealTime, Frames, Condition, Gesture, AdVideo };

    void RunDueSteps(bool afterFrame);
    bool CanStart(const Step& step, bool afterFrame) const;
    // Starts a step; false when it spans frames (or failed) and later steps must wait.
    bool Start(const Step& step);
    bool StartInput(const Step& step);
    bool StartClick(const Step& step);
    bool StartTouch(const Step& step);
    bool StartStick(const Step& step);
    bool StartCall(const Step& step);
    bool StartEditJson(const Step& step);
    bool StartScreenshot(const Step& step);
    bool StartGesture(const Step& step);
    bool StartAdClose(const Step& step);
    bool StartAdReward(const Step& step);
    // Waits for the step's length of game time, watching for a clock that stands still.
    void StartGameTimeWait(const Step& step);
    void ProgressGameTimeWait(const Step& step);
    // Taps the close button of the test ad on screen; false (the run failed) when it cannot be tapped.
    bool TapAdClose(const Step& step);
    // Queues the gesture's next frame of input; true when the gesture is over.
    bool ContinueGesture(const Step& step);
    void Progress();
    void FinishActive();
    void Fail(const Step& step, const std::string& why);
    void Pass();
    void Note(LogLevel level, const std::string& text);
    bool CheckNow(const Step& step, std::string* found);

    Engine& engine_;
    Script script_;
    ScenarioHooks hooks_;
    std::filesystem::path dataFolder_;
    size_t next_ = 0;
    const Step* active_ = nullptr;
    std::unique_ptr<ControlGesture> gesture_; // of an active set or select step
    Waiting waiting_ = Waiting::Nothing;
    double waitUntil_ = 0.0;
    int framesLeft_ = 0;
    double lastGameTime_ = 0.0;     // a game-time wait watches whether the game clock still moves
    double stalledSince_ = 0.0;     // on the engine's real time
    double wallStalledSince_ = 0.0; // on the hooks' wall clock
    bool inputPending_ = false;     // queued input no frame has applied yet
    bool frameNeeded_ = false;      // a scene load waits for the end of the frame
    bool finished_ = false;
    int exitCode_ = 0;
    int screenshotsSkipped_ = 0;
    std::string failure_;
    std::string summary_;
    // The session's log for `expect log`, without the runner's own lines (a
    // step's own text must not satisfy it).
    std::vector<LogLine> log_;
    int logListener_ = -1;
    bool writingLog_ = false;

    // Where the pointer holding the on-screen stick (a `stick` step) is let go.
    glm::vec2 stickPoint_{0.0f};
};

// Runs the script to its end on the engine's clock; returns the exit code.
// The summary (passed, or the failure) goes to *summary when given.
int RunScenarioHeadless(Engine& engine, const Script& script, std::string* summary = nullptr);

} // namespace engine::scenario
