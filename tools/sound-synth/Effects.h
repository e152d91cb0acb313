#pragma once
// The game's one-shot effects, each under two seconds, starting and ending in
// silence. Each has its own register, length and shape, so no two can be
// mistaken for each other.

#include "tools/sound-synth/SampleBuffer.h"

namespace soundsynth {

// A rolled F major ninth in electric-piano bells over a low swell, with a
// high chime: warm and welcoming, the longest effect.
SampleBuffer SplashSting(int sampleRate);
// A brass fanfare in C: three quick pickups up to a held major chord, with
// glockenspiel sparkle on top.
SampleBuffer LevelComplete(int sampleRate);
// Three muted notes stepping down by semitones, then one that sags under a
// slow vibrato: a gentle "not this time".
SampleBuffer LevelFailed(int sampleRate);
// A dry woodblock tick, bright and very short, to repeat once a second.
SampleBuffer CountdownTick(int sampleRate);
// A soft rounded pop that drops in pitch: a finger on glass.
SampleBuffer ButtonPress(int sampleRate);
// Two bright metallic coin notes a fourth apart, with a little shimmer.
SampleBuffer Purchase(int sampleRate);

} // namespace soundsynth
