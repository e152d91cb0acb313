#pragma once
// One-pole filters: a gentle 6 dB per octave slope, enough to soften noise or
// take the edge off a bright tone without ringing. The high-pass has a zero at
// DC and full gain at the top of the band, so it keeps a hat's hiss even with
// its cutoff close to the Nyquist frequency.

namespace soundsynth {

class LowPass {
public:
    // A cutoff of 0 or less passes everything through.
    LowPass(double cutoffHz, int sampleRate);
    double Process(double input);

private:
    double coefficient_;
    double state_ = 0.0;
};

class HighPass {
public:
    // A cutoff of 0 or less passes everything through.
    HighPass(double cutoffHz, int sampleRate);
    double Process(double input);

private:
    double pole_;
    double gain_;
    double lastInput_ = 0.0;
    double state_ = 0.0;
};

} // namespace soundsynth
