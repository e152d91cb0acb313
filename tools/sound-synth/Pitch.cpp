/*
 * Turns note numbers and cents into frequencies as powers of two.
 */
#include "tools/sound-synth/Pitch.h"

#include "tools/sound-synth/SynthMath.h"

namespace soundsynth {

double NoteFrequency(int note) {
    // Note 57 gives 440 * 2^-1 = 220.
    return 440.0 * Pow2((note - 69) / 12.0);
}

double Detuned(double frequency, double cents) {
    return frequency * Pow2(cents / 1200.0);
}

} // namespace soundsynth
