/*
 * Measures real frame time on the steady clock, which doesn't jump when the system time is
 * changed.
 */
#include "engine/core/Clock.h"

namespace engine {

RealClock::RealClock() : last_(std::chrono::steady_clock::now()) {}

double RealClock::NextFrameDelta() {
    const auto now = std::chrono::steady_clock::now();
    const std::chrono::duration<double> delta = now - last_;
    last_ = now;
    return delta.count();
}

} // namespace engine
