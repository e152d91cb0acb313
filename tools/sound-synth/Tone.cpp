/*
 * Renders a note as a sum of sine oscillators, one for each pairing of voice and partial that fits
 * below the frequency limit. Each frame works out one shared pitch from glide and vibrato,
 * advances all the oscillators by it, then filters the sum and applies the envelope.
 */
#include "tools/sound-synth/Tone.h"

#include "tools/sound-synth/Filters.h"
#include "tools/sound-synth/Pitch.h"
#include "tools/sound-synth/SynthMath.h"

#include <cmath>

namespace soundsynth {
namespace {

// Partials stop short of the Nyquist frequency, with room for vibrato.
constexpr double HighestFraction = 0.45;

struct Oscillator {
    double Ratio;
    double Level;
    double Fade; // per-frame factor from the partial's damping
    double Phase = 0.0;
};

} // namespace

void PlayTone(SampleBuffer& out, const ToneShape& tone, size_t start, double frequency, double gate,
              double velocity) {
    const int rate = out.SampleRate();
    // The highest pitch the note reaches: a glide from below ends at the note itself, so ratios
    // under 1 don't lower it.
    const double highest = frequency * std::fmax(tone.GlideRatio, 1.0) * Pow2(tone.VibratoCents / 1200.0);
    std::vector<Oscillator> oscillators;
    const int voices = tone.Voices < 1 ? 1 : tone.Voices;
    for (int voice = 0; voice < voices; ++voice) {
        // Spreads voices evenly: three voices at 10 cents sit at -10, 0 and +10. A single voice
        // stays on the note, which also avoids dividing by zero.
        const double cents = voices == 1 ? 0.0 : tone.SpreadCents * (2.0 * voice / (voices - 1) - 1.0);
        const double detune = Detuned(1.0, cents);
        for (const Partial& partial : tone.Partials) {
            if (highest * partial.Ratio * detune >= HighestFraction * rate) continue;
            // Dividing by the voice count keeps the total level steady. The fade compounds to
            // e^-Damping over one second.
            oscillators.push_back(
                {partial.Ratio * detune, partial.Level / voices, Exp(-partial.Damping / rate)});
        }
    }

    LowPass filter(tone.LowPassHz, rate);
    // With no glide time the factor is 0, so the offset is gone after the first frame.
    const double glideFade = tone.GlideTime > 0.0 ? Exp(-1.0 / (tone.GlideTime * rate)) : 0.0;
    double glide = tone.GlideRatio - 1.0;
    const size_t frames = static_cast<size_t>(std::ceil(tone.Shape.End(gate) * rate));
    for (size_t frame = 0; frame < frames; ++frame) {
        const double t = static_cast<double>(frame) / rate;
        double pitch = frequency * (1.0 + glide);
        glide *= glideFade;
        if (tone.VibratoHz > 0.0) {
            const double depth = tone.VibratoDelay > 0.0 ? std::fmin(1.0, t / tone.VibratoDelay) : 1.0;
            pitch *= Pow2(depth * tone.VibratoCents / 1200.0 * Sine(tone.VibratoHz * t));
        }
        double sum = 0.0;
        for (Oscillator& oscillator : oscillators) {
            sum += oscillator.Level * Sine(oscillator.Phase);
            // Phase is accumulated in cycles, not computed from t, so a changing pitch bends the
            // wave without jumps.
            oscillator.Phase += oscillator.Ratio * pitch / rate;
            oscillator.Phase -= std::floor(oscillator.Phase); // keeps the phase's precision
            oscillator.Level *= oscillator.Fade;
        }
        out.Add(start + frame, velocity * tone.Shape.Level(t, gate) * filter.Process(sum));
    }
}

} // namespace soundsynth
