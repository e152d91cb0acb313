/*
 * Shapes seeded white noise into a burst: each sample runs through two high-pass and two low-pass
 * stages, is scaled by envelope and velocity, and is added to the buffer.
 */
#include "tools/sound-synth/NoiseBurst.h"

#include "tools/sound-synth/Filters.h"
#include "tools/sound-synth/Noise.h"

#include <cmath>

namespace soundsynth {

void PlayNoise(SampleBuffer& out, const NoiseShape& noise, size_t start, double gate, double velocity) {
    const int rate = out.SampleRate();
    // Source and filters start afresh on each call, so the same seed and arguments repeat the same
    // burst.
    Noise source(noise.Seed);
    // Two stages each way for a steadier band than one pole gives.
    HighPass highA(noise.HighPassHz, rate), highB(noise.HighPassHz, rate);
    LowPass lowA(noise.LowPassHz, rate), lowB(noise.LowPassHz, rate);
    const size_t frames = static_cast<size_t>(std::ceil(noise.Shape.End(gate) * rate));
    for (size_t frame = 0; frame < frames; ++frame) {
        const double t = static_cast<double>(frame) / rate;
        const double value = lowB.Process(lowA.Process(highB.Process(highA.Process(source.Next()))));
        out.Add(start + frame, velocity * noise.Shape.Level(t, gate) * value);
    }
}

} // namespace soundsynth
