#pragma once
// Every sound the game ships from this synthesiser: its file name, whether it
// loops, the level it is mastered to, and how it is made.

#include "tools/sound-synth/SampleBuffer.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace soundsynth {

// Mono 16-bit at this rate: plenty for a phone speaker, half the bytes of 44.1 kHz.
constexpr int SampleRate = 22050;
// Half that for the ambience and the level's action sounds: noise barely
// compresses, so these cost the browser's download their full size, and a
// phone's speaker gives little above 5 kHz under the music anyway.
constexpr int AmbienceRate = 11025;

// Loop: music, tonal, each voice dying away by the seam. Ambience: a loop of
// noise that sounds the whole way round. Effect: a one-shot.
enum class SoundKind { Loop, Ambience, Effect };

struct SoundRecipe {
    std::string_view Name; // the file is Name.wav
    SoundKind Kind;
    double Peak; // the loudest sample, as a fraction of full scale
    SampleBuffer (*Render)(int sampleRate);
    int Rate = SampleRate;
};

std::span<const SoundRecipe> Catalog();
// None for a name the catalogue does not hold.
const SoundRecipe* FindSound(std::string_view name);

// The recipe rendered at its rate, scaled to its peak and rounded to 16-bit samples.
std::vector<int16_t> RenderPcm(const SoundRecipe& recipe);

} // namespace soundsynth
