#include "game/WindowMode.h"

#include "desktop/Window.h"
#include "desktop/audio/AudioOutput.h"
#include "desktop/render/Renderer.h"
#include "desktop/render/Screenshot.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scenario/ScenarioRunner.h"
#include "engine/scenario/SessionRecorder.h"
#include "engine/ui/UiLayoutReport.h"
#include "game/FramePacer.h"
#include "game/RenderPhase.h"
#include "game/ScenarioMode.h"
#include "game/StopSignals.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <utility>

namespace game {

namespace {

// Frame statistics for the closing log line: what share of the frame the
// engine's own work takes beside drawing and presenting.
struct FrameStats {
    int Frames = 0;
    int DrawCalls = 0;
    double FrameSeconds = 0.0;
    double RenderSeconds = 0.0;
    double StepSeconds = 0.0; // the engine step, drawing included

    void Report() const {
        if (Frames == 0) return;
        const double engineSeconds = StepSeconds - RenderSeconds;
        engine::Log::Info(fmt::format("Window: {} frames, {:.1f} fps, {:.1f} draw calls per frame, engine "
                                      "{:.1f} % and drawing {:.1f} % of "
                                      "frame time",
                                      Frames, Frames / FrameSeconds, static_cast<double>(DrawCalls) / Frames,
                                      100.0 * engineSeconds / FrameSeconds,
                                      100.0 * RenderSeconds / FrameSeconds));
    }
};

// Benchmarks pass the launch instant (steady clock, nanoseconds) to measure
// the time to the first presented frame from outside the process.
void ReportFirstFrame() {
    const char* launch = std::getenv("SURVIVAL_LAUNCH_NS");
    if (!launch) return;
    const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                         std::chrono::steady_clock::now().time_since_epoch())
                         .count();
    std::printf("first-frame-ns %lld\n", static_cast<long long>(now - std::atoll(launch)));
    std::fflush(stdout);
}

// The window and what draws and plays into it.
struct WindowBackend {
    desktop::Window Window;
    std::optional<desktop::Renderer> Renderer;
    desktop::AudioOutput Audio;
};

// Opens the window and the renderer; false (logged) when the game cannot be shown. The sound
// opens after the first frame (OpenSound).
bool OpenBackend(const engine::Engine& engine, const CommandLine& commandLine, bool reproducible,
                 WindowBackend& backend) {
    desktop::WindowOptions options;
    options.Title = engine.App().ProductName;
    options.Width = commandLine.WindowWidth;
    options.Height = commandLine.WindowHeight;
    if (commandLine.Portrait && options.Width > options.Height) std::swap(options.Width, options.Height);
    if (const engine::Status opened = backend.Window.Open(options); !opened) {
        engine::Log::Error(fmt::format("No window: {} (use --headless to run without one)", opened.Reason()));
        return false;
    }
    backend.Renderer.emplace(engine.GetResources());
    if (const engine::Status started = backend.Renderer->Initialize(); !started) {
        engine::Log::Error(fmt::format("The renderer cannot start: {}", started.Reason()));
        return false;
    }
    // Reproducible frames show the same video pictures however fast the machine decodes.
    backend.Renderer->SetWaitForVideoPictures(reproducible);
    return true;
}

// Writes the back buffer as a PNG and, beside it, the UI layout it shows
// (NAME.layout.json), so tests can look where the layout puts an element and
// tap where it is drawn. The back buffer is read before it is presented:
// afterwards its contents are undefined.
engine::Status WriteScreenshot(WindowBackend& backend, engine::World& world, const std::filesystem::path& file) {
    const int width = backend.Window.DrawableWidth();
    const int height = backend.Window.DrawableHeight();
    if (engine::Status written = desktop::WritePng(file, width, height, backend.Renderer->ReadPixels(width, height));
        !written)
        return written;
    std::filesystem::path layoutFile = file;
    layoutFile.replace_extension(".layout.json");
    std::ofstream out(layoutFile);
    // Text is measured with the renderer's own font, so the report says how wide each line is drawn.
    const auto measure = [&backend](std::string_view line, float size) {
        return backend.Renderer->TextWidth(line, size);
    };
    out << engine::DescribeUiLayout(world, world.GetScreen(), measure).dump(1) << '\n';
    if (!out) return engine::Failure("the layout cannot be written to '" + layoutFile.string() + "'");
    return engine::Ok();
}

// The hooks through which a scenario reaches the window: screenshots, and
// `expect volume` reading the device's channel volumes back rather than the engine's model.
engine::scenario::ScenarioHooks WindowHooks(WindowBackend& backend, engine::World& world) {
    engine::scenario::ScenarioHooks hooks;
    hooks.Screenshot = [&backend, &world](const std::filesystem::path& file) {
        return WriteScreenshot(backend, world, file);
    };
    hooks.OutputVolume = [&backend](const engine::AudioSource& source, std::string* detail) {
        return backend.Audio.PlayedVolume(source, detail);
    };
    // Scenario frames step the simulated clock, so its real time counts frames,
    // not seconds: a software-drawn frame may take a quarter of a second, and a
    // stalled wait would take minutes to fail on frame time alone.
    hooks.WallClock = [] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    };
    return hooks;
}

// One session in the window, frame by frame, with the optional scenario and recorder.
class WindowSession {
public:
    WindowSession(const CommandLine& commandLine, engine::Engine& engine, WindowBackend& backend,
                  std::optional<engine::scenario::Script> script)
        : commandLine_(commandLine), engine_(engine), world_(engine.GetWorld()), backend_(backend),
          reproducible_(!commandLine.Screenshot.empty() || !commandLine.Scenario.empty()) {
        if (script) runner_.emplace(engine_, std::move(*script), WindowHooks(backend_, world_));
        if (!commandLine_.Record.empty()) recorder_.emplace(engine_);
    }

    // Plays frames until the game quits, the window closes, --run-for ends or the script finishes.
    void Run() {
        while (!engine_.QuitRequested() && RunFrame()) {
        }
        stats_.Report();
    }

    // The exit code, after the scenario's verdict and the recording are written.
    int Finish() {
        ReportScenario();
        SaveRecording();
        return exitCode_;
    }

private:
    // One frame; false when it was the last.
    bool RunFrame() {
        const auto frameStart = std::chrono::steady_clock::now();
        if (!backend_.Window.PumpEvents(world_)) return false;
        if (runner_) runner_->BeforeFrame();
        const auto stepStart = std::chrono::steady_clock::now();
        engine_.Tick();
        const auto stepEnd = std::chrono::steady_clock::now();
        backend_.Audio.Sync(world_);
        // Checks and screenshots see this frame's back buffer, before it is presented.
        if (runner_) runner_->AfterFrame();
        const bool last =
            commandLine_.RunFor > 0.0 && world_.GetTime().RealTime() >= commandLine_.RunFor - 1e-6;
        if (last && !commandLine_.Screenshot.empty()) WriteLastFrame();
        Present();
        if (!reproducible_) pacer_.Wait(world_.GetTime().TargetFrameRate());
        Count(frameStart, stepStart, stepEnd);
        return !last && !(runner_ && runner_->Finished());
    }

    void WriteLastFrame() {
        const std::string file = commandLine_.Screenshot.string();
        if (const engine::Status written = WriteScreenshot(backend_, world_, commandLine_.Screenshot)) {
            engine::Log::Info(fmt::format("Screenshot written to '{}'", file));
        } else {
            engine::Log::Error(fmt::format("Screenshot '{}' not written: {}", file, written.Reason()));
            exitCode_ = 1;
        }
    }

    void Present() {
        backend_.Window.Present();
        if (!firstFrame_) return;
        firstFrame_ = false;
        // The session is loaded and on screen: from here a player's input reaches it.
        engine::Log::Info("Window: first frame presented");
        ReportFirstFrame();
        OpenSound();
    }

    // The mixer and its decoders are loaded here, not before the first frame: the
    // splash shows while they load, and the next Sync starts what the model plays.
    void OpenSound() {
        if (const engine::Status opened = backend_.Audio.Open(); !opened)
            engine::Log::Warning(fmt::format("No sound: {}", opened.Reason()));
    }

    void Count(std::chrono::steady_clock::time_point frameStart,
               std::chrono::steady_clock::time_point stepStart,
               std::chrono::steady_clock::time_point stepEnd) {
        const auto& drawn = backend_.Renderer->LastStats();
        ++stats_.Frames;
        stats_.DrawCalls += drawn.DrawCalls;
        stats_.RenderSeconds += drawn.CpuMilliseconds / 1000.0;
        stats_.StepSeconds += std::chrono::duration<double>(stepEnd - stepStart).count();
        stats_.FrameSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart).count();
    }

    void ReportScenario() {
        if (!runner_) return;
        // A game that quits ends the script too (the runner judges what was left); a closed window fails it.
        exitCode_ = std::max(exitCode_, runner_->Finished() ? runner_->ExitCode() : 1);
        std::cout << (runner_->Finished() ? runner_->Summary() : "Scenario failed: the window was closed")
                  << std::endl;
    }

    void SaveRecording() {
        if (!recorder_) return;
        const std::string file = commandLine_.Record.string();
        if (const engine::Status saved = recorder_->Save(commandLine_.Record)) {
            engine::Log::Info(fmt::format("Session recorded to '{}'", file));
        } else {
            engine::Log::Error(fmt::format("Session not recorded to '{}': {}", file, saved.Reason()));
            exitCode_ = 1;
        }
    }

    const CommandLine& commandLine_;
    engine::Engine& engine_;
    engine::World& world_;
    WindowBackend& backend_;
    const bool reproducible_;
    std::optional<engine::scenario::ScenarioRunner> runner_;
    std::optional<engine::scenario::SessionRecorder> recorder_;
    FrameStats stats_;
    FramePacer pacer_;
    bool firstFrame_ = true;
    int exitCode_ = 0;
};

} // namespace

int RunWindowed(const CommandLine& commandLine, const std::filesystem::path& assets) {
    // A bad script is reported before any window opens.
    std::optional<engine::scenario::Script> script;
    if (!commandLine.Scenario.empty() && !(script = ReadScenario(commandLine))) return ScenarioNotRun;

    const bool reproducible = !commandLine.Screenshot.empty() || !commandLine.Scenario.empty();
    std::unique_ptr<engine::Clock> clock;
    if (!reproducible) clock = std::make_unique<engine::RealClock>();
    engine::Engine engine(MakeEngineOptions(commandLine, assets), std::move(clock));
    StopSignalWatch stopSignals(engine);

    WindowBackend backend;
    if (!OpenBackend(engine, commandLine, reproducible, backend)) return 1;
    RenderPhase renderPhase(engine.GetWorld(), *backend.Renderer);
    // The screen size before the first scene lays out. No events are pumped
    // yet: input that arrives while the session starts waits in SDL's queue
    // for the first frame, so the recorder (made below) sees all of it.
    engine.GetWorld().GetScreen() = {backend.Window.DrawableWidth(), backend.Window.DrawableHeight()};
    if (!PrepareSession(engine, commandLine)) return 1;

    WindowSession session(commandLine, engine, backend, std::move(script));
    session.Run();
    return session.Finish();
}

} // namespace game
