/*
 * Builds each effect in a new one-shot SampleBuffer: tone, FM and noise shapes are filled in,
 * start times in seconds become frames through At, and PlayTone, PlayFm or PlayNoise renders each
 * note into the buffer. Effects share no state, so they can be changed one by one. Notes overlap
 * inside an effect, so its peak depends on how many sound together as well as on each velocity.
 */
#include "tools/sound-synth/Effects.h"

#include "tools/sound-synth/FmTone.h"
#include "tools/sound-synth/NoiseBurst.h"
#include "tools/sound-synth/Pitch.h"
#include "tools/sound-synth/Tone.h"

#include <cmath>

namespace soundsynth {
namespace {

// Rounds to the nearest frame, so a product a hair under a whole number does not lose one: 0.36 s
// at 44100 Hz is frame 15876. The time must not be negative, as the result is unsigned.
size_t At(double seconds, int sampleRate) {
    return static_cast<size_t>(std::llround(seconds * sampleRate));
}

} // namespace

SampleBuffer SplashSting(int sampleRate) {
    SampleBuffer out = SampleBuffer::OneShot(sampleRate);
    const FmShape piano{.ModulatorRatio = 1.0,
                        .Index = 2.0,
                        .IndexDecay = 0.25,
                        .Floor = 0.15,
                        .Shape = {.Attack = 0.003, .Decay = 0.6, .Sustain = 0.0, .Release = 0.4}};
    const int roll[] = {Note("F4"), Note("A4"), Note("C5"), Note("E5"), Note("G5")};
    double onset = 0.0;
    // The hold shrinks as the onset grows: the first note lasts 1.45 s from 0, the fifth 1.25 s
    // from 0.2 s. All are released at 1.45 s and fade out by 1.85 s, which sets the effect's
    // length.
    for (int note : roll) {
        // Rolled upward, all let go together.
        PlayFm(out, piano, At(onset, sampleRate), NoteFrequency(note), 1.45 - onset, 0.22);
        onset += 0.05;
    }
    const FmShape chime{.ModulatorRatio = 3.5,
                        .Index = 1.5,
                        .IndexDecay = 0.2,
                        .Shape = {.Attack = 0.002, .Decay = 0.4, .Sustain = 0.0, .Release = 0.4}};
    PlayFm(out, chime, At(0.25, sampleRate), NoteFrequency(Note("F6")), 1.1, 0.12);
    ToneShape swell;
    swell.Partials = {{1, 1.0}, {2, 0.2}, {3, 0.08}};
    swell.Shape = {.Attack = 0.35, .Release = 0.8};
    swell.Voices = 2;
    swell.SpreadCents = 6;
    for (int note : {Note("F3"), Note("C4")})
        PlayTone(out, swell, 0, NoteFrequency(note), 1.0, 0.25);
    return out;
}

SampleBuffer LevelComplete(int sampleRate) {
    SampleBuffer out = SampleBuffer::OneShot(sampleRate);
    ToneShape brass;
    // Starts from an empty list, so the brass has exactly the ten partials pushed below.
    brass.Partials.clear();
    for (int n = 1; n <= 10; ++n)
        brass.Partials.push_back({static_cast<double>(n), 1.0 / n, 0.8 * n});
    brass.Shape = {.Attack = 0.015, .Decay = 0.2, .Sustain = 0.8, .Release = 0.12};
    brass.LowPassHz = 3000;
    double onset = 0.0;
    // The pickups start at 0, 0.11 and 0.22 s. Each is held for 0.08 s and released over 0.12 s,
    // so its tail overlaps the next start by 0.09 s.
    for (int note : {Note("G4"), Note("C5"), Note("E5")}) {
        PlayTone(out, brass, At(onset, sampleRate), NoteFrequency(note), 0.08, 0.3);
        onset += 0.11;
    }
    ToneShape held = brass;
    held.Shape.Release = 0.3;
    held.VibratoHz = 5.5;
    held.VibratoCents = 10;
    held.VibratoDelay = 0.2;
    // One frame shared by the held notes and the first glockenspiel note, so they strike together;
    // the C7 follows 0.1 s later.
    const size_t chord = At(0.36, sampleRate);
    for (int note : {Note("C4"), Note("C5"), Note("E5"), Note("G5")}) {
        PlayTone(out, held, chord, NoteFrequency(note), 0.75, 0.25);
    }
    ToneShape glockenspiel;
    glockenspiel.Partials = {{1, 1.0}, {2.76, 0.25, 12}};
    glockenspiel.Shape = {.Attack = 0.002, .Decay = 0.25, .Sustain = 0.0, .Release = 0.2};
    PlayTone(out, glockenspiel, chord, NoteFrequency(Note("G6")), 0.4, 0.18);
    PlayTone(out, glockenspiel, At(0.46, sampleRate), NoteFrequency(Note("C7")), 0.4, 0.15);
    return out;
}

SampleBuffer LevelFailed(int sampleRate) {
    SampleBuffer out = SampleBuffer::OneShot(sampleRate);
    ToneShape muted;
    muted.Partials = {{1, 1.0}, {3, 0.3}, {5, 0.12}, {7, 0.05}};
    muted.Shape = {.Attack = 0.02, .Decay = 0.25, .Sustain = 0.45, .Release = 0.1};
    muted.LowPassHz = 1400;
    double onset = 0.0;
    for (int note : {Note("G4"), Note("F#4"), Note("F4")}) {
        PlayTone(out, muted, At(onset, sampleRate), NoteFrequency(note), 0.22, 0.5);
        onset += 0.26;
    }
    // The last note starts on E and sags toward D as it fades.
    ToneShape sagging = muted;
    // The ratio is the starting pitch over the note's own: E4 over D4 is two semitones, about
    // 1.122.
    sagging.GlideRatio = NoteFrequency(Note("E4")) / NoteFrequency(Note("D4"));
    sagging.GlideTime = 0.25;
    sagging.VibratoHz = 6;
    sagging.VibratoCents = 25;
    sagging.VibratoDelay = 0.15;
    sagging.Shape.Release = 0.3;
    PlayTone(out, sagging, At(onset, sampleRate), NoteFrequency(Note("D4")), 0.5, 0.5);
    return out;
}

SampleBuffer CountdownTick(int sampleRate) {
    SampleBuffer out = SampleBuffer::OneShot(sampleRate);
    ToneShape woodblock;
    woodblock.Partials = {{1, 1.0}, {2.71, 0.5, 40}};
    woodblock.Shape = {.Attack = 0.0015, .Decay = 0.012, .Sustain = 0.0, .Release = 0.03};
    PlayTone(out, woodblock, 0, 1750, 0.03, 1.0);
    // The noise is over after 0.01 s, well inside the woodblock's 0.06 s, so it only colours the
    // strike.
    const NoiseShape strike{.Shape = {.Attack = 0.0005, .Decay = 0.003, .Sustain = 0.0, .Release = 0.006},
                            .HighPassHz = 3000,
                            .Seed = 3};
    PlayNoise(out, strike, 0, 0.004, 0.3);
    return out;
}

SampleBuffer ButtonPress(int sampleRate) {
    SampleBuffer out = SampleBuffer::OneShot(sampleRate);
    ToneShape pop;
    pop.Partials = {{1, 1.0}, {2, 0.25, 30}};
    pop.Shape = {.Attack = 0.002, .Decay = 0.035, .Sustain = 0.0, .Release = 0.05};
    // The pop starts at 1.9 times 520 Hz, which is 988 Hz, and falls to 520 Hz early in its 0.06 s
    // hold.
    pop.GlideRatio = 1.9;
    pop.GlideTime = 0.012;
    PlayTone(out, pop, 0, 520, 0.06, 1.0);
    return out;
}

SampleBuffer Purchase(int sampleRate) {
    SampleBuffer out = SampleBuffer::OneShot(sampleRate);
    ToneShape coin;
    // A non-whole partial gives the metal its ring.
    coin.Partials = {{1, 1.0}, {2, 0.3, 6}, {3, 0.15, 10}, {4.2, 0.1, 12}};
    coin.Shape = {.Attack = 0.002, .Decay = 0.18, .Sustain = 0.0, .Release = 0.3};
    PlayTone(out, coin, 0, NoteFrequency(Note("B5")), 0.07, 0.6);
    // Changed only after the first note is rendered, so B5 keeps the 0.18 s decay and E6 rings
    // longer.
    coin.Shape.Decay = 0.3;
    // B5 is let go at 0.07 s, just before this frame, and its release rings on under E6. The
    // shimmer starts here too.
    const size_t second = At(0.075, sampleRate);
    PlayTone(out, coin, second, NoteFrequency(Note("E6")), 0.35, 0.7);
    const NoiseShape shimmer{.Shape = {.Attack = 0.005, .Decay = 0.12, .Sustain = 0.0, .Release = 0.2},
                             .HighPassHz = 5000,
                             .Seed = 5};
    PlayNoise(out, shimmer, second, 0.15, 0.15);
    return out;
}

} // namespace soundsynth
