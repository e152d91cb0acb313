#pragma once
// The two music loops. Each is a whole number of bars; its last bar lets every
// voice die away by the seam and anything still ringing wraps to the start, so
// the loop joins without a click.

#include "tools/sound-synth/SampleBuffer.h"

namespace soundsynth {

// A minor, 84 beats a minute, four bars (i-VI-III-VII): a calm evening by the
// fire. Pad, harp-like arpeggio, bass on the root and fifth, a slow flute line,
// a high bell and finger cymbals, in a small room.
SampleBuffer MenuLoop(int sampleRate);

// D minor, 126 beats a minute, eight bars ending on the major dominant: alert
// and moving. Soft drums, a pulsing bass, a pad, a plucked arpeggio that
// doubles its pace halfway, a reed-like lead in the second half, a ride on
// the beats and a crash where the lead comes in, in a small room.
SampleBuffer GameplayLoop(int sampleRate);

} // namespace soundsynth
