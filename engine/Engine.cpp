#include "engine/Engine.h"

#include "engine/animation/AnimationTypes.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"
#include "engine/media/MediaTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/services/LocalAdNetwork.h"
#include "engine/touch/TouchTypes.h"
#include "engine/ui/UiTypes.h"

#include <fmt/format.h>

#include <cmath>

namespace engine {
std::optional<std::string> EngineOptions::Validate() const {
    // A frame that takes no time never brings RunFor's end any nearer.
    if (!std::isfinite(FrameDelta) || FrameDelta <= 0.0)
        return fmt::format("the frame delta must be a positive number of seconds, got {}", FrameDelta);
    return std::nullopt;
}

Engine::Engine(EngineOptions options, std::unique_ptr<Clock> clock)
    : options_(std::move(options)), resources_(options_.AssetsFolder),
      clock_(clock ? std::move(clock) : std::make_unique<SimulatedClock>(options_.FrameDelta)) {
    Log::SetConsole(options_.LogToConsole);
    if (!options_.LogFile.empty() && !Log::SetFile(options_.LogFile)) {
        Log::Error(fmt::format("Log file '{}' cannot be opened", options_.LogFile.string()));
    }
    if (const auto problem = options_.Validate()) {
        Log::Error(fmt::format("Engine options refused, no frames will run: {}", *problem));
        canRun_ = false; // every run loop ends at once: QuitRequested() is true
    }
    if (options_.App.DataFolder.empty())
        options_.App.DataFolder = AppInfo::DefaultDataFolder(options_.App.ProductName);
    // Once, here: every path below it (the save, the creative cache, the video
    // roots) is then whole, whichever folder a reader joins it to or stands in.
    options_.App.DataFolder = AppInfo::Absolute(options_.App.DataFolder);
    options_.App.EnsureDataFolder();
    preferences_ = std::make_unique<Preferences>(options_.App.DataFolder / "preferences.json");
    RegisterCoreTypes();
    RegisterUiTypes();
    RegisterAnimationTypes();
    RegisterMediaTypes();
    RegisterRenderTypes();
    RegisterPhysicsTypes();
    RegisterTouchTypes();
    services_ = std::make_unique<EngineServices>(
        options_.App, *preferences_,
        HttpSettings{options_.ServerAddress, options_.ProbeAddress, options_.RequestLimits},
        std::move(options_.Platform));
    world_ = std::make_unique<World>(resources_, options_.Seed);
    tweens_ = std::make_unique<TweenSystem>(world_->GetTime());
    world_->InstallModules({.Drawing = &graphics_,
                            .Sound = &audio_,
                            .Services = services_.get(),
                            .Physics = &physics_,
                            .Tweens = tweens_.get(),
                            .Touch = &touch_,
                            .Video = &video_});
    // The frame's queued draws start empty, before anything can queue one.
    world_->AddSystem(graphics_);
    // Taps become clicks, drags and choices before any behaviour updates, so each is seen in the frame it lands.
    world_->AddSystem(uiPointer_);
    // Sources join the audio system when they wake, so it must be there before any scene loads.
    world_->AddSystem(audio_);
    // Video files come from the data folder (the creative cache) or the assets; relative paths name assets.
    video_.SetRoots({{options_.App.DataFolder, options_.AssetsFolder}, options_.AssetsFolder});
    world_->AddSystem(video_);
    // Colliders join the physics world when they become live, so it too comes before any scene.
    world_->AddSystem(physics_);
    world_->AddSystem(*tweens_);
    world_->AddSystem(touch_);
    // Replies land in the input phase, so routines awaiting them resume in the same frame.
    world_->AddSystem(services_->Http());
    // Ad and social answers land in the input phase too, after the frame's taps.
    world_->AddSystem(services_->Ads());
    world_->AddSystem(services_->Social());
    if (auto* local = dynamic_cast<LocalAdNetwork*>(&services_->Ads())) {
        adOverlay_ = std::make_unique<TestAdOverlay>(*local);
        world_->AddSystem(*adOverlay_);
    }
    if (!options_.SceneRegistry.empty() && resources_.LoadAssetText(options_.SceneRegistry)) {
        world_->Scenes().LoadRegistry(options_.SceneRegistry);
    }
}

Engine::~Engine() {
    world_.reset();
    if (!options_.LogFile.empty()) Log::SetFile({});
}

SceneLoader& Engine::Scenes() {
    return world_->Scenes();
}

void Engine::Step(double realDelta) {
    if (canRun_) RunFrame(*world_, realDelta);
}

void Engine::Tick() {
    Step(clock_->NextFrameDelta());
}

int Engine::RunFor(double seconds) {
    int frames = 0;
    const double end = world_->GetTime().RealTime() + seconds;
    // Half a microsecond of slack so 60 frames of 1/60 s make exactly one second.
    while (!QuitRequested() && world_->GetTime().RealTime() + 5e-7 < end) {
        Tick();
        ++frames;
    }
    return frames;
}

void Engine::RunFrames(int frames) {
    for (int i = 0; i < frames && !QuitRequested(); ++i)
        Tick();
}

} // namespace engine
