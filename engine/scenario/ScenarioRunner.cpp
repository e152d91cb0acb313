#include "engine/scenario/ScenarioRunner.h"

#include "engine/Engine.h"
#include "engine/assets/Resources.h"
#include "engine/core/Behaviour.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SceneObject.h"
#include "engine/scenario/Conditions.h"
#include "engine/scenario/private/AdSteps.h"
#include "engine/scenario/private/ControlGestures.h"
#include "engine/scenario/private/JsonPath.h"
#include "engine/scenario/private/ScriptTokens.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/EngineServices.h"
#include "engine/touch/TouchButton.h"
#include "engine/touch/TouchCheck.h"
#include "engine/touch/TouchStick.h"
#include "engine/ui/UiHitTest.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine::scenario {

namespace {

// Half a microsecond of slack, as Engine::RunFor uses, so 30 frames of 1/60 s
// make exactly half a second despite rounding.
constexpr double Slack = 5e-7;
// A game-time wait under a zero time scale never ends by itself, and under a
// pause's scale (0.01) it takes a hundred times its length; after this long on
// the real clock it is reported instead of hanging the run.
constexpr double StalledLimit = 30.0;
// A frame whose game time moves less than this share of its real time counts
// as standing still.
constexpr double CrawlingRate = 0.05;
// How much longer than the rest of its length a rewarded video may take to
// reach its end (the application paused, say) before `ad reward` fails.
constexpr double VideoSlack = 30.0;
// The most wall time a headless run gives a pending HTTP request before each frame.
constexpr int NetworkWaitMilliseconds = 20;

// Steps that only queue input or pass time may share a frame with input
// queued before them, so a recorded frame of several events replays as one.
// Everything else looks at the game and must see that input's effect first;
// so must a whole key tap, tap or click, or two in a row would land in one
// frame and count once.
bool SharesFrameWithInput(StepKind kind) {
    switch (kind) {
    case StepKind::Press:
    case StepKind::Release:
    case StepKind::Move:
    case StepKind::Look:
    case StepKind::PointerDown:
    case StepKind::PointerMove:
    case StepKind::PointerUp:
    case StepKind::WaitGame:
    case StepKind::WaitReal:
    case StepKind::WaitFrames:
    case StepKind::Hold:
    case StepKind::MoveFor:
        return true;
    default:
        return false;
    }
}

// These prefixes must match the texts that Start, StartScreenshot, Pass and Fail write. If one
// drifts apart, an earlier runner's lines enter log_, where a check of the log could find the
// script's own words.
bool IsRunnerLine(std::string_view text) {
    return text.starts_with("Scenario line ") || text.starts_with("Scenario passed: ") ||
           text.starts_with("Scenario failed: ");
}

} // namespace

ScenarioRunner::ScenarioRunner(Engine& engine, Script script, ScenarioHooks hooks)
    : engine_(engine), script_(std::move(script)), hooks_(std::move(hooks)),
      dataFolder_(engine.App().DataFolder) {
    // Lines from before the runner (engine start-up, the first scene) count as the session's too.
    // An earlier runner's lines (a previous session in the same process) are left out as this one's are.
    for (const LogLine& line : Log::History()) {
        if (!IsRunnerLine(line.Text)) log_.push_back(line);
    }
    // The listener holds this, so the runner must stay at its address until the destructor removes
    // the listener. Lines the runner writes itself are skipped: a step's text is logged as it
    // starts, and a check for some words in the log would otherwise find them in its own step.
    logListener_ = Log::AddListener([this](const LogLine& line) {
        if (!writingLog_) log_.push_back(line);
    });
}

ScenarioRunner::~ScenarioRunner() {
    Log::RemoveListener(logListener_);
}

void ScenarioRunner::BeforeFrame() {
    if (finished_) return;
    RunDueSteps(false);
}

// The order matters. The frame has used up the queued input, so the flags are cleared first; then
// the waiting step is looked at, which may queue a release and set inputPending_ again; then
// further steps start. Quitting is considered last, so steps that can still finish on this frame's
// state do so.
void ScenarioRunner::AfterFrame() {
    if (finished_) return;
    inputPending_ = false;
    frameNeeded_ = false;
    if (active_) Progress();
    RunDueSteps(true);
    // When this fails without an active step, next_ is still within the script, because the test
    // below has ruled out the other case.
    if (!finished_ && engine_.QuitRequested()) {
        // Every step started and only its input is still queued: nothing is left to fail.
        if (!active_ && next_ >= script_.Steps.size())
            Pass();
        else
            Fail(active_ ? *active_ : script_.Steps[next_], "the game quit before this step could finish");
    }
}

// Starts steps in order until one must wait for a frame, becomes active or fails. Several steps
// can therefore run between two frames, such as a row of `expect` steps. A script without steps
// passes on the first call.
void ScenarioRunner::RunDueSteps(bool afterFrame) {
    while (!finished_ && !active_ && next_ < script_.Steps.size()) {
        const Step& step = script_.Steps[next_];
        if (!CanStart(step, afterFrame)) return;
        // Advanced before Start, so each step is started once only, and while a step is active
        // next_ already names the one after it.
        ++next_;
        if (!Start(step)) return;
    }
    // The last step's input is applied before the session counts as done.
    if (!finished_ && !active_ && next_ == script_.Steps.size() && !inputPending_ && !frameNeeded_) Pass();
}

// frameNeeded_ blocks every kind of step, while inputPending_ lets through those that may share
// the frame.
bool ScenarioRunner::CanStart(const Step& step, bool afterFrame) const {
    if (frameNeeded_) return false;
    if (inputPending_ && !SharesFrameWithInput(step.Kind)) return false;
    // A screenshot shows the frame after its render, not the one before.
    if (step.Kind == StepKind::Screenshot && !afterFrame) return false;
    return true;
}

bool ScenarioRunner::Start(const Step& step) {
    Note(LogLevel::Info, fmt::format("Scenario line {}: {}", step.Line, step.Text));
    Time& time = engine_.GetTime();
    switch (step.Kind) {
    case StepKind::WaitGame:
    case StepKind::Hold:
    case StepKind::MoveFor:
        if (step.Kind != StepKind::WaitGame) StartInput(step); // hold and move-for: the press first
        StartGameTimeWait(step);
        return false;
    case StepKind::WaitReal:
        waiting_ = Waiting::RealTime;
        waitUntil_ = time.RealTime() + step.Seconds;
        active_ = &step;
        return false;
    case StepKind::WaitFrames:
        waiting_ = Waiting::Frames;
        framesLeft_ = step.Frames;
        active_ = &step;
        return false;
    case StepKind::WaitFor: {
        std::string found;
        if (CheckNow(step, &found)) return true;
        waiting_ = Waiting::Condition;
        waitUntil_ = time.RealTime() + step.Seconds;
        active_ = &step;
        return false;
    }
    case StepKind::Expect: {
        std::string found;
        if (CheckNow(step, &found)) return true;
        Fail(step, "found " + found);
        return false;
    }
    case StepKind::Click:
        return StartClick(step);
    case StepKind::Touch:
        return StartTouch(step);
    case StepKind::StickFor:
        if (!StartStick(step)) return false;
        StartGameTimeWait(step);
        return false;
    case StepKind::Screen:
        engine_.GetWorld().GetScreen().Width = static_cast<int>(step.Vector.x);
        engine_.GetWorld().GetScreen().Height = static_cast<int>(step.Vector.y);
        return true;
    case StepKind::ChangeScene:
        if (!engine_.Scenes().ChangeScene(step.Target)) {
            Fail(step, "no scene of that name is registered");
            return false;
        }
        frameNeeded_ = true;
        return true;
    case StepKind::Call:
        return StartCall(step);
    case StepKind::TimeScale:
        time.SetTimeScale(static_cast<float>(step.Amount));
        return true;
    case StepKind::EditJson:
        return StartEditJson(step);
    case StepKind::Screenshot:
        return StartScreenshot(step);
    case StepKind::SetSlider:
    case StepKind::Select:
        return StartGesture(step);
    case StepKind::AnswerDialog: {
        // Answered as the player would tap the top alert's button; its action runs at once.
        AlertDialogs& dialogs = engine_.GetWorld().GetServices().Dialogs();
        const std::string why = std::holds_alternative<int>(step.Arg)
                                    ? dialogs.AnswerTop(static_cast<size_t>(std::get<int>(step.Arg)))
                                    : dialogs.AnswerTop(std::get<std::string>(step.Arg));
        if (!why.empty()) Fail(step, why);
        return why.empty();
    }
    case StepKind::AdClose:
        return StartAdClose(step);
    case StepKind::AdReward:
        return StartAdReward(step);
    default:
        return StartInput(step);
    }
}

void ScenarioRunner::StartGameTimeWait(const Step& step) {
    const Time& time = engine_.GetTime();
    waiting_ = Waiting::GameTime;
    waitUntil_ = time.GameTime() + step.Seconds;
    lastGameTime_ = time.GameTime();
    stalledSince_ = time.RealTime();
    wallStalledSince_ = hooks_.WallClock ? hooks_.WallClock() : 0.0;
    active_ = &step;
}

void ScenarioRunner::ProgressGameTimeWait(const Step& step) {
    const Time& time = engine_.GetTime();
    const double moved = time.GameTime() - lastGameTime_;
    lastGameTime_ = time.GameTime();
    if (time.GameTime() + Slack >= waitUntil_) {
        FinishActive();
        return;
    }
    const double wallNow = hooks_.WallClock ? hooks_.WallClock() : 0.0;
    if (moved >= CrawlingRate * time.RealDelta()) {
        stalledSince_ = time.RealTime();
        wallStalledSince_ = wallNow;
        return;
    }
    const double stalled = std::max(time.RealTime() - stalledSince_, wallNow - wallStalledSince_);
    if (stalled + Slack >= StalledLimit)
        Fail(step, fmt::format("game time has stood still (time scale {:g}) for {:g} s of real time; "
                               "this wait cannot end in time",
                               time.TimeScale(), StalledLimit));
}

// Shared by `ad close` and by `ad reward` once the video is over. On false, Fail has already ended
// the scenario, so callers must not touch active_ afterwards.
bool ScenarioRunner::TapAdClose(const Step& step) {
    World& world = engine_.GetWorld();
    const TestAdOnScreen ad = FindTestAd(world);
    if (!ad.CloseButton) {
        Fail(step, ad.Why);
        return false;
    }
    // Through the same hit testing a finger goes through.
    const ClickCheck check = CheckClick(world, world.GetScreen(), *ad.CloseButton);
    if (!check.Ok) {
        Fail(step, fmt::format("refused: {} ({})", check.Why, Quote(ad.CloseButton->Path())));
        return false;
    }
    world.GetInput().Push(InputEvent::At(InputEvent::Kind::PointerDown, check.Point));
    world.GetInput().Push(InputEvent::At(InputEvent::Kind::PointerUp, check.Point));
    inputPending_ = true;
    return true;
}

bool ScenarioRunner::StartAdClose(const Step& step) {
    return TapAdClose(step);
}

// Taps close at once if the video has already ended; otherwise Progress watches it and taps later.
// With 12 s left to play, the limit is 42 s from now on the real clock.
bool ScenarioRunner::StartAdReward(const Step& step) {
    const TestAdOnScreen ad = FindTestAd(engine_.GetWorld());
    if (!ad.IsVideo) {
        Fail(step, ad.Why.empty() ? "no rewarded video is on screen (an interstitial is)" : ad.Why);
        return false;
    }
    if (ad.SecondsLeft <= 0.0) return TapAdClose(step);
    waiting_ = Waiting::AdVideo;
    waitUntil_ = engine_.GetTime().RealTime() + ad.SecondsLeft + VideoSlack;
    active_ = &step;
    return false;
}

// Queues only the beginning of `hold` and `move-for`: the key-up and the zero move that end them
// come from FinishActive. The other kinds are complete here.
bool ScenarioRunner::StartInput(const Step& step) {
    Input& input = engine_.GetWorld().GetInput();
    using Kind = InputEvent::Kind;
    switch (step.Kind) {
    case StepKind::Press:
    case StepKind::Hold:
        input.Push(InputEvent::OfKey(Kind::KeyDown, step.KeyValue));
        break;
    case StepKind::Release:
        input.Push(InputEvent::OfKey(Kind::KeyUp, step.KeyValue));
        break;
    case StepKind::KeyTap:
        input.Push(InputEvent::OfKey(Kind::KeyDown, step.KeyValue));
        input.Push(InputEvent::OfKey(Kind::KeyUp, step.KeyValue));
        break;
    case StepKind::Move:
    case StepKind::MoveFor:
        input.Push(InputEvent::By(Kind::Move, step.Vector));
        break;
    case StepKind::Look:
        input.Push(InputEvent::By(Kind::Look, step.Vector));
        break;
    case StepKind::PointerDown:
        input.Push(InputEvent::At(Kind::PointerDown, step.Vector));
        break;
    case StepKind::PointerMove:
        input.Push(InputEvent::At(Kind::PointerMove, step.Vector));
        break;
    case StepKind::PointerUp:
        input.Push(InputEvent::At(Kind::PointerUp, step.Vector));
        break;
    case StepKind::Tap:
        input.Push(InputEvent::At(Kind::PointerDown, step.Vector));
        input.Push(InputEvent::At(Kind::PointerUp, step.Vector));
        break;
    default:
        break;
    }
    // Makes the steps that look at the game wait until a frame has applied this input.
    inputPending_ = true;
    return true;
}

bool ScenarioRunner::StartClick(const Step& step) {
    World& world = engine_.GetWorld();
    const SceneObject* object = world.Find(step.Target);
    if (!object) {
        Fail(step, "no object at this path");
        return false;
    }
    // The same hit testing a real tap goes through: a click the player could
    // not make is refused with the reason rather than forced.
    const ClickCheck check = CheckClick(world, world.GetScreen(), *object);
    if (!check.Ok) {
        Fail(step, "refused: " + check.Why);
        return false;
    }
    // Press and release go in together at the point the hit test approved, so the whole click
    // falls into one frame.
    world.GetInput().Push(InputEvent::At(InputEvent::Kind::PointerDown, check.Point));
    world.GetInput().Push(InputEvent::At(InputEvent::Kind::PointerUp, check.Point));
    inputPending_ = true;
    return true;
}

// Works as StartClick does, but finds its target by the button's name instead of an object path.
bool ScenarioRunner::StartTouch(const Step& step) {
    World& world = engine_.GetWorld();
    const TouchButton* button = FindTouchButton(world, step.Target);
    if (!button) {
        Fail(step, fmt::format("no touch button is named {}", Quote(step.Target)));
        return false;
    }
    // Through the pointer, as a finger goes: a touch the player could not make is refused.
    const ClickCheck check = CheckTouch(world, world.GetScreen(), *button);
    if (!check.Ok) {
        Fail(step, fmt::format("refused: {} ({})", check.Why, Quote(button->Owner().Path())));
        return false;
    }
    world.GetInput().Push(InputEvent::At(InputEvent::Kind::PointerDown, check.Point));
    world.GetInput().Push(InputEvent::At(InputEvent::Kind::PointerUp, check.Point));
    inputPending_ = true;
    return true;
}

bool ScenarioRunner::StartStick(const Step& step) {
    World& world = engine_.GetWorld();
    const TouchStick* stick = FindTouchStick(world);
    if (!stick) {
        Fail(step, "there is no on-screen stick");
        return false;
    }
    const ClickCheck check = CheckTouch(world, world.GetScreen(), *stick);
    UiNode node;
    // The node is needed as well as the check, because the drag's end point is computed from the
    // stick's place on screen.
    if (!check.Ok || !FindUiNode(world.GetScreen(), stick->Owner(), node)) {
        Fail(step, fmt::format("refused: {} ({})", check.Why, Quote(stick->Owner().Path())));
        return false;
    }
    // Pressed at its centre and dragged out to the deflection; let go when the time is up.
    stickPoint_ = StickPoint(node, step.Vector);
    // stickPoint_ is kept as a member because FinishActive has to release the pointer at the same
    // place, some frames later.
    world.GetInput().Push(InputEvent::At(InputEvent::Kind::PointerDown, check.Point));
    world.GetInput().Push(InputEvent::At(InputEvent::Kind::PointerMove, stickPoint_));
    inputPending_ = true;
    return true;
}

// Looks for the method first and calls it second, so that a misspelt name and an unsuitable
// argument give different messages.
bool ScenarioRunner::StartCall(const Step& step) {
    SceneObject* object = engine_.GetWorld().Find(step.Target);
    if (!object) {
        Fail(step, "no object at this path");
        return false;
    }
    bool hasMethod = false;
    for (const auto& component : object->Components()) {
        // Only behaviours count; another component whose type has a method of this name does not
        // satisfy the check.
        if (dynamic_cast<const Behaviour*>(component.get()) && component->Type().Methods.Find(step.Name))
            hasMethod = true;
    }
    if (!hasMethod) {
        Fail(step, fmt::format("no behaviour of the object has a method '{}'", step.Name));
        return false;
    }
    // A result of 0 means that no component took the call, although the method is known to exist
    // by now.
    if (object->CallByName(step.Name, step.Arg, false) == 0) {
        Fail(step, "the method does not take this argument (the log says why)");
        return false;
    }
    return true;
}

bool ScenarioRunner::StartEditJson(const Step& step) {
    const std::filesystem::path file = dataFolder_ / step.Target;
    const FileRead read = ReadWholeFile(file, RecordFileLimit);
    if (!read) {
        Fail(step, read.FailedAs(FileProblem::Missing) ? "no such file in the data folder"
                                                       : "the file " + read.Reason());
        return false;
    }
    auto json = ParseJson(*read);
    if (!json) {
        Fail(step, "the file is not JSON: " + json.Reason());
        return false;
    }
    if (const std::string why = SetMember(*json, step.Member, step.Value); !why.empty()) {
        Fail(step, why);
        return false;
    }
    if (const Status written = WriteFileAtomically(file, DumpJson(*json)); !written) {
        Fail(step, "the file cannot be written: " + written.Reason());
        return false;
    }
    return true;
}

bool ScenarioRunner::StartScreenshot(const Step& step) {
    if (!hooks_.Screenshot) {
        ++screenshotsSkipped_;
        Note(LogLevel::Warning,
             fmt::format("Scenario line {}: screenshot skipped: no window to capture (headless run)",
                         step.Line));
        return true;
    }
    if (const Status written = hooks_.Screenshot(step.Target); !written) {
        const std::string& why = written.Reason();
        Fail(step,
             "the screenshot cannot be written: " + (why.empty() ? std::string("unknown reason") : why));
        return false;
    }
    return true;
}

bool ScenarioRunner::StartGesture(const Step& step) {
    gesture_ = MakeControlGesture(step);
    // True from ContinueGesture means the gesture is over, whether done or refused; finished_
    // tells the two apart, since a refusal has gone through Fail. A `select` on a list that is
    // already open ends here and never becomes active.
    if (ContinueGesture(step)) return !finished_;
    active_ = &step;
    waiting_ = Waiting::Gesture;
    return false;
}

// Runs one stage and returns true when there is no further one. On a refusal the scenario has
// failed by the time this returns, so callers must look at finished_ before going on.
bool ScenarioRunner::ContinueGesture(const Step& step) {
    const GestureStage stage = gesture_->Next(engine_.GetWorld());
    if (stage.What == GestureStage::Outcome::Refused) {
        gesture_.reset();
        Fail(step, stage.Why);
        return true;
    }
    // Set for Continues and Done alike, because both have queued pointer input that a frame must
    // apply.
    inputPending_ = true;
    if (stage.What == GestureStage::Outcome::Continues) return false;
    gesture_.reset();
    return true;
}

void ScenarioRunner::Progress() {
    const Step& step = *active_;
    const Time& time = engine_.GetTime();
    switch (waiting_) {
    case Waiting::GameTime:
        ProgressGameTimeWait(step);
        break;
    case Waiting::RealTime:
        if (time.RealTime() + Slack >= waitUntil_) FinishActive();
        break;
    case Waiting::Frames:
        if (--framesLeft_ <= 0) FinishActive();
        break;
    case Waiting::Condition: {
        std::string found;
        if (CheckNow(step, &found)) {
            FinishActive();
        } else if (time.RealTime() + Slack >= waitUntil_) {
            Fail(step, fmt::format("still not so after {} s: found {}", step.Seconds, found));
        }
        break;
    }
    case Waiting::Gesture:
        if (ContinueGesture(step) && !finished_) FinishActive();
        break;
    case Waiting::AdVideo: {
        const TestAdOnScreen ad = FindTestAd(engine_.GetWorld());
        if (!ad.IsVideo) {
            Fail(step, "the rewarded video left the screen before its end");
        } else if (ad.SecondsLeft <= 0.0) {
            if (TapAdClose(step)) FinishActive();
        } else if (time.RealTime() + Slack >= waitUntil_) {
            Fail(step, fmt::format("the rewarded video did not reach its end; {:.1f} s were still to play",
                                   ad.SecondsLeft));
        }
        break;
    }
    case Waiting::Nothing:
        break;
    }
}

// Ends the waiting step and undoes the input it was holding: key up for `hold`, a zero vector for
// `move-for`, pointer up for the stick. Setting inputPending_ with it keeps a following `expect`
// from looking at the game before the release has been applied. Must be called only while active_
// is set.
void ScenarioRunner::FinishActive() {
    const Step& step = *active_;
    Input& input = engine_.GetWorld().GetInput();
    if (step.Kind == StepKind::Hold) {
        input.Push(InputEvent::OfKey(InputEvent::Kind::KeyUp, step.KeyValue));
        inputPending_ = true;
    } else if (step.Kind == StepKind::MoveFor) {
        input.Push(InputEvent::By(InputEvent::Kind::Move, glm::vec2(0.0f)));
        inputPending_ = true;
    } else if (step.Kind == StepKind::StickFor) {
        input.Push(InputEvent::At(InputEvent::Kind::PointerUp, stickPoint_));
        inputPending_ = true;
    }
    active_ = nullptr;
    waiting_ = Waiting::Nothing;
}

// Reduces the three outcomes to whether the check holds. An error counts as not holding, so `wait
// until` keeps trying until its time limit, and found then carries the error's text into the
// message.
bool ScenarioRunner::CheckNow(const Step& step, std::string* found) {
    // log_ goes in without the runner's own lines. The volume hook is passed by address, so that
    // pointer is set even when the hook is an empty function.
    const CheckContext context{engine_.GetWorld(), dataFolder_, log_, &hooks_.OutputVolume};
    const CheckResult result = Evaluate(step.Check, context);
    *found = result.Found;
    return result.Outcome == CheckResult::State::Holds;
}

// Clears active_ and sets finished_, so callers must return without using either the active step
// or the rest of the script. The message names the script line, the step's text and the reason, in
// that order.
void ScenarioRunner::Fail(const Step& step, const std::string& why) {
    failure_ = fmt::format("line {}: {}: {}", step.Line, step.Text, why);
    summary_ = "Scenario failed: " + failure_;
    exitCode_ = 1;
    finished_ = true;
    active_ = nullptr;
    Note(LogLevel::Error, summary_);
}

// Three steps with one skipped screenshot read "Scenario passed: 3 steps (1 screenshot skipped: no
// window)"; a single step drops the plural s.
void ScenarioRunner::Pass() {
    const size_t steps = script_.Steps.size();
    summary_ = fmt::format("Scenario passed: {} step{}", steps, steps == 1 ? "" : "s");
    if (screenshotsSkipped_ > 0)
        summary_ += fmt::format(" ({} screenshot{} skipped: no window)", screenshotsSkipped_,
                                screenshotsSkipped_ == 1 ? "" : "s");
    exitCode_ = 0;
    finished_ = true;
    Note(LogLevel::Info, summary_);
}

// The flag makes the listener ignore this line, which relies on listeners being called before
// Log::Write returns.
void ScenarioRunner::Note(LogLevel level, const std::string& text) {
    writingLog_ = true;
    Log::Write(level, text);
    writingLog_ = false;
}

// Drives the engine without a window until the scenario ends, and returns 0 for a pass and 1 for a
// failure. The runner gets no hooks here, so screenshots are skipped. The order of calls in the
// loop is the one the runner expects: BeforeFrame, one tick, AfterFrame.
int RunScenarioHeadless(Engine& engine, const Script& script, std::string* summary) {
    ScenarioRunner runner(engine, script);
    while (true) {
        runner.BeforeFrame();
        // The script may pass or fail before the frame, for instance when its last check needs no
        // waiting; no further tick is run then.
        if (runner.Finished()) break;
        // The simulated clock races ahead of a real server; a reply in flight is given the
        // wall time it needs (a wait for its socket, not a sleep).
        engine.Services().Http().WaitForReplies(NetworkWaitMilliseconds);
        engine.Tick();
        runner.AfterFrame();
        if (runner.Finished()) break;
    }
    // summary may be null when the caller wants only the exit code.
    if (summary) *summary = runner.Summary();
    return runner.ExitCode();
}

} // namespace engine::scenario
