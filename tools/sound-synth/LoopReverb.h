#pragma once
// A small room for the music loops: parallel damped comb filters into two
// all-passes. The loop is fed through it several times round, so the tail of
// the last bar rings into the first as it would when the loop repeats, and
// the room sound joins at the seam like everything else in the loop.

#include "tools/sound-synth/SampleBuffer.h"

namespace soundsynth {

struct RoomShape {
    double Size = 1.0;       // scales the comb delays (about 25 to 40 ms at 1)
    double Feedback = 0.78;  // how long the room rings
    double Damping = 0.25;   // how fast the highs die in the tail, 0 to 1
    double Mix = 0.2;        // the wet level added to the dry loop
    double HighPassHz = 250; // the bass stays dry, so the room does not muddy it
};

// Adds the room's response to a loop buffer. A one-shot buffer is left as it is.
void AddLoopReverb(SampleBuffer& loop, const RoomShape& room);

} // namespace soundsynth
