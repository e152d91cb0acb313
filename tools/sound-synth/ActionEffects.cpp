/*
 * Builds three short one-shot effects by layering pitched tones and filtered noise bursts into one
 * buffer. Each function opens an empty buffer, plays its layers at start frames worked out by At,
 * and returns the mix, so nothing is shared between calls. With zero sustain the layers fade by
 * themselves, except the flame in Craft, which is held. Noise seeds are fixed and differ within an
 * effect, so its bursts do not repeat one another.
 */
#include "tools/sound-synth/ActionEffects.h"

#include "tools/sound-synth/NoiseBurst.h"
#include "tools/sound-synth/Pitch.h"
#include "tools/sound-synth/Tone.h"

#include <cmath>

namespace soundsynth {
namespace {

// Rounds to the nearest frame: 0.045 s at 22050 Hz is 992.25, so frame 992. Seconds must not be
// negative, since the cast to size_t would turn that into a huge index.
size_t At(double seconds, int sampleRate) {
    return static_cast<size_t>(std::llround(seconds * sampleRate));
}

} // namespace

SampleBuffer Footstep(int sampleRate) {
    SampleBuffer out = SampleBuffer::OneShot(sampleRate);
    ToneShape thud;
    thud.Partials = {{1, 1.0}, {2, 0.3, 40}};
    thud.Shape = {.Attack = 0.002, .Decay = 0.025, .Sustain = 0.0, .Release = 0.05};
    // The pitch starts at 1.5 times the note, about 142 Hz, and drops to 95 Hz, which gives the
    // step its weight.
    thud.GlideRatio = 1.5;
    thud.GlideTime = 0.01;
    PlayTone(out, thud, 0, 95, 0.03, 0.8);
    const NoiseShape heel{.Shape = {.Attack = 0.003, .Decay = 0.02, .Sustain = 0.0, .Release = 0.05},
                          .HighPassHz = 400,
                          .LowPassHz = 2500,
                          .Seed = 81};
    PlayNoise(out, heel, 0, 0.03, 0.7);
    const NoiseShape toe{.Shape = {.Attack = 0.002, .Decay = 0.015, .Sustain = 0.0, .Release = 0.04},
                         .HighPassHz = 800,
                         .LowPassHz = 3000,
                         .Seed = 83};
    // The toe enters while the heel is still in its release, which runs until 0.08 s, so the two
    // merge into one step.
    PlayNoise(out, toe, At(0.045, sampleRate), 0.02, 0.4);
    return out;
}

SampleBuffer Pickup(int sampleRate) {
    SampleBuffer out = SampleBuffer::OneShot(sampleRate);
    const NoiseShape rustle{.Shape = {.Attack = 0.01, .Decay = 0.04, .Sustain = 0.0, .Release = 0.08},
                            .HighPassHz = 500,
                            .LowPassHz = 3500,
                            .Seed = 87};
    PlayNoise(out, rustle, 0, 0.05, 0.35);
    ToneShape bloop;
    bloop.Partials = {{1, 1.0}, {2, 0.2, 20}, {3, 0.08, 30}};
    bloop.Shape = {.Attack = 0.004, .Decay = 0.08, .Sustain = 0.0, .Release = 0.12};
    bloop.GlideRatio = 0.7; // starts low and rises: up into the hand
    bloop.GlideTime = 0.02;
    PlayTone(out, bloop, At(0.02, sampleRate), NoteFrequency(Note("E5")), 0.06, 0.55);
    // The first note is held until 0.08 s and released until 0.2 s, so this one starts over its
    // tail.
    PlayTone(out, bloop, At(0.1, sampleRate), NoteFrequency(Note("B5")), 0.1, 0.5);
    return out;
}

SampleBuffer Craft(int sampleRate) {
    SampleBuffer out = SampleBuffer::OneShot(sampleRate);
    ToneShape knock;
    // Partials at 2.4 and 3.9 times the pitch are not harmonic, so the ear hears struck wood and
    // not a note.
    knock.Partials = {{1, 1.0}, {2.4, 0.5, 30}, {3.9, 0.2, 50}};
    knock.Shape = {.Attack = 0.002, .Decay = 0.04, .Sustain = 0.0, .Release = 0.08};
    PlayTone(out, knock, 0, 210, 0.05, 0.6);
    PlayTone(out, knock, At(0.12, sampleRate), 240, 0.05, 0.45);
    // The flame: a low rush that swells, and its bright edge a little later.
    const NoiseShape rush{.Shape = {.Attack = 0.25, .Decay = 0.3, .Sustain = 0.4, .Release = 0.35},
                          .HighPassHz = 500,
                          .LowPassHz = 1500,
                          .Seed = 91};
    // Full level comes at 0.4 s, the hold ends at 0.6 s and the release at 0.95 s, so the last
    // snap at 0.75 s still falls inside the flame.
    PlayNoise(out, rush, At(0.15, sampleRate), 0.45, 1.0);
    const NoiseShape edge{.Shape = {.Attack = 0.2, .Decay = 0.15, .Sustain = 0.2, .Release = 0.25},
                          .HighPassHz = 3000,
                          .Seed = 93};
    PlayNoise(out, edge, At(0.25, sampleRate), 0.2, 0.05);
    const double snaps[] = {0.36, 0.45, 0.52, 0.64, 0.75};
    for (size_t i = 0; i < std::size(snaps); ++i) {
        const NoiseShape snap{.Shape = {.Attack = 0.0004, .Decay = 0.003, .Sustain = 0.0, .Release = 0.01},
                              .HighPassHz = 900,
                              .LowPassHz = 2500,
                              .Seed = 95 + i};
        PlayNoise(out, snap, At(snaps[i], sampleRate), 0.004, 0.6);
    }
    return out;
}

} // namespace soundsynth
