#pragma once
// The effects of the player's own actions in a level: a step, taking
// something, making something at the fire. Short and quiet enough to repeat
// often; each starts and ends in silence.

#include "tools/sound-synth/SampleBuffer.h"

namespace soundsynth {

// One footfall on grass and earth: a soft thud under a dry crunch, heel then toe.
SampleBuffer Footstep(int sampleRate);
// A rustle and two soft rising notes a fifth apart: something taken in hand.
SampleBuffer Pickup(int sampleRate);
// A knock of wood, then a rising whoosh of flame with a few crackles in it:
// a fire lit, a fish laid on the coals.
SampleBuffer Craft(int sampleRate);

} // namespace soundsynth
