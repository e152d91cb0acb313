// Frame pacing of the gameplay scene in the window at 1280x720: for each
// graphics level (Low, Medium, High) the scene is loaded afresh, the briefing
// closed and the player walked forward through the clearing, and every frame
// timed (engine step, drawing, waiting for the GPU). Frames of the first
// second are left out (loading, first uploads); of the rest it prints the
// median and the 99th percentile (goal: p99 at most twice the median, so no
// hitch from spawning or a shader's first use) and the frames per second.
// Each level is chosen the way a player's saved choice is (the settings
// panel applies the stored level when the scene starts), and checked to be
// the one in force while measured. At the end it prints the peak resident
// memory of the whole run (goal: at most 150 MB).
// Run it on a display (xvfb-run for a virtual one); scripts/bench-window.sh does.
//
// Usage: window_gameplay_bench ASSETS_FOLDER [SECONDS]

#include "bench/window/BenchWindow.h"
#include "desktop/render/Renderer.h"
#include "engine/render/FrameBuilder.h"
#include "engine/Engine.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"
#include "engine/physics/FirstPersonBody.h"
#include "engine/render/Graphics.h"
#include "game/GameTypes.h"
#include "kit/SaveData.h"
#include "session/PFK_GameController.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

namespace {

constexpr int Width = 1280;
constexpr int Height = 720;

struct Pacing {
    double Median = 0, P99 = 0, Fps = 0;
    int Frames = 0, DrawCalls = 0;
    bool LevelHeld = true; // the measured level stayed in force throughout
};

// The process's peak resident memory in MB (VmHWM), or -1 where unreadable.
Pacing Play(engine::Engine& engine, desktop::Renderer& renderer, SDL_Window* window, double seconds,
            int level) {
    using Clock = std::chrono::steady_clock;
    const auto begin = Clock::now();
    std::vector<double> times;
    Pacing pacing;
    engine::FrameBuilder described;
    for (bool briefed = false;;) {
        const auto start = Clock::now();
        engine.Tick();
        if (!briefed) {
            // The scene has started and its settings panel applied the stored level (on the very
            // first start the save file is only now made): choose the level as the player would,
            // in the panel, kept in the save. Then close the briefing and walk on.
            if (auto& stored = Tamberworks::Playframe::SaveData::Instance) stored->GraphicsQuality = level;
            engine.GetWorld().GetGraphics().SetQuality(level);
            if (auto* controller =
                    engine.GetWorld().FindFirst<Tamberworks::Playframe::Controllers::PFK_GameController>())
                controller->HideLevelBrief();
            briefed = true;
        }
        if (engine.GetWorld().GetGraphics().Quality() != level) pacing.LevelHeld = false;
        if (auto* body = engine.GetWorld().FindFirst<engine::FirstPersonBody>()) body->SetMove({0.15f, 1.0f});
        renderer.Draw(described.Build(engine.GetWorld(), {Width, Height}));
        glFinish();
        const auto end = Clock::now();
        SDL_GL_SwapWindow(window);
        const double since = std::chrono::duration<double>(end - begin).count();
        if (since > 1.0) {
            times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
            pacing.DrawCalls = renderer.LastStats().DrawCalls;
        }
        if (since > 1.0 + seconds) break;
    }
    pacing.Frames = static_cast<int>(times.size());
    const double total = std::accumulate(times.begin(), times.end(), 0.0);
    std::sort(times.begin(), times.end());
    pacing.Median = times[times.size() / 2];
    pacing.P99 = times[std::min(times.size() - 1, times.size() * 99 / 100)];
    pacing.Fps = 1000.0 * static_cast<double>(times.size()) / total;
    return pacing;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s ASSETS_FOLDER [SECONDS]\n", argv[0]);
        return 2;
    }
    const double seconds = argc > 2 ? std::max(1.0, std::atof(argv[2])) : 6.0;
    bench::BenchWindow screen("gameplay bench", Width, Height);
    if (!screen.Ok()) return 1;
    SDL_Window* window = screen.Window();
    char dataFolder[] = "/tmp/survival-gameplay-XXXXXX";
    if (!mkdtemp(dataFolder)) return 1;
    int status = 0;
    {
        engine::EngineOptions options;
        options.AssetsFolder = argv[1];
        options.App.DataFolder = dataFolder;
        options.LogToConsole = false;
        game::RegisterGameTypes();
        engine::Engine engine(options);
        engine.GetWorld().GetScreen() = engine::Screen{Width, Height};
        desktop::Renderer renderer(engine.GetResources());
        std::string error;
        if (!renderer.Initialize(&error)) {
            std::fprintf(stderr, "no renderer: %s\n", error.c_str());
            status = 1;
        } else {
            std::printf("gameplay scene at %dx%d, level 1 walked for %.0f s after the first second "
                        "(engine step, drawing, GPU finish):\n",
                        Width, Height, seconds);
            std::printf("%-8s %7s %7s %10s %10s %8s %8s\n", "quality", "frames", "draws", "median ms",
                        "p99 ms", "p99/med", "fps");
            const auto& levels = engine::Graphics::QualityNames();
            for (int level = 0; level < static_cast<int>(levels.size()); ++level) {
                engine.GetWorld().GetGraphics().SetQuality(level);
                if (auto& stored = Tamberworks::Playframe::SaveData::Instance)
                    stored->GraphicsQuality = level;
                if (!engine.Scenes().ChangeSceneNow("GamePlay")) {
                    std::fprintf(stderr, "the gameplay scene does not load\n");
                    status = 1;
                    break;
                }
                const Pacing p = Play(engine, renderer, window, seconds, level);
                std::printf("%-8s %7d %7d %10.2f %10.2f %8.2f %8.1f\n",
                            levels[static_cast<size_t>(level)].c_str(), p.Frames, p.DrawCalls, p.Median,
                            p.P99, p.P99 / p.Median, p.Fps);
                if (!p.LevelHeld) {
                    std::fprintf(stderr, "the %s level did not stay in force while measured\n",
                                 levels[static_cast<size_t>(level)].c_str());
                    status = 1;
                }
            }
        }
    }
    // The process's peak, every level's load and Mesa's software rasteriser included.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
    std::printf("peak resident memory %.1f MB (goal <= 150 MB) %s\n", peakMegabytes,
                peakMegabytes <= 150.0 ? "ok" : "MISSED");
    std::filesystem::remove_all(dataFolder);
    return status;
}
