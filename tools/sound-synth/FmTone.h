#pragma once
// A two-operator frequency-modulated note: one sine bending the phase of
// another. A modulation that fades over the note gives bells, chimes and
// electric-piano tones, bright at the strike and mellow as they ring.

#include "tools/sound-synth/Envelope.h"
#include "tools/sound-synth/SampleBuffer.h"

#include <cstddef>

namespace soundsynth {

struct FmShape {
    double ModulatorRatio = 1.0; // of the note's frequency; whole numbers sound harmonic
    double Index = 1.0;          // modulation depth at the strike
    double IndexDecay = 0.0;     // time constant of the depth's fade; 0 keeps it
    double Floor = 0.0;          // fraction of the depth that never fades
    Envelope Shape;
};

void PlayFm(SampleBuffer& out, const FmShape& fm, size_t start, double frequency, double gate,
            double velocity);

} // namespace soundsynth
