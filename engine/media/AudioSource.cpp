/*
 * Keeps the playback state of one source as positions and flags, without touching a sound device.
 * Play and PlayOverlapping pass CanPlay first, then start the main clip or add a voice; Advance
 * moves the positions on and drops what has finished. Playing and paused are separate flags, which
 * State() combines.
 */
#include "engine/media/AudioSource.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/media/AudioSystem.h"

#include <fmt/format.h>

#include <cmath>

namespace engine {

void AudioSource::OnCreate() {
    GetWorld().GetAudio().Register(*this);
}

void AudioSource::OnActivated() {
    // Without the Clip test, a source with no clip would log a warning from Play on activation.
    if (PlayOnCreate && Clip) Play();
}

void AudioSource::OnDeactivated() {
    Stop();
}

// A refusal leaves whatever is already playing untouched; an unknown group only warns.
bool AudioSource::CanPlay(const char* what, const AudioClip* clip) {
    if (!IsLive()) {
        Log::Warning(
            fmt::format("{} on '{}': the audio source is not active and enabled", what, Owner().Name()));
        return false;
    }
    if (!clip) {
        Log::Warning(fmt::format("{} on '{}': there is no clip to play", what, Owner().Name()));
        return false;
    }
    WarnUnknownGroup();
    return true;
}

void AudioSource::WarnUnknownGroup() {
    if (Mixer && !Group.empty() && !Mixer->HasGroup(Group)) {
        Log::Warning(fmt::format("Audio source on '{}' names group '{}', which mixer '{}' does not have; "
                                 "it plays unmixed",
                                 Owner().Name(), Group, Mixer->ResourcePath()));
    }
}

void AudioSource::Play() {
    if (!CanPlay("Play", Clip.get())) return;
    // A reference of its own, so assigning Clip during playback neither changes nor frees what is
    // playing.
    playingClip_ = Clip;
    position_ = 0.0;
    playing_ = true;
    paused_ = false;
    ++playGeneration_;
}

void AudioSource::Stop() {
    EndClip();
    paused_ = false;
    oneShots_.clear();
}

// Leaves the one-shots alone, because Advance calls this when the main clip runs out while other
// voices may still sound.
void AudioSource::EndClip() {
    playing_ = false;
    position_ = 0.0;
    playingClip_.reset();
}

void AudioSource::Pause() {
    // Also set when nothing plays: State() still reports Stopped, but one-shots added later wait
    // at 0 until Resume or Play.
    paused_ = true;
}

void AudioSource::Resume() {
    paused_ = false;
}

PlayState AudioSource::State() const {
    if (!playing_) return PlayState::Stopped;
    return paused_ ? PlayState::Paused : PlayState::Playing;
}

void AudioSource::PlayOverlapping(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!CanPlay("PlayOverlapping", clip.get())) return;
    oneShots_.push_back(AudioVoice{std::move(clip), ClampUnit(volumeScale), 0.0, nextVoiceId_++});
}

bool AudioSource::Held() const {
    // system_ is null before registration and after the system is destroyed; the source then
    // counts as not held.
    return system_ && system_->Holding();
}

float AudioSource::GroupGain() const {
    return Mixer && !Group.empty() ? Mixer->GroupGain(Group) : 1.0f;
}

float AudioSource::EffectiveGain() const {
    return Held() ? 0.0f : volume_ * GroupGain();
}

void AudioSource::Advance(double seconds) {
    if (paused_) return;
    if (playing_) {
        const double length = playingClip_ ? playingClip_->Length : 0.0;
        position_ += seconds;
        if (length <= 0.0) {
            // An empty clip has nothing to wrap around: it ends at once, looping or not.
            EndClip();
        } else if (position_ >= length) {
            if (Loop) {
                // Keeps the overshoot so the loop stays in time: at 1.9 s of a 2 s clip, a step of
                // 0.5 reaches 2.4 and wraps to 0.4. A step longer than the clip wraps too.
                position_ = std::fmod(position_, length);
            } else {
                EndClip();
            }
        }
    }
    for (AudioVoice& voice : oneShots_)
        voice.Position += seconds;
    // Clip can be dereferenced because CanPlay refuses a null one. A voice whose clip has length 0
    // goes at the first advance.
    std::erase_if(oneShots_, [](const AudioVoice& voice) { return voice.Position >= voice.Clip->Length; });
}

} // namespace engine
