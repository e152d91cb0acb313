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
#include "game/ScenarioMode.h"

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

// Draws in the frame's render phase, after late updates and before
// destruction; a frame system of the world for as long as it exists.
class RenderPhase : public engine::FrameSystem {
public:
    RenderPhase(engine::World& world, desktop::Renderer& renderer, desktop::Window& window)
        : world_(world), renderer_(renderer), window_(window) {
        world_.AddSystem(*this);
    }
    ~RenderPhase() override { world_.RemoveSystem(*this); }
    RenderPhase(const RenderPhase&) = delete;
    RenderPhase& operator=(const RenderPhase&) = delete;

    void OnRender(engine::World& world) override {
        renderer_.Render(world, window_.DrawableWidth(), window_.DrawableHeight());
    }

private:
    engine::World& world_;
    desktop::Renderer& renderer_;
    desktop::Window& window_;
};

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

} // namespace

int RunWindowed(const CommandLine& commandLine, const std::filesystem::path& assets) {
    // A bad script is reported before any window opens.
    std::optional<engine::scenario::Script> script;
    if (!commandLine.Scenario.empty() && !(script = ReadScenario(commandLine))) return ScenarioNotRun;

    const bool reproducible = !commandLine.Screenshot.empty() || !commandLine.Scenario.empty();
    std::unique_ptr<engine::Clock> clock;
    if (!reproducible) clock = std::make_unique<engine::RealClock>();
    engine::Engine engine(MakeEngineOptions(commandLine, assets), std::move(clock));
    engine::World& world = engine.GetWorld();

    desktop::WindowOptions windowOptions;
    windowOptions.Title = engine.App().ProductName;
    windowOptions.Width = commandLine.WindowWidth;
    windowOptions.Height = commandLine.WindowHeight;
    if (commandLine.Portrait && windowOptions.Width > windowOptions.Height)
        std::swap(windowOptions.Width, windowOptions.Height);
    desktop::Window window;
    std::string error;
    if (!window.Open(windowOptions, &error)) {
        engine::Log::Error(fmt::format("No window: {} (use --headless to run without one)", error));
        return 1;
    }
    desktop::Renderer renderer(engine.GetResources());
    if (!renderer.Initialize(&error)) {
        engine::Log::Error(fmt::format("The renderer cannot start: {}", error));
        return 1;
    }
    // Reproducible frames show the same video pictures however fast the machine decodes.
    renderer.SetWaitForVideoPictures(reproducible);
    desktop::AudioOutput audio;
    if (!audio.Open(&error)) engine::Log::Warning(fmt::format("No sound: {}", error));

    RenderPhase renderPhase(world, renderer, window);
    // The screen size before the first scene lays out. No events are pumped
    // yet: input that arrives while the session starts waits in SDL's queue
    // for the first frame, so the recorder (made below) sees all of it.
    world.GetScreen() = {window.DrawableWidth(), window.DrawableHeight()};
    if (!PrepareSession(engine, commandLine)) return 1;

    // The back buffer is read before it is presented: afterwards its contents are undefined.
    // Beside each picture, the UI layout it shows (NAME.layout.json), so tests can
    // look where the layout puts an element and tap where it is drawn.
    auto screenshot = [&](const std::filesystem::path& file, std::string* why) {
        const auto pixels = renderer.ReadPixels(window.DrawableWidth(), window.DrawableHeight());
        if (!desktop::WritePng(file, window.DrawableWidth(), window.DrawableHeight(), pixels, why))
            return false;
        std::filesystem::path layoutFile = file;
        layoutFile.replace_extension(".layout.json");
        std::ofstream out(layoutFile);
        const auto measure = [&renderer](std::string_view line, float size) {
            return renderer.TextWidth(line, size);
        };
        out << engine::DescribeUiLayout(world, world.GetScreen(), measure).dump(1) << '\n';
        if (!out) {
            if (why) *why = "the layout cannot be written to '" + layoutFile.string() + "'";
            return false;
        }
        return true;
    };
    std::optional<engine::scenario::ScenarioRunner> runner;
    // `expect volume` reads the device's channel volumes back, not the engine's model.
    auto playedVolume = [&audio](const engine::AudioSource& source, std::string* detail) {
        return audio.PlayedVolume(source, detail);
    };
    if (script)
        runner.emplace(engine, std::move(*script), engine::scenario::ScenarioHooks{screenshot, playedVolume});
    std::optional<engine::scenario::SessionRecorder> recorder;
    if (!commandLine.Record.empty()) recorder.emplace(engine);

    FrameStats stats;
    FramePacer pacer;
    bool firstFrame = true;
    int exitCode = 0;
    while (!engine.QuitRequested()) {
        const auto frameStart = std::chrono::steady_clock::now();
        if (!window.PumpEvents(world)) break;

        if (runner) runner->BeforeFrame();
        const auto stepStart = std::chrono::steady_clock::now();
        engine.Tick();
        const auto stepEnd = std::chrono::steady_clock::now();
        audio.Sync(world);
        // Checks and screenshots see this frame's back buffer, before it is presented.
        if (runner) runner->AfterFrame();

        const bool last = commandLine.RunFor > 0.0 && world.GetTime().RealTime() >= commandLine.RunFor - 1e-6;
        if (last && !commandLine.Screenshot.empty()) {
            if (!screenshot(commandLine.Screenshot, &error)) {
                engine::Log::Error(
                    fmt::format("Screenshot '{}' not written: {}", commandLine.Screenshot.string(), error));
                exitCode = 1;
            } else {
                engine::Log::Info(fmt::format("Screenshot written to '{}'", commandLine.Screenshot.string()));
            }
        }
        window.Present();
        if (firstFrame) {
            firstFrame = false;
            // The session is loaded and on screen: from here a player's input reaches it.
            engine::Log::Info("Window: first frame presented");
            ReportFirstFrame();
        }
        if (!reproducible) pacer.Wait(world.GetTime().TargetFrameRate());

        const auto frameEnd = std::chrono::steady_clock::now();
        ++stats.Frames;
        stats.DrawCalls += renderer.LastStats().DrawCalls;
        stats.RenderSeconds += renderer.LastStats().CpuMilliseconds / 1000.0;
        stats.StepSeconds += std::chrono::duration<double>(stepEnd - stepStart).count();
        stats.FrameSeconds += std::chrono::duration<double>(frameEnd - frameStart).count();
        if (last || (runner && runner->Finished())) break;
    }
    stats.Report();
    if (runner) {
        // A game that quits ends the script too (the runner judges what was left); a closed window fails it.
        exitCode = std::max(exitCode, runner->Finished() ? runner->ExitCode() : 1);
        std::cout << (runner->Finished() ? runner->Summary() : "Scenario failed: the window was closed")
                  << std::endl;
    }
    if (recorder) {
        if (recorder->Save(commandLine.Record, &error))
            engine::Log::Info(fmt::format("Session recorded to '{}'", commandLine.Record.string()));
        else {
            engine::Log::Error(
                fmt::format("Session not recorded to '{}': {}", commandLine.Record.string(), error));
            exitCode = 1;
        }
    }
    return exitCode;
}

} // namespace game
