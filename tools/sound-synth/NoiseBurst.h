#pragma once
// Filtered noise under an envelope: hats, shakers, the breath of a strike,
// the sparkle of a coin.

#include "tools/sound-synth/Envelope.h"
#include "tools/sound-synth/SampleBuffer.h"

#include <cstddef>
#include <cstdint>

namespace soundsynth {

struct NoiseShape {
    Envelope Shape;
    double HighPassHz = 0.0; // 0: none
    double LowPassHz = 0.0;  // 0: none
    uint64_t Seed = 1;
};

void PlayNoise(SampleBuffer& out, const NoiseShape& noise, size_t start, double gate, double velocity);

} // namespace soundsynth
