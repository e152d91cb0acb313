#pragma once
// A pitched note built from sine partials: plucks, pads, basses, brass and
// bells are all this with different partials and envelopes. Partials that
// would reach the top of the sample rate's range are left out rather than
// folded back as harsh inharmonic tones.

#include "tools/sound-synth/Envelope.h"
#include "tools/sound-synth/SampleBuffer.h"

#include <cstddef>
#include <vector>

namespace soundsynth {

struct Partial {
    double Ratio = 1.0;   // of the note's frequency
    double Level = 1.0;   // before the envelope
    double Damping = 0.0; // extra fading per second, so upper partials die first
};

struct ToneShape {
    std::vector<Partial> Partials = std::vector<Partial>(1); // a plain sine
    Envelope Shape;
    int Voices = 1;           // copies spread in pitch, for width and warmth
    double SpreadCents = 0.0; // the lowest and highest copy are this far from the note
    double VibratoHz = 0.0;
    double VibratoCents = 0.0;
    double VibratoDelay = 0.0; // seconds before the vibrato has fully grown in
    double GlideRatio = 1.0;   // the pitch starts at this multiple of the note
    double GlideTime = 0.0;    // time constant of the glide to the note
    double LowPassHz = 0.0;    // 0: unfiltered
};

// Adds one note, starting at frame start, held for gate seconds.
void PlayTone(SampleBuffer& out, const ToneShape& tone, size_t start, double frequency, double gate,
              double velocity);

} // namespace soundsynth
