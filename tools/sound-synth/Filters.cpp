/*
 * Filters a signal one sample at a time. Each object carries its past in state_, so it serves one
 * signal, fed in order.
 */
#include "tools/sound-synth/Filters.h"

#include "tools/sound-synth/SynthMath.h"

namespace soundsynth {
namespace {

constexpr double TwoPi = 6.283185307179586476925;

} // namespace

LowPass::LowPass(double cutoffHz, int sampleRate)
    : coefficient_(cutoffHz <= 0.0 ? 1.0 : 1.0 - Exp(-TwoPi * cutoffHz / sampleRate)) {}

double LowPass::Process(double input) {
    state_ += coefficient_ * (input - state_);
    return state_;
}

// The gain of (1 + pole) / 2 makes the response exactly 1 at the Nyquist frequency.
HighPass::HighPass(double cutoffHz, int sampleRate)
    : pole_(cutoffHz <= 0.0 ? 0.0 : Exp(-TwoPi * cutoffHz / sampleRate)), gain_((1.0 + pole_) / 2.0) {}

double HighPass::Process(double input) {
    if (pole_ == 0.0) return input;
    state_ = gain_ * (input - lastInput_) + pole_ * state_;
    lastInput_ = input;
    return state_;
}

} // namespace soundsynth
