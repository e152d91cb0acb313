#pragma once
// Moves audio playback on with real time. Each frame, before behaviours run,
// every playing source advances by the frame's unscaled delta: sound does not
// slow down or stop with the time scale. Nothing advances while the global
// audio pause or the application pause is set, so positions hold and resume.
// Both live here, in the world's audio module: the application pause reaches
// the system directly (FrameSystem::OnAppSuspend), also when no source exists.
//
// Sources join the system when they wake, so register the system on the world
// before any source is created (the engine does so at start-up). The audio
// backend reads Sources() after each frame to mirror them to the device.

#include "engine/core/FrameSystem.h"
#include "engine/core/Object.h"

#include <vector>

namespace engine {

class AudioSource;
class World;

class AudioSystem : public FrameSystem {
public:
    AudioSystem() = default;
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    void OnInput(World& world) override;
    // Advances every source by `seconds` unless audio is held.
    void Advance(World& world, double seconds);

    void OnAppSuspend(World& world, bool suspended) override;

    // The global audio pause: every source falls silent while it is set.
    bool Paused() const { return paused_; }
    void SetPaused(bool paused) { paused_ = paused; }
    bool ApplicationPaused() const { return applicationPaused_; }
    // Either pause holds every source.
    bool Holding() const { return paused_ || applicationPaused_; }

    // Every source that has woken, in waking order. An entry reads as absent
    // once its source is destroyed; absent entries are dropped each frame.
    const std::vector<Ref<AudioSource>>& Sources() const { return sources_; }

private:
    friend class AudioSource;
    void Register(AudioSource& source);

    std::vector<Ref<AudioSource>> sources_;
    bool paused_ = false;
    bool applicationPaused_ = false;
};

} // namespace engine
