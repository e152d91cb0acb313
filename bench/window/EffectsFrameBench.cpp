// The environment effects' cost in the window: the demo scene drawn at
// 1280x720 on the simulated clock with its effects switched on one group at a
// time (none, the meadow, the swaying trees, the cloud volume, the
// billboarded sign, all of them), from the player's start view and looking up
// at the clouds. Each row reports the draw calls of a frame and the median
// time of a frame (the engine's step, drawing, and waiting for the GPU to
// finish), the quickest of a few rounds, and its ratio to the same view with
// no effects. Run it on a display (xvfb-run for a virtual one);
// scripts/bench-window.sh does.
//
// Usage: window_effects_bench ASSETS_FOLDER [FRAMES]

#include "bench/window/BenchGame.h"
#include "bench/window/BenchWindow.h"
#include "desktop/render/Renderer.h"
#include "engine/Engine.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/FirstPersonBody.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/InstancedMeshDrawer.h"
#include "engine/render/MeshDrawer.h"
#include "survival/EnvironmentManager.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int Width = 1280;
constexpr int Height = 720;
constexpr int Settle = 20; // frames drawn before measuring each setting
constexpr int Rounds = 3;  // every setting is measured once per round; the quickest round counts

struct Effects {
    const char* Name;
    bool Grass;  // the meadow, with the wind published
    bool Trees;  // the trees swaying, with the wind published
    bool Clouds; // the cloud volume
    bool Sign;   // the billboarded sign
};

struct Result {
    int DrawCalls = 0;
    double Milliseconds = 0.0;
};

// Switches the demo's effects on or off as `effects` says.
void Apply(engine::World& world, const Effects& effects) {
    auto show = [&](const char* path, bool on) { engine::SetSwitchedOnIfPresent(world.Find(path), on); };
    const bool wind = effects.Grass || effects.Trees;
    show("Meadow", effects.Grass);
    show("Wind", wind);
    show("Clouds", effects.Clouds);
    show("CampSign", effects.Sign);
    // Without the manager the wind values stay as last published: calm them.
    if (!wind)
        for (const char* name : {"WindPower", "WindBurstsPower", "MicroPower"})
            world.GetGraphics().SetSharedFloat(name, 0.0f);
    const engine::WindSway trees = effects.Trees ? engine::WindSway::Foliage : engine::WindSway::None;
    for (engine::MeshDrawer* drawer : world.FindAll<engine::MeshDrawer>(true))
        if (drawer->Owner().Name() == "Crown") drawer->Sway = trees;
    if (engine::SceneObject* forest = world.Find("Forest"))
        forest->Get<engine::InstancedMeshDrawer>()->Sway = trees;
}

Result Measure(engine::Engine& engine, desktop::Renderer& renderer, SDL_Window* window, int frames) {
    std::vector<double> times;
    Result result;
    engine::FrameBuilder described;
    for (int i = 0; i < frames + Settle; ++i) {
        const auto start = std::chrono::steady_clock::now();
        engine.Tick();
        renderer.Draw(described.Build(engine.GetWorld(), {Width, Height}));
        glFinish();
        const auto end = std::chrono::steady_clock::now();
        SDL_GL_SwapWindow(window);
        if (i < Settle) continue; // buffers uploaded, shaders and their state variants warm
        times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        result.DrawCalls = renderer.LastStats().DrawCalls;
    }
    std::sort(times.begin(), times.end());
    result.Milliseconds = times[times.size() / 2];
    return result;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s ASSETS_FOLDER [FRAMES]\n", argv[0]);
        return 2;
    }
    const int frames = argc > 2 ? std::max(1, std::atoi(argv[2])) : 120;
    bench::BenchWindow screen("effects bench", Width, Height);
    if (!screen.Ok()) return 1;
    SDL_Window* window = screen.Window();

    int status = 0;
    {
        bench::BenchGame game(argv[1], "survival-effects", Width, Height);
        engine::Engine& engine = game.Engine();
        if (!game.Ok() || !engine.Scenes().ChangeSceneNow("Demo")) {
            std::fprintf(stderr, "the demo cannot be drawn: %s\n", game.Error().c_str());
            status = 1;
        } else {
            desktop::Renderer& renderer = game.Renderer();
            const Effects rows[] = {
                {"none", false, false, false, false},         {"grass", true, false, false, false},
                {"swaying trees", false, true, false, false}, {"clouds", false, false, true, false},
                {"sign", false, false, false, true},          {"all", true, true, true, true}};
            std::printf(
                "effects frame at %dx%d, median of %d frames, quickest of %d rounds (engine step, drawing, "
                "GPU finish):\n",
                Width, Height, frames, Rounds);
            std::printf("%-6s %-16s %10s %10s %7s\n", "view", "effects", "draws", "frame ms", "ratio");
            auto* body = engine.GetWorld().FindFirst<engine::FirstPersonBody>();
            for (const char* view : {"start", "sky"}) {
                // Up and to the left, where the cloud volume hangs.
                if (body && std::string(view) == "sky") body->Look({-48.0f, 24.0f});
                // Rounds over every setting, so a busy moment of the machine spoils one round, not one row.
                std::vector<Result> best(std::size(rows));
                for (int round = 0; round < Rounds; ++round)
                    for (size_t r = 0; r < std::size(rows); ++r) {
                        Apply(engine.GetWorld(), rows[r]);
                        const Result result = Measure(engine, renderer, window, frames);
                        if (round == 0 || result.Milliseconds < best[r].Milliseconds) best[r] = result;
                    }
                for (size_t r = 0; r < std::size(rows); ++r)
                    std::printf("%-6s %-16s %10d %10.2f %7.2f\n", view, rows[r].Name, best[r].DrawCalls,
                                best[r].Milliseconds, best[r].Milliseconds / best[0].Milliseconds);
            }
        }
    }
    return status;
}
