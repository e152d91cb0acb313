/*
 * Renders one note frame by frame, adding to what the buffer already holds, until the envelope's
 * release ends.
 */
#include "tools/sound-synth/FmTone.h"

#include "tools/sound-synth/SynthMath.h"

#include <cmath>

namespace soundsynth {
namespace {

constexpr double TwoPi = 6.283185307179586476925;

} // namespace

void PlayFm(SampleBuffer& out, const FmShape& fm, size_t start, double frequency, double gate,
            double velocity) {
    const int rate = out.SampleRate();
    // A per-frame factor that takes fading down to 1/e after IndexDecay seconds, so the loop needs
    // no Exp for it.
    const double indexFade = fm.IndexDecay > 0.0 ? Exp(-1.0 / (fm.IndexDecay * rate)) : 1.0;
    double fading = 1.0;
    double carrier = 0.0;
    double modulator = 0.0;
    const size_t frames = static_cast<size_t>(std::ceil(fm.Shape.End(gate) * rate));
    for (size_t frame = 0; frame < frames; ++frame) {
        const double t = static_cast<double>(frame) / rate;
        // With Index 2 and Floor 0.15 the depth starts at 2 and sinks toward 0.3.
        const double index = fm.Index * (fm.Floor + (1.0 - fm.Floor) * fading);
        // The index is in radians; the phases are in cycles.
        const double value = Sine(carrier + index / TwoPi * Sine(modulator));
        out.Add(start + frame, velocity * fm.Shape.Level(t, gate) * value);
        carrier += frequency / rate;
        // Keeps the phase within one cycle, so it loses no precision over a long note.
        carrier -= std::floor(carrier);
        modulator += fm.ModulatorRatio * frequency / rate;
        modulator -= std::floor(modulator);
        fading *= indexFade;
    }
}

} // namespace soundsynth
