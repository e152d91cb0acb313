#include "tools/sound-synth/Music.h"

#include "tools/sound-synth/LoopReverb.h"
#include "tools/sound-synth/Pitch.h"
#include "tools/sound-synth/Sequencer.h"

#include <array>

namespace soundsynth {
namespace {

// BassLine's offsets are added to Root, Pad is held through the bar, and Figure picks from
// Arpeggio, whose four notes run from low to high.
struct Chord {
    int Root;
    std::array<int, 3> Pad;
    std::array<int, 4> Arpeggio;
};

// Dm, Bb, F, C, Dm, Bb, Gm, A: each a bar of sixteen sixteenth notes. The A
// major of the last bar pulls back to the D minor of the first.
const std::array<Chord, 8> Chords = {{
    {Note("D2"), {Note("D3"), Note("F3"), Note("A3")}, {Note("D4"), Note("F4"), Note("A4"), Note("D5")}},
    {Note("Bb1"), {Note("D3"), Note("F3"), Note("Bb3")}, {Note("D4"), Note("F4"), Note("Bb4"), Note("D5")}},
    {Note("F2"), {Note("C3"), Note("F3"), Note("A3")}, {Note("C4"), Note("F4"), Note("A4"), Note("C5")}},
    {Note("C2"), {Note("C3"), Note("E3"), Note("G3")}, {Note("C4"), Note("E4"), Note("G4"), Note("C5")}},
    {Note("D2"), {Note("D3"), Note("F3"), Note("A3")}, {Note("D4"), Note("F4"), Note("A4"), Note("D5")}},
    {Note("Bb1"), {Note("D3"), Note("F3"), Note("Bb3")}, {Note("D4"), Note("F4"), Note("Bb4"), Note("D5")}},
    {Note("G2"), {Note("D3"), Note("G3"), Note("Bb3")}, {Note("D4"), Note("G4"), Note("Bb4"), Note("D5")}},
    {Note("A2"), {Note("C#3"), Note("E3"), Note("A3")}, {Note("C#4"), Note("E4"), Note("A4"), Note("C#5")}},
}};
// Must match the length of Chords, which is indexed by bar.
constexpr int Bars = 8;
constexpr int StepsPerBar = 16;
constexpr int SecondHalf = 4;

// Tuned above the lowest octave, with an overtone for its thump: a phone's
// speaker drops the deepest bass, and a pure low sine would only eat headroom.
ToneShape Kick() {
    ToneShape tone;
    tone.Partials = {{1, 1.0}, {2, 0.3, 25}};
    tone.Shape = {.Attack = 0.002, .Decay = 0.12, .Sustain = 0.0, .Release = 0.12};
    // Each hit starts at three times its note's frequency and drops quickly, which gives the drum
    // its punch.
    tone.GlideRatio = 3.0;
    tone.GlideTime = 0.03;
    return tone;
}

NoiseShape Snare() {
    return {.Shape = {.Attack = 0.002, .Decay = 0.07, .Sustain = 0.0, .Release = 0.08},
            .HighPassHz = 900,
            .LowPassHz = 6000,
            .Seed = 7};
}

ToneShape SnareBody() {
    ToneShape tone;
    tone.Partials = {{1, 1.0}, {1.6, 0.4, 20}};
    tone.Shape = {.Attack = 0.002, .Decay = 0.04, .Sustain = 0.0, .Release = 0.05};
    return tone;
}

NoiseShape Hat() {
    return {.Shape = {.Attack = 0.001, .Decay = 0.02, .Sustain = 0.0, .Release = 0.03},
            .HighPassHz = 6000,
            .Seed = 11};
}

// The top of the kit: a ride on the beats and a crash where the lead comes in,
// so the loop has air above the hats instead of stopping at the pluck's top.
NoiseShape Ride() {
    return {.Shape = {.Attack = 0.001, .Decay = 0.09, .Sustain = 0.0, .Release = 0.18},
            .HighPassHz = 5000,
            .Seed = 13};
}

NoiseShape Crash() {
    return {.Shape = {.Attack = 0.002, .Decay = 0.45, .Sustain = 0.0, .Release = 0.9},
            .HighPassHz = 4000,
            .Seed = 17};
}

ToneShape Bass() {
    ToneShape tone;
    // A soft sawtooth whose upper partials die first, so each note starts with a pluck.
    tone.Partials.clear();
    // The third value grows from 0 for the fundamental to 28 for the eighth partial, so the top
    // fades first while the fundamental stays.
    for (int n = 1; n <= 8; ++n)
        tone.Partials.push_back({static_cast<double>(n), 1.0 / n, 4.0 * (n - 1)});
    tone.Shape = {.Attack = 0.005, .Decay = 0.25, .Sustain = 0.6, .Release = 0.06};
    tone.LowPassHz = 1400;
    return tone;
}

ToneShape Pad() {
    ToneShape tone;
    tone.Partials = {{1, 1.0}, {2, 0.3}, {3, 0.15}, {4, 0.08}, {5, 0.05}};
    tone.Shape = {.Attack = 0.25, .Release = 0.4};
    tone.Voices = 2;
    tone.SpreadCents = 8;
    tone.LowPassHz = 1800;
    return tone;
}

ToneShape Pluck() {
    ToneShape tone;
    tone.Partials = {{1, 1.0}, {2, 0.4, 8}, {3, 0.2, 14}, {4, 0.1, 20}};
    tone.Shape = {.Attack = 0.003, .Decay = 0.12, .Sustain = 0.0, .Release = 0.1};
    return tone;
}

// A modulator at twice the carrier's frequency adds only odd harmonics, hence the hollow, reedy
// tone. The depth falls from 1.2 toward 0.36, the share kept by Floor.
FmShape Reed() {
    return {.ModulatorRatio = 2.0,
            .Index = 1.2,
            .IndexDecay = 0.4,
            .Floor = 0.3,
            .Shape = {.Attack = 0.01, .Decay = 0.5, .Sustain = 0.5, .Release = 0.15}};
}

} // namespace

SampleBuffer GameplayLoop(int sampleRate) {
    const BeatGrid grid(sampleRate, 126, 4);
    SampleBuffer out = SampleBuffer::Loop(sampleRate, grid.BarFrames(Bars));

    std::vector<Step> kick, snare, snareBody, hats, ride, bass, pad, pluck;
    constexpr std::array<int, 8> BassLine = {0, 0, 12, 0, 0, 0, 12, 7}; // above the root, by eighth notes
    constexpr std::array<double, 8> BassAccent = {1.0, 0.6, 0.8, 0.6, 0.9, 0.6, 0.8, 0.7};
    constexpr std::array<int, 8> Figure = {0, 1, 2, 1, 3, 1, 2, 1};
    for (int bar = 0; bar < Bars; ++bar) {
        const Chord& chord = Chords[bar];
        const double at = bar * StepsPerBar;
        const bool last = bar == Bars - 1;
        const bool busy = bar >= SecondHalf;

        kick.push_back({at, 1.2, Note("C2"), 0.4});
        kick.push_back({at + 8, 1.2, Note("C2"), 0.36});
        for (double beat : {4.0, 12.0}) {
            snare.push_back({at + beat, 1, 0, 0.3});
            snareBody.push_back({at + beat, 1, Note("F#3"), 0.25});
        }
        for (int step = 0; step < StepsPerBar; ++step) {
            // Offbeat eighths throughout, the sixteenths between them in the busy half;
            // nothing on the loop's very last step, so the hats are silent at the seam.
            if (step % 4 == 2)
                hats.push_back({at + step, 1, 0, 0.22});
            else if (busy && step % 2 == 1 && !(last && step == StepsPerBar - 1))
                hats.push_back({at + step, 1, 0, 0.09});
        }
        // Not on the last beat, so the ride has rung out by the seam.
        for (int beat = 0; beat < (last ? 3 : 4); ++beat)
            ride.push_back({at + 4 * beat, 1, 0, beat % 2 == 0 ? 0.45 : 0.32});
        for (int i = 0; i < 8; ++i) {
            bass.push_back({at + 2 * i, 1.5, chord.Root + BassLine[i], 0.32 * BassAccent[i]});
        }
        for (int note : chord.Pad)
            pad.push_back({at, last ? 12.0 : 16.0, note, 0.12});
        const int pluckSteps = last ? 13 : StepsPerBar;
        for (int step = 0; step < pluckSteps; step += busy ? 1 : 2) {
            pluck.push_back({at + step, 1, chord.Arpeggio[Figure[step % 8]], step % 4 == 0 ? 0.35 : 0.25});
        }
    }
    const double second = SecondHalf * StepsPerBar;
    const std::vector<Step> lead = {
        {second + 0, 4, Note("D5"), 0.4},    {second + 4, 4, Note("A4"), 0.37},
        {second + 8, 6, Note("F5"), 0.4},    {second + 14, 2, Note("E5"), 0.35},
        {second + 16, 8, Note("D5"), 0.4},   {second + 24, 4, Note("F5"), 0.37},
        {second + 28, 4, Note("D5"), 0.35},  {second + 32, 4, Note("Bb4"), 0.37},
        {second + 36, 4, Note("D5"), 0.37},  {second + 40, 6, Note("G5"), 0.4},
        {second + 46, 2, Note("F5"), 0.35},  {second + 48, 8, Note("E5"), 0.4},
        {second + 56, 4, Note("C#5"), 0.37},
    };

    PlayPart(out, grid, Play(Kick()), kick);
    PlayPart(out, grid, Play(Snare()), snare);
    PlayPart(out, grid, Play(SnareBody()), snareBody);
    PlayPart(out, grid, Play(Hat()), hats);
    PlayPart(out, grid, Play(Ride()), ride);
    PlayPart(out, grid, Play(Crash()), std::vector<Step>{{second, 4, 0, 0.3}});
    PlayPart(out, grid, Play(Bass()), bass);
    PlayPart(out, grid, Play(Pad()), pad);
    PlayPart(out, grid, Play(Pluck()), pluck);
    PlayPart(out, grid, Play(Reed()), lead);
    AddLoopReverb(out, {.Size = 0.9, .Feedback = 0.72, .Damping = 0.3, .Mix = 0.16});
    return out;
}

} // namespace soundsynth
