/*
 * Mixes by adding into one vector, so overlapping notes sum; the loop flag decides whether late
 * frames wrap or extend it.
 */
#include "tools/sound-synth/SampleBuffer.h"

#include <cmath>

namespace soundsynth {

SampleBuffer::SampleBuffer(int sampleRate, size_t frames, bool loops)
    : sampleRate_(sampleRate), loops_(loops), samples_(frames, 0.0) {}

void SampleBuffer::Add(size_t frame, double value) {
    if (loops_) {
        // The check avoids a modulo by zero. In a loop of 100 frames, frame 130 lands on 30.
        if (!samples_.empty()) samples_[frame % samples_.size()] += value;
        return;
    }
    if (frame >= samples_.size()) samples_.resize(frame + 1, 0.0);
    samples_[frame] += value;
}

void SampleBuffer::Scale(double factor) {
    for (double& sample : samples_)
        sample *= factor;
}

double SampleBuffer::Peak() const {
    double peak = 0.0;
    for (double sample : samples_)
        peak = std::fmax(peak, std::fabs(sample));
    return peak;
}

} // namespace soundsynth
