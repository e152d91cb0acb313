#pragma once
// Plays the engine's audio model through SDL_mixer. The engine decides what
// plays, where and how loud (engine/media); once per frame, after the engine
// step, Sync mirrors that onto mixer channels: one channel per playing voice
// (a source's clip, each of its one-shots), started when the model starts a
// voice, paused while the source is paused or audio is held, set to the
// voice's effective gain, and halted when the model stops it or the source is
// destroyed. Nothing here calls back into the engine.
//
// Each clip file is loaded once and kept until Close. Channels are added as
// needed, up to MaxChannels; a voice beyond that stays silent with a warning.
// A looping clip plays with SDL_mixer's endless loop, so turning Loop on while
// a clip plays takes effect when the device reaches the clip's end.

#include "engine/base/Status.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct Mix_Chunk;

namespace engine {
struct AudioClip;
class AudioSource;
class World;
} // namespace engine

namespace desktop {

class AudioOutput {
public:
    static constexpr int InitialChannels = 16;
    static constexpr int MaxChannels = 256;

    AudioOutput() = default;
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // Opens the audio device; false (with the reason in *error) when there is
    // none, in which case the game runs silent.
    engine::Status Open();
    bool IsOpen() const { return open_; }
    // Once per frame, after the engine step.
    void Sync(engine::World& world);
    void Close();

    // The channel playing a source's clip, or one of its one-shots by id; -1 when none.
    int ChannelOf(const engine::AudioSource& source, uint64_t oneShotId = 0) const;
    // The volume (0..1, in the device's 1/128 steps) at which the mixer channel
    // playing the source's clip is heard, read back from SDL_mixer: its volume,
    // or 0 while it is paused; none when no channel plays it. *detail names the
    // channel (and, when paused, the volume it is set to), or says why there is none.
    std::optional<float> PlayedVolume(const engine::AudioSource& source, std::string* detail) const;

private:
    using VoiceKey = std::pair<uint64_t, uint64_t>; // source instance id, one-shot id (0: the clip)
    struct Voice {
        int Channel = -1;
        uint64_t Generation = 0;
        bool Paused = false;
        int Volume = -1;
        bool Seen = false;
    };

    void SyncSource(const engine::AudioSource& source);
    void Start(const VoiceKey& key, Voice& voice, const engine::AudioClip& clip, bool loop, bool paused,
               float gain);
    void Apply(Voice& voice, bool paused, float gain);
    bool StillPlaying(const VoiceKey& key, Voice& voice);
    void Halt(const VoiceKey& key, Voice& voice);
    int FreeChannel();
    Mix_Chunk* ChunkFor(const engine::AudioClip& clip);

    bool open_ = false;
    bool warnedChannels_ = false;
    std::map<VoiceKey, Voice> voices_;
    std::vector<VoiceKey> channelOwners_;      // {0, 0}: free
    std::map<std::string, Mix_Chunk*> chunks_; // by file; null when the file would not load
};

} // namespace desktop
