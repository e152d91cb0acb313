#include "engine/media/AudioSystem.h"

#include "engine/core/World.h"
#include "engine/media/AudioSource.h"

namespace engine {

AudioSystem::~AudioSystem() {
    // Sources may outlive the system (a test's world torn down after it): they
    // must not reach back into it.
    for (auto& ref : sources_) {
        if (AudioSource* source = ref.Get()) source->system_ = nullptr;
    }
}

void AudioSystem::OnAppSuspend(World&, bool suspended) {
    applicationPaused_ = suspended;
}

void AudioSystem::OnInput(World& world) {
    Advance(world, world.GetTime().RealDelta());
}

void AudioSystem::Advance(World&, double seconds) {
    std::erase_if(sources_, [](const Ref<AudioSource>& ref) { return !ref; });
    if (Holding() || !(seconds > 0.0)) return;
    for (size_t i = 0; i < sources_.size(); ++i) {
        if (AudioSource* source = sources_[i].Get()) source->Advance(seconds);
    }
}

void AudioSystem::Register(AudioSource& source) {
    if (source.system_ == this) return;
    source.system_ = this;
    sources_.emplace_back(&source);
}

} // namespace engine
