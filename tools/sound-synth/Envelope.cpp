/*
 * Computes a note's level at a given time: Level follows Held up to the gate, then fades the value
 * reached there.
 */
#include "tools/sound-synth/Envelope.h"

#include "tools/sound-synth/SynthMath.h"

namespace soundsynth {
namespace {

// 0 at x = 0, 1 at x = 1, flat at both ends.
double SmoothRise(double x) {
    return 0.5 - 0.5 * Cosine(0.5 * x);
}

} // namespace

double Envelope::Held(double t) const {
    if (t < Attack) return SmoothRise(t / Attack);
    if (Decay <= 0.0) return 1.0;
    return Sustain + (1.0 - Sustain) * Exp(-(t - Attack) / Decay);
}

double Envelope::Level(double t, double gate) const {
    if (t <= 0.0) return 0.0;
    if (t < gate) return Held(t);
    if (t >= End(gate)) return 0.0;
    // Fades from Held(gate), not from full level, so a gate shorter than the attack causes no
    // jump. A zero Release has already returned above.
    return Held(gate) * (1.0 - SmoothRise((t - gate) / Release));
}

} // namespace soundsynth
