/*
 * Makes the mixer's channels follow the world's audio sources. Sync walks the sources and keeps
 * one voice record per playing clip or one-shot, keyed by object id and shot id, with shot id 0
 * for the source's main clip; records not met in a pass are halted and dropped. A voice and its
 * channel point at each other through the record's channel number and channelOwners_, and the pair
 * is trusted only while both agree, since a channel whose sound has ended can pass to another
 * voice. Open must succeed before Sync does anything.
 */
#include "desktop/audio/AudioOutput.h"

#include "desktop/audio/private/MixerLibrary.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/media/AudioSource.h"
#include "engine/media/AudioSystem.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace desktop {
namespace {

// Marks an unclaimed channel. A main clip's key is {object id, 0}, so this relies on object ids
// being nonzero.
const std::pair<uint64_t, uint64_t> NoOwner{0, 0};

std::string ClipName(const engine::AudioClip& clip) {
    return clip.ResourcePath.empty() ? clip.File.filename().string() : clip.ResourcePath;
}

// Loaded by Open; every other call is made only while the device is open.
const MixerLibrary& Mix() {
    return *Mixer(nullptr);
}

// With a maximum of 128, a gain of 0.5 gives 64, 1.5 is clamped to 128, and 0.003 rounds to
// silence.
int MixerVolume(float gain) {
    return std::clamp(static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
}

} // namespace

AudioOutput::~AudioOutput() {
    Close();
}

engine::Status AudioOutput::Open() {
    if (open_) return engine::Ok();
    std::string why;
    if (!Mixer(&why)) return engine::Failure(std::move(why));
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return engine::Failure(fmt::format("no audio device: {}", SDL_GetError()));
    if (Mix().Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::string reason = fmt::format("the audio device cannot be opened: {}", SDL_GetError());
        // Undone here because Close returns at once while open_ is false.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return engine::Failure(std::move(reason));
    }
    // Sized by the count the mixer reports, not the count asked for, so every channel number it
    // hands out is a valid index.
    channelOwners_.assign(static_cast<size_t>(Mix().Mix_AllocateChannels(InitialChannels)), NoOwner);
    open_ = true;
    return engine::Ok();
}

void AudioOutput::Close() {
    if (!open_) return;
    Mix().Mix_HaltChannel(-1);
    for (auto& [file, chunk] : chunks_) {
        // A null entry remembers a file that failed to load.
        if (chunk) Mix().Mix_FreeChunk(chunk);
    }
    chunks_.clear();
    voices_.clear();
    channelOwners_.clear();
    Mix().Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
}

void AudioOutput::Sync(engine::World& world) {
    if (!open_) return;
    for (auto& [key, voice] : voices_)
        voice.Seen = false;
    for (const auto& ref : world.GetAudio().Sources()) {
        const engine::AudioSource* source = ref.Get();
        // A source being destroyed is passed over, so its voices stay unseen and the sweep below
        // silences them in this same pass.
        if (source && !source->IsDestroying()) SyncSource(*source);
    }
    // Whatever the model no longer mentions has ended: a stopped clip, a
    // finished or stopped one-shot, a destroyed source.
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (it->second.Seen) {
            ++it;
            continue;
        }
        Halt(it->first, it->second);
        it = voices_.erase(it);
    }
}

void AudioOutput::SyncSource(const engine::AudioSource& source) {
    const uint64_t id = source.ObjectId();
    const bool paused = source.Paused() || source.Held();
    const float gain = source.EffectiveGain();

    if (source.State() != engine::PlayState::Stopped && source.PlayingClip()) {
        const VoiceKey key{id, 0};
        Voice& voice = voices_[key];
        voice.Seen = true;
        // The generation tells a restart from a continuing sound: the same clip played again while
        // still sounding is halted and begun from its start.
        if (voice.Generation != source.PlayGeneration()) {
            Halt(key, voice);
            voice.Generation = source.PlayGeneration();
            Start(key, voice, *source.PlayingClip(), source.Loop, paused, gain);
        } else if (!StillPlaying(key, voice) && source.Loop) {
            // The model wraps; a device channel started without looping has run out.
            Start(key, voice, *source.PlayingClip(), true, paused, gain);
        } else {
            Apply(voice, paused, gain);
        }
    }

    for (const engine::AudioVoice& shot : source.OneShots()) {
        const VoiceKey key{id, shot.Id};
        auto [it, added] = voices_.try_emplace(key);
        Voice& voice = it->second;
        voice.Seen = true;
        const float shotGain = source.VoiceGain(shot);
        // A one-shot is started only when its record is new. One that has ended on the device
        // keeps its record while the model still lists it, which is what stops it from sounding
        // twice.
        if (added) {
            Start(key, voice, *shot.Clip, false, paused, shotGain);
        } else if (StillPlaying(key, voice)) {
            Apply(voice, paused, shotGain);
        }
    }
}

// Each early return leaves the record without the new channel. A looping main clip is then tried
// again on the next Sync, while a one-shot or a clip that does not loop stays silent.
void AudioOutput::Start(const VoiceKey& key, Voice& voice, const engine::AudioClip& clip, bool loop,
                        bool paused, float gain) {
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return;
    const int channel = FreeChannel();
    if (channel < 0) return;
    // Silent until its state is applied, so a voice that starts paused makes no sound.
    Mix().Mix_Volume(channel, 0);
    if (Mix().Mix_PlayChannelTimed(channel, chunk, loop ? -1 : 0, -1) != channel) {
        engine::Log::Warning(
            fmt::format("Audio clip '{}' cannot be played: {}", ClipName(clip), SDL_GetError()));
        return;
    }
    channelOwners_[static_cast<size_t>(channel)] = key;
    voice.Channel = channel;
    // These two mirror the channel's state at this moment, so Apply sends just the differences: a
    // gain of 0.5 sends volume 64, a gain of 0 sends nothing.
    voice.Paused = false;
    voice.Volume = 0;
    Apply(voice, paused, gain);
}

void AudioOutput::Apply(Voice& voice, bool paused, float gain) {
    if (voice.Channel < 0) return;
    // Pause is settled before volume, so a voice that starts paused is already held when its
    // volume rises.
    if (paused != voice.Paused) {
        if (paused) {
            Mix().Mix_Pause(voice.Channel);
        } else {
            Mix().Mix_Resume(voice.Channel);
        }
        voice.Paused = paused;
    }
    const int volume = MixerVolume(gain);
    if (volume != voice.Volume) {
        Mix().Mix_Volume(voice.Channel, volume);
        voice.Volume = volume;
    }
}

// Also tidies up, clearing the record and the ownership once the sound has ended. The mixer counts
// a paused channel as playing, so a paused voice keeps its channel.
bool AudioOutput::StillPlaying(const VoiceKey& key, Voice& voice) {
    if (voice.Channel < 0) return false;
    const auto index = static_cast<size_t>(voice.Channel);
    if (channelOwners_[index] == key && Mix().Mix_Playing(voice.Channel)) return true;
    // It ran to its end on the device; the channel is free for others.
    if (channelOwners_[index] == key) channelOwners_[index] = NoOwner;
    voice.Channel = -1;
    return false;
}

void AudioOutput::Halt(const VoiceKey& key, Voice& voice) {
    if (voice.Channel < 0) return;
    const auto index = static_cast<size_t>(voice.Channel);
    // Only a channel this voice still owns: a channel it finished on may be someone else's now.
    if (channelOwners_[index] == key) {
        Mix().Mix_HaltChannel(voice.Channel);
        channelOwners_[index] = NoOwner;
    }
    voice.Channel = -1;
}

// Takes the lowest idle channel, and grows the pool only when all are busy.
int AudioOutput::FreeChannel() {
    for (size_t i = 0; i < channelOwners_.size(); ++i) {
        const int channel = static_cast<int>(i);
        if (Mix().Mix_Playing(channel)) continue;
        if (channelOwners_[i] != NoOwner) {
            // The owner's sound finished on the device; tell its record.
            if (auto it = voices_.find(channelOwners_[i]); it != voices_.end()) it->second.Channel = -1;
            channelOwners_[i] = NoOwner;
        }
        return channel;
    }
    const int count = static_cast<int>(channelOwners_.size());
    if (count >= MaxChannels) {
        // Warned once, since a looping clip without a channel asks again on every Sync.
        if (!warnedChannels_) {
            warnedChannels_ = true;
            engine::Log::Warning(
                fmt::format("All {} audio channels are busy: further sounds are dropped", MaxChannels));
        }
        return -1;
    }
    // Doubles up to the limit; the first new channel has the old count as its number, so growing
    // from 16 to 32 returns 16.
    const int grown = Mix().Mix_AllocateChannels(std::min(MaxChannels, count * 2));
    channelOwners_.resize(static_cast<size_t>(grown), NoOwner);
    return grown > count ? count : -1;
}

// Decoded once per file path and kept until Close. Failures are cached as null too, so a bad file
// is tried and logged once, not on every Sync.
Mix_Chunk* AudioOutput::ChunkFor(const engine::AudioClip& clip) {
    const std::string file = clip.File.string();
    if (auto it = chunks_.find(file); it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = Mix().Mix_LoadWAV_RW(SDL_RWFromFile(file.c_str(), "rb"), 1);
    if (!chunk) {
        engine::Log::Warning(
            fmt::format("Audio clip '{}' cannot be loaded for output: {}", ClipName(clip), SDL_GetError()));
    }
    chunks_.emplace(file, chunk);
    return chunk;
}

// Reads the record without asking the device, so a sound that ended since the last Sync can still
// name its channel.
int AudioOutput::ChannelOf(const engine::AudioSource& source, uint64_t oneShotId) const {
    auto it = voices_.find({source.ObjectId(), oneShotId});
    return it == voices_.end() ? -1 : it->second.Channel;
}

// Covers the main clip, not one-shots. Empty means nothing is sounding, 0 may mean paused, and
// otherwise the mixer's volume is scaled back to a share: 64 of 128 gives 0.5.
std::optional<float> AudioOutput::PlayedVolume(const engine::AudioSource& source, std::string* detail) const {
    auto say = [detail](std::string text) {
        if (detail) *detail = std::move(text);
    };
    if (!open_) {
        say("no audio output (the device did not open)");
        return std::nullopt;
    }
    const VoiceKey key{source.ObjectId(), 0};
    auto it = voices_.find(key);
    const int channel = it == voices_.end() ? -1 : it->second.Channel;
    // Ownership is checked as well as playing, because the recorded channel may by now carry
    // another voice's sound.
    if (channel < 0 || channelOwners_[static_cast<size_t>(channel)] != key || !Mix().Mix_Playing(channel)) {
        say("no audio output channel plays its clip");
        return std::nullopt;
    }
    // Asked of SDL_mixer itself, not of what Sync last set.
    const float volume = static_cast<float>(Mix().Mix_Volume(channel, -1)) / static_cast<float>(MIX_MAX_VOLUME);
    if (Mix().Mix_Paused(channel)) {
        say(fmt::format("audio output channel {}, paused, set to {}", channel, volume));
        return 0.0f;
    }
    say(fmt::format("audio output channel {}", channel));
    return volume;
}

} // namespace desktop
