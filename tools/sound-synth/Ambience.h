#pragma once
// The world's ambience loops: short, so they cost little to ship, and built
// on noise that repeats exactly, so they join without a seam however long the
// player stands still. Each has its own band: the wind low, the fire low with
// bright crackles over it, the rain bright.

#include "tools/sound-synth/SampleBuffer.h"

namespace soundsynth {

// Two seconds of wind over open ground: a low rush that swells in a gust and
// eases, with a faint whistle riding the gust.
SampleBuffer WindLoop(int sampleRate);
// A second and a half of a camp fire: a soft low roar, a hiss, and dry crackles
// and pops scattered in clusters.
SampleBuffer FireLoop(int sampleRate);
// 1.2 seconds of steady rain: a bright hiss, a patter on leaves below it,
// and single drops.
SampleBuffer RainLoop(int sampleRate);

} // namespace soundsynth
