#include "tools/sound-synth/Music.h"

#include "tools/sound-synth/FmTone.h"
#include "tools/sound-synth/LoopReverb.h"
#include "tools/sound-synth/Pitch.h"
#include "tools/sound-synth/Sequencer.h"

#include <array>

namespace soundsynth {
namespace {

struct Chord {
    int Bass;
    int Fifth;
    std::array<int, 3> Pad;
    std::array<int, 4> Arpeggio;
};

// Am, F, C, G: each a bar of eight eighth notes.
// clang-format off
const std::array<Chord, 4> Chords = {{
    {Note("A2"), Note("E3"), {Note("A3"), Note("C4"), Note("E4")}, {Note("A4"), Note("C5"), Note("E5"), Note("A5")}},
    {Note("F2"), Note("C3"), {Note("F3"), Note("A3"), Note("C4")}, {Note("F4"), Note("A4"), Note("C5"), Note("F5")}},
    {Note("C3"), Note("G3"), {Note("G3"), Note("C4"), Note("E4")}, {Note("G4"), Note("C5"), Note("E5"), Note("G5")}},
    {Note("G2"), Note("D3"), {Note("G3"), Note("B3"), Note("D4")}, {Note("G4"), Note("B4"), Note("D5"), Note("G5")}},
}};
// clang-format on
constexpr int Bars = 4;
constexpr int StepsPerBar = 8;
// Step 24, where the G bar begins; the melody's closing note is placed by it.
constexpr int LastBar = (Bars - 1) * StepsPerBar;

ToneShape Pad() {
    ToneShape tone;
    tone.Partials = {{1, 1.0}, {2, 0.18}, {3, 0.10}, {4, 0.04}, {5, 0.03}};
    // A slow rise against a slow release makes neighbouring chords cross-fade instead of
    // switching.
    tone.Shape = {.Attack = 0.6, .Release = 0.7};
    tone.Voices = 3;
    tone.SpreadCents = 7;
    tone.LowPassHz = 2500;
    return tone;
}

ToneShape Harp() {
    ToneShape tone;
    tone.Partials = {{1, 1.0}, {2, 0.35, 3}, {3, 0.18, 6}, {4, 0.08, 9}};
    tone.Shape = {.Attack = 0.004, .Decay = 0.45, .Sustain = 0.0, .Release = 0.25};
    return tone;
}

// Rich in low harmonics, so a phone's small speaker still carries the line.
ToneShape Bass() {
    ToneShape tone;
    tone.Partials = {{1, 1.0}, {2, 0.6}, {3, 0.35}, {4, 0.15}};
    tone.Shape = {.Attack = 0.02, .Decay = 0.6, .Sustain = 0.55, .Release = 0.3};
    tone.LowPassHz = 1200;
    return tone;
}

ToneShape Flute() {
    ToneShape tone;
    tone.Partials = {{1, 1.0}, {2, 0.12}, {3, 0.05}};
    tone.Shape = {.Attack = 0.08, .Decay = 0.8, .Sustain = 0.75, .Release = 0.3};
    tone.VibratoHz = 5;
    tone.VibratoCents = 12;
    tone.VibratoDelay = 0.35;
    return tone;
}

// Finger cymbals: a few close inharmonic partials between 4 and 5 kHz that
// shimmer against each other as they ring, on the offbeats of the first bars.
ToneShape FingerCymbal() {
    ToneShape tone;
    tone.Partials = {{4.2, 1.0, 2}, {4.43, 0.8, 3}, {4.62, 0.7, 4}, {4.9, 0.5, 5}};
    tone.Shape = {.Attack = 0.002, .Decay = 0.5, .Sustain = 0.0, .Release = 0.4};
    return tone;
}

// A high bell at each chord change, its bright partials ringing over the harp.
FmShape Chime() {
    return {.ModulatorRatio = 3.5,
            .Index = 1.6,
            .IndexDecay = 0.3,
            .Shape = {.Attack = 0.002, .Decay = 0.5, .Sustain = 0.0, .Release = 0.5}};
}

} // namespace

SampleBuffer MenuLoop(int sampleRate) {
    const BeatGrid grid(sampleRate, 84, 2);
    SampleBuffer out = SampleBuffer::Loop(sampleRate, grid.BarFrames(Bars));

    std::vector<Step> pad, lastPad, harp, bass, chime, cymbal;
    constexpr std::array<int, 8> Rocking = {0, 1, 2, 3, 2, 1, 2, 1};
    constexpr std::array<double, 8> Lilt = {1.0, 0.6, 0.75, 0.9, 0.7, 0.6, 0.75, 0.6};
    for (int bar = 0; bar < Bars; ++bar) {
        const Chord& chord = Chords[bar];
        const double at = bar * StepsPerBar;
        const bool last = bar == Bars - 1;
        // Each chord rings into the next one's rise; the last lets go sooner, so its
        // quicker release ends at the seam.
        for (int note : chord.Pad)
            (last ? lastPad : pad).push_back({at, last ? 7.0 : 8.0, note, 0.22});
        if (last) {
            bass.push_back({at, 4.0, chord.Bass, 0.3});
        } else {
            bass.push_back({at, 3.5, chord.Bass, 0.3});
            bass.push_back({at + 4, 3.5, chord.Fifth, 0.25});
        }
        if (!last) chime.push_back({at, 2.0, chord.Arpeggio[3] + 12, 0.14});
        if (!last) {
            cymbal.push_back({at + 2, 0.5, Note("B5"), 0.28});
            cymbal.push_back({at + 6, 0.5, Note("B5"), 0.2});
        }
        const int notes = last ? 6 : StepsPerBar;
        for (int i = 0; i < notes; ++i) {
            harp.push_back({at + i, 2.0, chord.Arpeggio[Rocking[i]], 0.4 * Lilt[i]});
        }
    }
    const std::vector<Step> melody = {
        {0, 4, Note("E5"), 0.45}, {4, 2, Note("D5"), 0.4},   {6, 2, Note("C5"), 0.4},
        {8, 6, Note("C5"), 0.45}, {14, 2, Note("A4"), 0.4},  {16, 4, Note("G4"), 0.42},
        {20, 2, Note("C5"), 0.4}, {22, 2, Note("E5"), 0.42}, {LastBar, 5, Note("D5"), 0.45},
    };

    ToneShape closing = Pad();
    closing.Shape.Release = 0.35;
    PlayPart(out, grid, Play(Pad()), pad);
    PlayPart(out, grid, Play(closing), lastPad);
    PlayPart(out, grid, Play(Bass()), bass);
    PlayPart(out, grid, Play(Harp()), harp);
    PlayPart(out, grid, Play(Flute()), melody);
    PlayPart(out, grid, Play(Chime()), chime);
    PlayPart(out, grid, Play(FingerCymbal()), cymbal);
    AddLoopReverb(out, {.Size = 1.2, .Feedback = 0.8, .Damping = 0.25, .Mix = 0.22});
    return out;
}

} // namespace soundsynth
