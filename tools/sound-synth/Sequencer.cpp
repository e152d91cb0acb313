/*
 * Places notes on a beat grid and plays them through instruments. The grid turns steps into frames
 * and seconds, Play wraps a sound shape in one common call signature, and PlayPart joins the two
 * for each step.
 */
#include "tools/sound-synth/Sequencer.h"

#include "tools/sound-synth/Pitch.h"

#include <cmath>

namespace soundsynth {

BeatGrid::BeatGrid(int sampleRate, int beatsPerMinute, int stepsPerBeat, int beatsPerBar)
    : sampleRate_(sampleRate), beatsPerMinute_(beatsPerMinute), stepsPerBeat_(stepsPerBeat),
      beatsPerBar_(beatsPerBar) {}

size_t BeatGrid::Frame(double step) const {
    // Rounded from the loop's start, so errors don't build up from step to step. At 120 beats a
    // minute and 4 steps a beat, step 3 is 0.375 s, frame 8269 at 22050 Hz.
    return static_cast<size_t>(std::llround(Seconds(step) * sampleRate_));
}

double BeatGrid::Seconds(double steps) const {
    return steps * 60.0 / (static_cast<double>(beatsPerMinute_) * stepsPerBeat_);
}

Instrument Play(const ToneShape& tone) {
    // Captures a copy, so the instrument may outlive the shape it was made from.
    return [tone](SampleBuffer& out, size_t frame, double frequency, double gate, double velocity) {
        PlayTone(out, tone, frame, frequency, gate, velocity);
    };
}

Instrument Play(const FmShape& fm) {
    return [fm](SampleBuffer& out, size_t frame, double frequency, double gate, double velocity) {
        PlayFm(out, fm, frame, frequency, gate, velocity);
    };
}

Instrument Play(const NoiseShape& noise) {
    return [noise](SampleBuffer& out, size_t frame, double, double gate, double velocity) {
        // A fresh stretch of noise per hit, or every hat of a loop would be the same one.
        NoiseShape hit = noise;
        // Unsigned wraparound is well defined here, and the seed depends only on shape and frame,
        // so reruns match.
        hit.Seed = noise.Seed * 0x9E3779B97F4A7C15ull + frame;
        PlayNoise(out, hit, frame, gate, velocity);
    };
}

void PlayPart(SampleBuffer& out, const BeatGrid& grid, const Instrument& instrument,
              const std::vector<Step>& steps) {
    for (const Step& step : steps) {
        instrument(out, grid.Frame(step.At), NoteFrequency(step.Note), grid.Seconds(step.Length),
                   step.Velocity);
    }
}

} // namespace soundsynth
