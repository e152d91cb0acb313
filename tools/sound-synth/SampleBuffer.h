#pragma once
// A mono signal under construction, in floating point. A one-shot buffer grows
// to hold whatever is added past its end. A loop buffer has a fixed length and
// adds anything past its end at its start, as the loop plays it on the next
// pass: a note ringing over the seam carries on after it instead of being cut,
// so the loop's last sample leads into its first as any two samples do.

#include <cstddef>
#include <vector>

namespace soundsynth {

class SampleBuffer {
public:
    static SampleBuffer OneShot(int sampleRate) { return SampleBuffer(sampleRate, 0, false); }
    static SampleBuffer Loop(int sampleRate, size_t frames) { return SampleBuffer(sampleRate, frames, true); }

    void Add(size_t frame, double value);
    void Scale(double factor);
    double Peak() const;

    int SampleRate() const { return sampleRate_; }
    bool Loops() const { return loops_; }
    const std::vector<double>& Samples() const { return samples_; }

private:
    SampleBuffer(int sampleRate, size_t frames, bool loops);

    int sampleRate_;
    bool loops_;
    std::vector<double> samples_;
};

} // namespace soundsynth
