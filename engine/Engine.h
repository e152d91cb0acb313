#pragma once
// The engine's entry point: owns the resources, services and world, and steps
// frames, either one at a time with a given real delta or for a span of
// seconds on its clock (simulated unless a real one is given).

#include "engine/assets/Resources.h"
#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "engine/media/AudioSystem.h"
#include "engine/render/Graphics.h"
#include "engine/services/AppInfo.h"
#include "engine/services/EngineServices.h"
#include "engine/services/Preferences.h"
#include "engine/ui/UiPointer.h"

#include <filesystem>
#include <memory>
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
    // The project server's base address and the connectivity probe's address
    // (http or https); none is built in. HTTP limits default to the safe ones.
    std::string ServerAddress;
    std::string ProbeAddress;
    HttpLimits RequestLimits;
    PlatformServices Platform; // empty members: the local implementations
};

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
    Graphics& GetGraphics() { return graphics_; }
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
    bool QuitRequested() const { return services_->QuitRequested(); }

private:
    EngineOptions options_;
    Resources resources_;
    std::unique_ptr<Clock> clock_;
    std::unique_ptr<Preferences> preferences_;
    std::unique_ptr<EngineServices> services_;
    std::unique_ptr<World> world_;
    UiPointer uiPointer_;
    AudioSystem audio_;
    Graphics graphics_;
};

} // namespace engine
