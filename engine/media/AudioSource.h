#pragma once
// A sound emitter on a scene object: one clip played from the start, paused,
// resumed or stopped, plus short one-shot effects that overlap on the same
// source, each with its own position. The source only models playback (what
// plays, where it is, how loud); the AudioSystem advances it each frame and
// the audio backend mirrors it to the device by reading its state.
//
// Lifecycle (it is a behaviour so it can react to its object):
//   OnCreate      joins the world's AudioSystem
//   OnActivated   plays Clip if PlayOnCreate is set (at creation, and again each
//              time the source becomes live)
//   OnDeactivated  stops everything, as a sound whose object went away should
// While the app is in the background the audio module holds every source.
// Play and PlayOverlapping on a source that is not live are refused with a warning.
//
// Loudness: EffectiveGain() = Volume x its mixer group's gain, and 0 while
// audio is held (the audio module's pause or the application pause). Held sources
// keep their position and their state: IsPlaying() stays true, because they
// are still meant to play once the hold ends.
//
// IsPlaying() speaks of the main clip only (not one-shots) and is false while
// paused. For the backend, PlayGeneration() counts calls to Play() so a restart
// of the same clip is visible without callbacks, and each one-shot voice
// carries an id unique within its source.

#include "engine/core/Behaviour.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioMixer.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioSystem;

enum class PlayState { Stopped, Playing, Paused };

struct AudioVoice {
    std::shared_ptr<const AudioClip> Clip;
    float VolumeScale = 1.0f;
    double Position = 0.0; // seconds into the clip
    uint64_t Id = 0;
};

class AudioSource : public Behaviour {
public:
    static constexpr const char* TypeName = "AudioSource";

    std::shared_ptr<const AudioClip> Clip;
    bool Loop = false;
    bool PlayOnCreate = true;
    // The mixer and group this source plays through; none, or a group the
    // mixer lacks, plays at the source's own volume.
    std::shared_ptr<const AudioMixer> Mixer;
    std::string Group;

    float Volume() const { return volume_; }
    // Kept within 0..1; a value that is not a number reads as 0.
    void SetVolume(float volume) { volume_ = ClampUnit(volume); }

    // From the start of Clip (a paused source restarts too, and unpauses).
    void Play();
    // Ends the clip and every one-shot; the position returns to 0.
    void Stop();
    // Holds the clip and the one-shots where they are, until Resume or Play.
    void Pause();
    void Resume();
    bool IsPlaying() const { return playing_ && !paused_; }
    PlayState State() const;
    // Seconds into the clip now playing or paused; 0 when stopped.
    double Time() const { return playing_ ? position_ : 0.0; }

    // An extra voice of `clip` from its start, at Volume x volumeScale (0..1).
    // One-shots never loop and end on their own.
    void PlayOverlapping(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);

    // What the backend mirrors.
    uint64_t PlayGeneration() const { return playGeneration_; }
    // The clip that Play() started (changing Clip takes effect at the next Play).
    const std::shared_ptr<const AudioClip>& PlayingClip() const { return playingClip_; }
    const std::vector<AudioVoice>& OneShots() const { return oneShots_; }
    bool Paused() const { return paused_; }
    bool Held() const;
    float GroupGain() const;
    float EffectiveGain() const;
    float VoiceGain(const AudioVoice& voice) const { return EffectiveGain() * voice.VolumeScale; }

    template <class V> void Fields(V& v) {
        v("Clip", Clip);
        v("Volume", volume_);
        v("Loop", Loop);
        v("PlayOnCreate", PlayOnCreate);
        v("Mixer", Mixer);
        v("Group", Group);
        volume_ = ClampUnit(volume_);
    }

    void OnCreate() override;
    void OnActivated() override;
    void OnDeactivated() override;

private:
    friend class AudioSystem;
    static float ClampUnit(float value) { return value > 0.0f ? std::min(value, 1.0f) : 0.0f; }
    bool CanPlay(const char* what, const AudioClip* clip);
    void WarnUnknownGroup();
    void EndClip();
    // Moves every voice on by `seconds` of playback (the system skips held sources).
    void Advance(double seconds);

    float volume_ = 1.0f;
    bool playing_ = false;
    bool paused_ = false;
    double position_ = 0.0;
    std::shared_ptr<const AudioClip> playingClip_;
    uint64_t playGeneration_ = 0;
    uint64_t nextVoiceId_ = 1;
    std::vector<AudioVoice> oneShots_;
    AudioSystem* system_ = nullptr;
};

} // namespace engine
