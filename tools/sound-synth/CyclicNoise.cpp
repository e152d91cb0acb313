#include "tools/sound-synth/CyclicNoise.h"

#include "tools/sound-synth/Filters.h"
#include "tools/sound-synth/Noise.h"

namespace soundsynth {

std::vector<double> CyclicNoise(size_t frames, int sampleRate, const NoiseBand& band) {
    std::vector<double> white(frames);
    Noise source(band.Seed);
    for (double& sample : white)
        sample = source.Next();
    // Two stages each way, as in a noise burst, for a steadier band.
    HighPass highA(band.HighPassHz, sampleRate), highB(band.HighPassHz, sampleRate);
    LowPass lowA(band.LowPassHz, sampleRate), lowB(band.LowPassHz, sampleRate);
    std::vector<double> out(frames, 0.0);
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t frame = 0; frame < frames; ++frame) {
            const double value = lowB.Process(lowA.Process(highB.Process(highA.Process(white[frame]))));
            if (pass == 1) out[frame] = value;
        }
    }
    double power = 0.0;
    for (double sample : out)
        power += sample * sample;
    if (power > 0.0) {
        // Newton's square root: additions, multiplications and divisions only,
        // exact on every build, like the rest of the synthesiser.
        const double mean = power / static_cast<double>(frames);
        double root = mean > 1.0 ? mean : 1.0;
        for (int i = 0; i < 60; ++i)
            root = 0.5 * (root + mean / root);
        for (double& sample : out)
            sample /= root;
    }
    return out;
}

} // namespace soundsynth
