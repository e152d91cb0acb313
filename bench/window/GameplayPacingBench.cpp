// Frame pacing of the gameplay scene in the window at 1280x720: for each
// graphics level (Low, Medium, High) the scene is loaded afresh, the briefing
// closed and the player walked forward through the clearing, and every frame
// timed (engine step, drawing, waiting for the GPU). Frames of the first
// second are left out (loading, first uploads); of the rest it prints the
// median and the 99th percentile (goal: p99 at most twice the median, so no
// hitch from spawning or a shader's first use) and the frames per second.
// Each level is chosen the way a player's saved choice is (the settings
// panel applies the stored level when the scene starts), and checked to be
// the one in force while measured. Per level it also prints our own CPU cost
// of a frame (the engine's step with the behaviours, and the renderer's
// gathering of draws and UI layout, without GL calls) in microseconds and as
// a share of the frame, and the frames per second against a baseline build's
// (goal: at least 1.5x). At the end it prints the peak resident memory of the
// whole run (goal: at most 150 MB), and the peaks of its anonymous and its
// file-backed pages apart (goal: anonymous at most 60 MB; file-backed pages
// are mostly shared libraries, Mesa's LLVM alone some 55 MB).
// Run it on a display (xvfb-run for a virtual one); scripts/bench-window.sh
// does, also pinned to two cores, where the pacing goal applies.
//
// Usage: window_gameplay_bench ASSETS_FOLDER [SECONDS] [BASELINE_FPS_LOW,MEDIUM,HIGH]

#include "bench/window/BenchGame.h"
#include "bench/window/BenchWindow.h"
#include "desktop/render/Renderer.h"
#include "engine/Engine.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"
#include "engine/physics/FirstPersonBody.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/Graphics.h"
#include "kit/SaveData.h"
#include "session/PFK_GameController.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <sched.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int Width = 1280;
constexpr int Height = 720;

struct Pacing {
    double Median = 0, P99 = 0, Fps = 0;
    double OursMicroseconds = 0, EngineMicroseconds = 0, PrepareMicroseconds = 0; // medians per frame
    int Frames = 0, DrawCalls = 0;
    bool LevelHeld = true; // the measured level stayed in force throughout
};

// The highest anonymous and file-backed resident memory seen, in kB, from
// /proc/self/status (the kernel keeps only the total's peak, VmHWM).
struct ResidentPeaks {
    long Anonymous = 0, FileBacked = 0;
    void Sample() {
        std::ifstream status("/proc/self/status");
        std::string key;
        long kb = 0;
        std::string line;
        while (std::getline(status, line)) {
            std::istringstream fields(line);
            fields >> key >> kb;
            if (key == "RssAnon:") Anonymous = std::max(Anonymous, kb);
            if (key == "RssFile:") FileBacked = std::max(FileBacked, kb);
        }
    }
};
ResidentPeaks Peaks;

double MedianOf(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

Pacing Play(engine::Engine& engine, desktop::Renderer& renderer, SDL_Window* window, double seconds,
            int level) {
    using Clock = std::chrono::steady_clock;
    const auto begin = Clock::now();
    std::vector<double> times, engineTimes, prepareTimes, ours;
    Pacing pacing;
    engine::FrameBuilder described;
    for (bool briefed = false;;) {
        const auto start = Clock::now();
        engine.Tick();
        const auto ticked = Clock::now();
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
        // Our render preparation is the frame description: culling, ordering, batching, the UI's layout.
        const engine::RenderFrame& frame = described.Build(engine.GetWorld(), {Width, Height});
        const auto prepared = Clock::now();
        renderer.Draw(frame);
        glFinish();
        const auto end = Clock::now();
        SDL_GL_SwapWindow(window);
        Peaks.Sample();
        const double since = std::chrono::duration<double>(end - begin).count();
        if (since > 1.0) {
            times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
            const double engineUs = std::chrono::duration<double, std::micro>(ticked - start).count();
            const double prepareUs = std::chrono::duration<double, std::micro>(prepared - ticked).count();
            engineTimes.push_back(engineUs);
            prepareTimes.push_back(prepareUs);
            ours.push_back(engineUs + prepareUs);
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
    pacing.EngineMicroseconds = MedianOf(engineTimes);
    pacing.PrepareMicroseconds = MedianOf(prepareTimes);
    pacing.OursMicroseconds = MedianOf(ours);
    return pacing;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s ASSETS_FOLDER [SECONDS]\n", argv[0]);
        return 2;
    }
    const double seconds = argc > 2 ? std::max(1.0, std::atof(argv[2])) : 6.0;
    // Frames per second of the build before the cloud, render-scale and shadow work, the same
    // bench on the same machine, unless given.
    std::vector<double> baselineFps{47.8, 18.6, 10.4};
    if (argc > 3) {
        std::istringstream given(argv[3]);
        std::string part;
        for (size_t i = 0; i < baselineFps.size() && std::getline(given, part, ','); ++i)
            baselineFps[i] = std::atof(part.c_str());
    }
    bench::BenchWindow screen("gameplay bench", Width, Height);
    if (!screen.Ok()) return 1;
    SDL_Window* window = screen.Window();
    int status = 0;
    {
        bench::BenchGame game(argv[1], "survival-gameplay", Width, Height);
        if (!game.Ok()) {
            std::fprintf(stderr, "no renderer: %s\n", game.Error().c_str());
            status = 1;
        } else {
            engine::Engine& engine = game.Engine();
            desktop::Renderer& renderer = game.Renderer();
            std::printf("gameplay scene at %dx%d, level 1 walked for %.0f s after the first second "
                        "(engine step, drawing, GPU finish):\n",
                        Width, Height, seconds);
            std::printf("%-8s %7s %7s %10s %10s %8s %8s %9s %9s %9s %6s\n", "quality", "frames", "draws",
                        "median ms", "p99 ms", "p99/med", "fps", "engine us", "prep us", "ours us", "share");
            const auto& levels = engine::Graphics::QualityNames();
            std::vector<std::pair<std::string, Pacing>> results;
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
                const char* name = levels[static_cast<size_t>(level)].c_str();
                std::printf("%-8s %7d %7d %10.2f %10.2f %8.2f %8.1f %9.0f %9.0f %9.0f %5.1f%%\n", name, p.Frames,
                            p.DrawCalls, p.Median, p.P99, p.P99 / p.Median, p.Fps, p.EngineMicroseconds,
                            p.PrepareMicroseconds, p.OursMicroseconds, 100.0 * p.OursMicroseconds / (1000.0 * p.Median));
                results.push_back({name, p});
                if (!p.LevelHeld) {
                    std::fprintf(stderr, "the %s level did not stay in force while measured\n", name);
                    status = 1;
                }
            }
            // The cores this process may run on (taskset narrows them), not the machine's.
            cpu_set_t allowed;
            CPU_ZERO(&allowed);
            const int cores = sched_getaffinity(0, sizeof allowed, &allowed) == 0 ? CPU_COUNT(&allowed) : 0;
            for (size_t i = 0; i < results.size(); ++i) {
                const auto& [name, p] = results[i];
                const double pacing = p.P99 / p.Median;
                // The pacing goal is set for two cores; on more it is shown for information.
                std::printf("goal pacing_p99_over_median_%s = %.2f (goal <= 2.00 on two cores, %d here) %s\n",
                            name.c_str(), pacing, cores, pacing <= 2.0 ? "ok" : "MISSED");
                const double base = i < baselineFps.size() ? baselineFps[i] : 0.0;
                std::printf("goal fps_%s = %.1f (goal >= 1.5x %.1f = %.1f) %s\n", name.c_str(), p.Fps, base,
                            1.5 * base, p.Fps >= 1.5 * base ? "ok" : "MISSED");
                std::printf("info our_cpu_per_frame_%s = %.0f us (engine and behaviours %.0f us, render "
                            "preparation %.0f us), %.1f %% of the frame\n",
                            name.c_str(), p.OursMicroseconds, p.EngineMicroseconds, p.PrepareMicroseconds,
                            100.0 * p.OursMicroseconds / (1000.0 * p.Median));
            }
        }
    }
    // The process's peak, every level's load and Mesa's software rasteriser included.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
    std::printf("peak resident memory %.1f MB (goal <= 150 MB) %s\n", peakMegabytes,
                peakMegabytes <= 150.0 ? "ok" : "MISSED");
    const double anonymous = static_cast<double>(Peaks.Anonymous) / 1024.0;
    std::printf("peak anonymous resident memory %.1f MB (goal <= 60 MB) %s; peak file-backed %.1f MB "
                "(for information)\n",
                anonymous, anonymous <= 60.0 ? "ok" : "MISSED",
                static_cast<double>(Peaks.FileBacked) / 1024.0);
    return status;
}
