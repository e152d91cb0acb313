/*
 * Adds a reverberant tail to a loop in place. A high-passed copy of the dry loop feeds four
 * parallel combs, whose average passes through two all-passes in series. Filter and delay states
 * carry over from one pass to the next, and only the last pass is mixed in, so its first frames
 * already hold the ringing of the loop's end.
 */
#include "tools/sound-synth/LoopReverb.h"

#include "tools/sound-synth/Filters.h"

#include <array>
#include <cmath>
#include <vector>

namespace soundsynth {
namespace {

// Mutually prime delays, in samples at 22.05 kHz, so the combs' echoes never
// line up into a flutter.
constexpr std::array<int, 4> CombDelays = {557, 617, 683, 751};
constexpr std::array<int, 2> AllPassDelays = {113, 43};
constexpr double AllPassGain = 0.5;
// Enough passes round the loop for the tail to have died away by the last one.
constexpr int Passes = 3;

// A ring buffer with one position for both ends: Read gives the value written length steps ago,
// and Write then overwrites it and moves on. Read must therefore come before Write in each step. A
// length below 1 becomes 1, so the modulo never divides by zero.
class DelayLine {
public:
    explicit DelayLine(int length) : buffer_(static_cast<size_t>(length < 1 ? 1 : length), 0.0) {}
    double Read() const { return buffer_[at_]; }
    void Write(double value) {
        buffer_[at_] = value;
        at_ = (at_ + 1) % buffer_.size();
    }

private:
    std::vector<double> buffer_;
    size_t at_ = 0;
};

// Converts a delay to the current rate: 557 at size 0.9 and 44100 Hz becomes 1003 samples.
int Scaled(int delay, double size, int sampleRate) {
    return static_cast<int>(std::lround(delay * size * sampleRate / 22050.0));
}

} // namespace

void AddLoopReverb(SampleBuffer& loop, const RoomShape& room) {
    if (!loop.Loops() || loop.Samples().empty()) return;
    const int rate = loop.SampleRate();
    const std::vector<double> dry = loop.Samples();
    const size_t frames = dry.size();

    std::vector<DelayLine> combs;
    std::vector<double> combLow(CombDelays.size(), 0.0);
    for (int delay : CombDelays)
        combs.emplace_back(Scaled(delay, room.Size, rate));
    std::vector<DelayLine> allPasses;
    for (int delay : AllPassDelays)
        allPasses.emplace_back(Scaled(delay, 1.0, rate));
    HighPass input(room.HighPassHz, rate);

    for (int pass = 0; pass < Passes; ++pass) {
        const bool keep = pass == Passes - 1;
        for (size_t frame = 0; frame < frames; ++frame) {
            const double in = input.Process(dry[frame]);
            double wet = 0.0;
            for (size_t c = 0; c < combs.size(); ++c) {
                const double out = combs[c].Read();
                // A one-pole low-pass inside the loop: each echo a little duller.
                combLow[c] = out * (1.0 - room.Damping) + combLow[c] * room.Damping;
                // Damping from 0 to 1 only averages, so Feedback must stay below 1 for the echoes
                // to die away.
                combs[c].Write(in + combLow[c] * room.Feedback);
                wet += out;
            }
            wet /= static_cast<double>(combs.size());
            for (DelayLine& allPass : allPasses) {
                const double delayed = allPass.Read();
                // The all-pass smears echoes in time without colouring them: a single 1 comes out
                // as -0.5 at once, then 0.75 after the delay, then ever smaller repeats.
                const double through = wet + delayed * AllPassGain;
                allPass.Write(through);
                wet = delayed - through * AllPassGain;
            }
            if (keep) loop.Add(frame, wet * room.Mix);
        }
    }
}

} // namespace soundsynth
