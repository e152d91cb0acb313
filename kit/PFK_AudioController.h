#pragma once
// The audio controller's persistent object: one per process, kept across
// scene loads. Sound output is not here yet: until it is, the controller
// keeps what it was asked to play (the music loop and the effects, in
// order), which is what the game's other parts rely on.

#include "kit/PersistentService.h"
#include "kit/SharedTypes.h"

#include <optional>
#include <vector>

namespace Tamberworks::Playframe {

class PFK_AudioController : public PersistentService<PFK_AudioController> {
public:
    static constexpr const char* TypeName = "PFK_AudioController";

    std::optional<Generic::SoundType> MusicLoop;
    std::vector<Generic::SoundType> EffectsPlayed;

    void PlayMusicLoop(Generic::SoundType music) { MusicLoop = music; }
    void StopMusicLoop() { MusicLoop.reset(); }
    void PlaySingleSFX(Generic::SoundType effect) { EffectsPlayed.push_back(effect); }
};

} // namespace Tamberworks::Playframe
