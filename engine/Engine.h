#pragma once
// The engine's entry point: owns the resources, services and world, and steps
// frames, either one at a time with a given real delta or for a span of
// seconds on its clock (simulated unless a real one is given).

#include "engine/adview/TestAdOverlay.h"
#include "engine/assets/Resources.h"
#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "engine/media/AudioSystem.h"
#include "engine/media/VideoSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Graphics.h"
#include "engine/services/AppInfo.h"
#include "engine/services/EngineServices.h"
#include "engine/services/Preferences.h"
#include "engine/touch/TouchControls.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiPointer.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace engine {

struct EngineOptions {
    std::filesystem::path AssetsFolder;
    AppInfo App; // an empty DataFolder means the platform default
    uint64_t Seed = 0;
    double FrameDelta = 1.0 / 60.0; // the simulated clock's real seconds per frame
    std::filesystem::path LogFile;  // empty: standard error only
    bool LogToConsole = true;
    std::string SceneRegistry = "scenes/scenes.json";

    // What makes these options unusable, for the person who set them; nothing
    // when the engine can run with them.
    std::optional<std::string> Validate() const;
    // The project server's base address and the connectivity probe's address
    // (http or https); none is built in. HTTP limits default to the safe ones.
    std::string ServerAddress;
    std::string ProbeAddress;
    HttpLimits RequestLimits;
    PlatformServices Platform; // empty members: the local implementations
};

// An engine built from options that fail Validate() logs why and runs no
// frames: Step, Tick, RunFor and RunFrames do nothing, and QuitRequested() is
// true from the start, so every run loop ends at once.
class Engine {
public:
    explicit Engine(EngineOptions options, std::unique_ptr<Clock> clock = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    World& GetWorld() { return *world_; }
    Time& GetTime() { return world_->GetTime(); }
    SceneLoader& Scenes();
    Preferences& Prefs() { return *preferences_; }
    const AppInfo& App() const { return options_.App; }
    const Resources& GetResources() const { return resources_; }
    Clock& GetClock() { return *clock_; }
    AudioSystem& Audio() { return audio_; }
    VideoSystem& Video() { return video_; }
    PhysicsSystem& Physics() { return physics_; }
    Graphics& GetGraphics() { return graphics_; }
    TweenSystem& Tweens() { return *tweens_; }
    TouchControls& Touch() { return touch_; }
    EngineServices& Services() { return *services_; }

    // One frame with this real delta.
    void Step(double realDelta);
    // One frame with the clock's delta.
    void Tick();
    // Frames on the clock until `seconds` of real time have passed (or a quit
    // was asked for); returns the frames run.
    int RunFor(double seconds);
    void RunFrames(int frames);

    void Quit() { services_->RequestQuit(); }
    bool QuitRequested() const { return !canRun_ || services_->QuitRequested(); }
    // False when the options were refused (the reason is in the log).
    bool CanRun() const { return canRun_; }

private:
    EngineOptions options_;
    Resources resources_;
    std::unique_ptr<Clock> clock_;
    std::unique_ptr<Preferences> preferences_;
    std::unique_ptr<EngineServices> services_;
    std::unique_ptr<World> world_;
    UiPointer uiPointer_;
    AudioSystem audio_;
    VideoSystem video_;
    PhysicsSystem physics_;
    TouchControls touch_;
    Graphics graphics_;
    // Made with the world, whose clock it reads.
    std::unique_ptr<TweenSystem> tweens_;
    // Only over the local ad network: a platform's network draws its own ads.
    std::unique_ptr<TestAdOverlay> adOverlay_;
    bool canRun_ = true;
};

} // namespace engine
