/*
 * Renders three seamless ambience loops, each from steady beds of cyclic noise with movement or
 * scattered events on top. The loop length is rounded to whole frames once, and the beds are made
 * to exactly that length, because they join only at their own period. CyclicNoise returns beds at
 * a root-mean-square level of 1, so the factors applied here directly set the balance. In the fire
 * and the rain, one Scatter per loop supplies the random times, pitches and levels.
 */
#include "tools/sound-synth/Ambience.h"

#include "tools/sound-synth/CyclicNoise.h"
#include "tools/sound-synth/NoiseBurst.h"
#include "tools/sound-synth/Noise.h"
#include "tools/sound-synth/SynthMath.h"
#include "tools/sound-synth/Tone.h"

#include <cmath>
#include <cstddef>
#include <vector>

namespace soundsynth {
namespace {

size_t Frames(double seconds, int sampleRate) {
    return static_cast<size_t>(std::llround(seconds * sampleRate));
}

// Uniform in [0, 1) from a fixed seed: where each crackle or drop falls.
class Scatter {
public:
    // Every draw advances the same sequence, so adding or removing one changes all the values
    // drawn after it.
    explicit Scatter(uint64_t seed) : noise_(seed) {}
    double Next() { return (noise_.Next() + 1.0) * 0.5; }
    double Between(double low, double high) { return low + (high - low) * Next(); }

private:
    Noise noise_;
};

// Mixes a whole bed in from frame 0; the bed should be as long as the loop, or its seam will not
// fall on the loop's.
void AddBed(SampleBuffer& out, const std::vector<double>& bed, double level) {
    for (size_t frame = 0; frame < bed.size(); ++frame)
        out.Add(frame, bed[frame] * level);
}

} // namespace

SampleBuffer WindLoop(int sampleRate) {
    const size_t frames = Frames(2.0, sampleRate);
    SampleBuffer out = SampleBuffer::Loop(sampleRate, frames);
    const std::vector<double> rush = CyclicNoise(frames, sampleRate, {.HighPassHz = 60, .LowPassHz = 400, .Seed = 41});
    const std::vector<double> whistle =
        CyclicNoise(frames, sampleRate, {.HighPassHz = 700, .LowPassHz = 1100, .Seed = 43});
    const std::vector<double> air = CyclicNoise(frames, sampleRate, {.HighPassHz = 3500, .Seed = 47});
    for (size_t frame = 0; frame < frames; ++frame) {
        // Whole cycles over the loop's length, so the swell ends where it began.
        const double t = static_cast<double>(frame) / static_cast<double>(frames);
        // The weights sum to 1, so the gust stays between 0.2 and 1.0. The second swell runs twice
        // as fast and slightly out of step, which makes the rise and fall uneven.
        const double gust = 0.6 + 0.28 * Sine(t) + 0.12 * Sine(2.0 * t + 0.3);
        // The whistle is silent up to a gust of 0.75, then climbs to 1 at full gust: 0.9 gives
        // 0.6, which the mix below scales to 0.18.
        const double strong = gust > 0.75 ? (gust - 0.75) * 4.0 : 0.0;
        out.Add(frame, gust * rush[frame] + 0.3 * strong * whistle[frame] + 0.012 * gust * air[frame]);
    }
    return out;
}

SampleBuffer FireLoop(int sampleRate) {
    const size_t frames = Frames(1.5, sampleRate);
    SampleBuffer out = SampleBuffer::Loop(sampleRate, frames);
    const std::vector<double> roar = CyclicNoise(frames, sampleRate, {.HighPassHz = 50, .LowPassHz = 320, .Seed = 51});
    for (size_t frame = 0; frame < frames; ++frame) {
        const double t = static_cast<double>(frame) / static_cast<double>(frames);
        // Three whole flickers per loop, moving the roar's level between 0.12 and 0.20; a
        // fractional count would leave a step at the seam.
        out.Add(frame, roar[frame] * (0.16 + 0.04 * Sine(3.0 * t)));
    }
    AddBed(out, CyclicNoise(frames, sampleRate, {.HighPassHz = 2500, .Seed = 53}), 0.08);

    // Crackles come in small clusters, as a log splits, with single snaps between.
    Scatter scatter(57);
    // Taken back from the rounded frame count, so the random times span the real loop and not the
    // nominal length.
    const double seconds = static_cast<double>(frames) / sampleRate;
    for (int cluster = 0; cluster < 8; ++cluster) {
        double at = scatter.Between(0.0, seconds);
        // Gives one to four snaps, as Next stays below 1: a draw of 0.6 makes 2.4, cut to 2, so
        // three snaps.
        const int snaps = 1 + static_cast<int>(scatter.Next() * 4.0);
        for (int snap = 0; snap < snaps; ++snap) {
            // Eight seeds are set aside per cluster and at most four are used, so no two crackles
            // share their noise; the seeds run from 100 to 159 at most.
            const NoiseShape crackle{
                .Shape = {.Attack = 0.0004, .Decay = scatter.Between(0.0015, 0.005), .Sustain = 0.0, .Release = 0.012},
                .HighPassHz = scatter.Between(1200, 2600),
                .Seed = static_cast<uint64_t>(100 + cluster * 8 + snap)};
            PlayNoise(out, crackle, Frames(at, sampleRate), 0.004, scatter.Between(2.5, 6.0));
            // The gaps add up, so a cluster that begins near the end can pass the loop's length;
            // nothing here clamps the time.
            at += scatter.Between(0.01, 0.06);
        }
    }
    // A few deeper pops: sap bursting in the wood.
    ToneShape pop;
    pop.Partials = {{1, 1.0}, {2.3, 0.4, 60}};
    pop.Shape = {.Attack = 0.001, .Decay = 0.01, .Sustain = 0.0, .Release = 0.03};
    pop.GlideRatio = 1.6;
    pop.GlideTime = 0.008;
    for (int i = 0; i < 3; ++i)
        PlayTone(out, pop, Frames(scatter.Between(0.0, seconds), sampleRate), scatter.Between(180, 320), 0.01, 1.5);
    return out;
}

SampleBuffer RainLoop(int sampleRate) {
    const size_t frames = Frames(1.2, sampleRate);
    SampleBuffer out = SampleBuffer::Loop(sampleRate, frames);
    AddBed(out, CyclicNoise(frames, sampleRate, {.HighPassHz = 2500, .Seed = 61}), 1.0);
    AddBed(out, CyclicNoise(frames, sampleRate, {.HighPassHz = 350, .LowPassHz = 1400, .Seed = 67}), 0.3);
    Scatter scatter(71);
    const double seconds = static_cast<double>(frames) / sampleRate;
    // Forty taps in 1.2 seconds is about 33 a second, each some 13 ms long, so they stay separate
    // drops over the hiss.
    for (int drop = 0; drop < 40; ++drop) {
        const NoiseShape tap{.Shape = {.Attack = 0.0004, .Decay = 0.003, .Sustain = 0.0, .Release = 0.01},
                             .HighPassHz = scatter.Between(1800, 4000),
                             .Seed = static_cast<uint64_t>(300 + drop)};
        PlayNoise(out, tap, Frames(scatter.Between(0.0, seconds), sampleRate), 0.003, scatter.Between(0.8, 2.5));
    }
    return out;
}

} // namespace soundsynth
