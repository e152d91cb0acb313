#pragma once
// The music loops' sequencer: notes placed on a grid of steps at a tempo, each
// part played by one instrument.

#include "tools/sound-synth/FmTone.h"
#include "tools/sound-synth/NoiseBurst.h"
#include "tools/sound-synth/SampleBuffer.h"
#include "tools/sound-synth/Tone.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace soundsynth {

class BeatGrid {
public:
    BeatGrid(int sampleRate, int beatsPerMinute, int stepsPerBeat, int beatsPerBar = 4);

    // The first frame of a step (steps count from 0 at the loop's start).
    size_t Frame(double step) const;
    double Seconds(double steps) const;
    int StepsPerBar() const { return stepsPerBeat_ * beatsPerBar_; }
    size_t BarFrames(int bars) const { return Frame(static_cast<double>(bars) * StepsPerBar()); }
    int SampleRate() const { return sampleRate_; }

private:
    int sampleRate_;
    int beatsPerMinute_;
    int stepsPerBeat_;
    int beatsPerBar_;
};

// A note on the grid: where it starts and how long it is held, in steps.
struct Step {
    double At = 0.0;
    double Length = 1.0;
    int Note = 69; // for unpitched instruments, ignored
    double Velocity = 1.0;
};

// Plays one note: frame, frequency, seconds held, velocity.
using Instrument = std::function<void(SampleBuffer&, size_t, double, double, double)>;

Instrument Play(const ToneShape& tone);
Instrument Play(const FmShape& fm);
Instrument Play(const NoiseShape& noise);

void PlayPart(SampleBuffer& out, const BeatGrid& grid, const Instrument& instrument,
              const std::vector<Step>& steps);

} // namespace soundsynth
