// Frame times around opening a video in the window: a full-screen texture image
// shows a 30-second 1280x720 creative that starts playing at a given frame.
// Each frame is the engine step (where the header check runs, in the frame
// after Play) plus drawing (where decoded pictures are uploaded), finished
// on the GPU. Printed: the median and worst frame before the video, the
// frame of the header check, the worst of the first second after Play (the
// decoder opening the file on its own thread), and the median while it plays.
// Run it on a display (xvfb-run for a virtual one).
//
// Usage: video_open_bench [FRAMES_PLAYING]

#include "bench/VideoClip.h"

#include "bench/window/BenchWindow.h"
#include "desktop/render/Renderer.h"
#include "engine/render/FrameBuilder.h"
#include "engine/Engine.h"
#include "engine/media/VideoPlayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextureImage.h"
#include "engine/ui/UiRect.h"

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

double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Worst(const std::vector<double>& values) {
    return values.empty() ? 0.0 : *std::max_element(values.begin(), values.end());
}

} // namespace

int main(int argc, char** argv) {
    const int playing = argc > 1 ? std::max(60, std::atoi(argv[1])) : 600;
    const auto scratch = std::filesystem::temp_directory_path() / "survival-video-open-bench";
    const auto clip = scratch / "data" / "42" / "creative.mp4";
    if (!bench::MakeVideoClip(clip, true)) {
        std::fprintf(stderr, "video_open_bench: the ffmpeg program could not make the clip\n");
        return 1;
    }

    bench::BenchWindow hiddenWindow("video open", Width, Height, SDL_WINDOW_HIDDEN);
    if (!hiddenWindow.Ok()) return 1;

    int status = 0;
    {
        engine::EngineOptions options;
        options.AssetsFolder = SURVIVAL_ASSETS_DIR;
        options.App.DataFolder = scratch / "data";
        options.LogToConsole = false;
        engine::Engine engine(options);
        engine::World& world = engine.GetWorld();
        desktop::Renderer renderer(engine.GetResources());
        if (const engine::Status started = renderer.Initialize(); !started) {
            std::fprintf(stderr, "video_open_bench: %s\n", started.Reason().c_str());
            return 1;
        }
        auto& canvas = world.CreateObject("Canvas");
        canvas.Add<engine::Canvas>().DesignSize = {Width, Height};
        auto& screen = world.CreateObject("Screen", &canvas.GetTransform());
        auto& rect = screen.Add<engine::UiRect>();
        rect.AnchorLow = {0.0f, 0.0f};
        rect.AnchorHigh = {1.0f, 1.0f};
        auto& player = world.CreateObject("Video").Add<engine::VideoPlayer>();
        player.SetTarget(&screen.Add<engine::TextureImage>());

        engine::FrameBuilder described;
        auto frame = [&] {
            const auto start = std::chrono::steady_clock::now();
            engine.Step(1.0 / 60.0);
            renderer.Draw(described.Build(world, {Width, Height}));
            glFinish();
            return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        };
        std::vector<double> before, opening, during;
        for (int i = 0; i < 120; ++i)
            before.push_back(frame());
        player.SetSource(clip.string());
        player.Play();
        double probeFrame = 0.0;
        for (int i = 0; i < playing; ++i) {
            const bool wasPrepared = player.IsPrepared();
            const double ms = frame();
            if (!wasPrepared && player.IsPrepared()) probeFrame = ms;
            (i < 60 ? opening : during).push_back(ms);
        }
        if (!player.IsPlaying() && player.Time() <= 0.0) {
            std::fprintf(stderr, "video_open_bench: the clip did not play: %s\n",
                         player.PrepareError().c_str());
            status = 1;
        }
        std::printf("video-open before: median %.2f ms, worst %.2f ms over %zu frames\n", Median(before),
                    Worst(before), before.size());
        std::printf("video-open header check frame: %.2f ms\n", probeFrame);
        const auto worstOpening = std::max_element(opening.begin(), opening.end()) - opening.begin();
        std::printf(
            "video-open first second after Play: median %.2f ms, worst %.2f ms (frame %td after Play)\n",
            Median(opening), Worst(opening), worstOpening + 1);
        std::printf("video-open playing: median %.2f ms, worst %.2f ms over %zu frames\n", Median(during),
                    Worst(during), during.size());
    }
    return status;
}
