// The game in a browser page: the same session, window code, renderer and
// sound as the desktop's window mode, run by the browser's animation frames
// (web/BrowserFrames.h) instead of a blocking loop. The page (web/shell)
// sizes the canvas to the viewport, hands the query string over as the
// command line and loads the data folder from IndexedDB before this starts.
//
// Reproducible runs (--scenario, --screenshot) belong to the desktop build;
// here they are refused with a message rather than run on the wrong clock.

#include "game/WindowMode.h"

#include "desktop/Window.h"
#include "desktop/audio/AudioOutput.h"
#include "desktop/render/Renderer.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Graphics.h"
#include "engine/services/AppInfo.h"
#include "engine/services/RecordedDialogs.h"
#include "engine/services/StoredReminders.h"
#include "game/RenderPhase.h"
#include "web/BrowserFrames.h"
#include "web/BrowserLinks.h"
#include "web/BrowserReminders.h"
#include "web/BrowserShareSheet.h"
#include "web/DataFolderSync.h"
#include "web/PageBridge.h"
#include "web/StartupMarks.h"

#include <emscripten/emscripten.h>
#include <fmt/format.h>

#include <memory>
#include <string>

namespace game {
namespace {

// What the frames cost since the page asked last (survival_frame_stats):
// the share of the time between frames the engine's step and the drawing take.
struct FrameCost {
    int Frames = 0;
    double FirstStart = 0.0; // emscripten_get_now() milliseconds
    double LastStart = 0.0;
    double StepMs = 0.0;     // the engine step, drawing included
    double RenderMs = 0.0;
    std::string Text;        // the last report handed out
};
FrameCost frameCost;

// Everything a frame uses; it lives as long as the page.
struct BrowserSession {
    std::unique_ptr<engine::Engine> Engine;
    desktop::Window Window;
    std::unique_ptr<desktop::Renderer> Renderer;
    desktop::AudioOutput Audio;
    std::unique_ptr<RenderPhase> Render;
    std::unique_ptr<web::DataFolderSync> Sync;
    std::shared_ptr<web::BrowserShareSheet> Sharing;
    bool FirstFrame = true;

    bool Frame() {
        engine::World& world = Engine->GetWorld();
        if (Engine->QuitRequested() || !Window.PumpEvents(world)) {
            engine::Log::Info("Browser: the game has quit");
            Sync->Pump();
            return false;
        }
        const double start = emscripten_get_now();
        Engine->Tick();
        const double stepped = emscripten_get_now();
        if (frameCost.Frames++ == 0) frameCost.FirstStart = start;
        frameCost.LastStart = start;
        frameCost.StepMs += stepped - start;
        frameCost.RenderMs += Renderer->LastStats().CpuMilliseconds;
        if (FirstFrame) web::MarkStartup("first-step-done");
        Audio.Sync(world);
        Window.Present();
        web::UpdateDrawableSize(Window.DrawableWidth(), Window.DrawableHeight());
        Sync->Pump();
        Sharing->Pump();
        if (FirstFrame) {
            FirstFrame = false;
            engine::Log::Info("Window: first frame presented");
            EM_ASM({
                if (Module.survivalFirstFrame) Module.survivalFirstFrame();
            });
        }
        return true;
    }
};

} // namespace

extern "C" {
// "frames fps engine-share drawing-share" over the frames since the last
// call (the shares of the time between frame starts), then starts afresh;
// the browser benchmark reads it.
EMSCRIPTEN_KEEPALIVE const char* survival_frame_stats() {
    const FrameCost cost = frameCost;
    frameCost = FrameCost{};
    const double spanMs = cost.LastStart - cost.FirstStart;
    const int intervals = cost.Frames - 1;
    if (intervals <= 0 || spanMs <= 0.0) return "0 0 0 0";
    // The last frame's cost falls outside the measured span: scale to the intervals.
    const double perFrame = spanMs / intervals;
    const double engineMs = (cost.StepMs - cost.RenderMs) / cost.Frames;
    const double drawMs = cost.RenderMs / cost.Frames;
    frameCost.Text = fmt::format("{} {:.2f} {:.3f} {:.3f}", cost.Frames, 1000.0 / perFrame, engineMs / perFrame,
                                 drawMs / perFrame);
    return frameCost.Text.c_str();
}
}

int RunWindowed(const CommandLine& commandLine, const std::filesystem::path& assets) {
    if (!commandLine.Scenario.empty() || !commandLine.Screenshot.empty()) {
        engine::Log::Error("Scenarios and screenshots run in the desktop build, not in the browser");
        return 2;
    }
    web::MarkStartup("main-started");
    auto* session = new BrowserSession(); // the page's for good: the loop outlives this call
    engine::EngineOptions options = MakeEngineOptions(commandLine, assets);
    options.Platform.Links = std::make_shared<web::BrowserLinks>();
    session->Sharing = std::make_shared<web::BrowserShareSheet>();
    options.Platform.Sharing = session->Sharing;
    // The same dialogs and reminder file the engine would make itself, with the
    // browser's notifications beside them.
    auto dialogs = std::make_shared<engine::RecordedDialogs>();
    options.Platform.Dialogs = dialogs;
    const std::filesystem::path dataFolder = engine::AppInfo::Absolute(
        options.App.DataFolder.empty() ? engine::AppInfo::DefaultDataFolder(options.App.ProductName)
                                       : options.App.DataFolder);
    options.App.DataFolder = dataFolder;
    options.App.EnsureDataFolder();
    options.Platform.Notifications = std::make_shared<web::BrowserReminders>(
        dialogs, std::make_unique<engine::StoredReminders>(dataFolder / "reminders.json", *dialogs,
                                                           options.App.ProductName));
    session->Engine = std::make_unique<engine::Engine>(std::move(options), std::make_unique<engine::RealClock>());
    engine::World& world = session->Engine->GetWorld();
    web::MarkStartup("engine-made");

    desktop::WindowOptions windowOptions;
    windowOptions.Title = session->Engine->App().ProductName;
    // The page's CSS gives the canvas its size; this is only the first guess.
    windowOptions.Width = commandLine.WindowWidth;
    windowOptions.Height = commandLine.WindowHeight;
    if (const engine::Status opened = session->Window.Open(windowOptions); !opened) {
        engine::Log::Error(fmt::format("No canvas: {}", opened.Reason()));
        return 1;
    }
    web::MarkStartup("canvas-context-made");
    session->Renderer = std::make_unique<desktop::Renderer>(session->Engine->GetResources());
    if (const engine::Status started = session->Renderer->Initialize(); !started) {
        engine::Log::Error(fmt::format("The renderer cannot start: {}", started.Reason()));
        return 1;
    }
    web::MarkStartup("renderer-ready");
    if (const engine::Status sound = session->Audio.Open(); !sound)
        engine::Log::Warning(fmt::format("No sound: {}", sound.Reason()));
    web::MarkStartup("sound-opened");
    session->Render = std::make_unique<RenderPhase>(world, *session->Renderer);
    session->Sync = std::make_unique<web::DataFolderSync>(session->Engine->App().DataFolder.string());
    world.GetScreen() = {session->Window.DrawableWidth(), session->Window.DrawableHeight()};
    if (!PrepareSession(*session->Engine, commandLine)) return 1;
    web::MarkStartup("session-prepared");
    web::AttachPageBridge(&world, session->Window.DrawableWidth(), session->Window.DrawableHeight());
    web::RunEveryAnimationFrame([session] { return session->Frame(); });
}

} // namespace game
