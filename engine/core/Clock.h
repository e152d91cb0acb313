#pragma once
// Where frame deltas come from: the wall clock in the window, a simulated
// clock with a fixed real delta per frame in tests and headless runs.

#include <chrono>

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    // Real seconds since the previous call (the first call: since construction).
    virtual double NextFrameDelta() = 0;
};

class SimulatedClock final : public Clock {
public:
    explicit SimulatedClock(double frameDelta = 1.0 / 60.0) : delta_(frameDelta) {}
    double NextFrameDelta() override { return delta_; }
    double FrameDelta() const { return delta_; }
    void SetFrameDelta(double delta) { delta_ = delta; }

private:
    double delta_;
};

class RealClock final : public Clock {
public:
    RealClock();
    double NextFrameDelta() override;

private:
    std::chrono::steady_clock::time_point last_;
};

} // namespace engine
