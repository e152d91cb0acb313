#pragma once
// White noise from a fixed seed (xorshift64*), so a noise burst is the same
// on every run and every platform.

#include <cstdint>

namespace soundsynth {

class Noise {
public:
    explicit Noise(uint64_t seed) : state_(seed == 0 ? 0x9E3779B97F4A7C15ull : seed) {}

    // Uniform in [-1, 1).
    double Next() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        const uint64_t bits = (state_ * 0x2545F4914F6CDD1Dull) >> 11; // 53 bits
        return static_cast<double>(bits) / static_cast<double>(1ull << 52) - 1.0;
    }

private:
    uint64_t state_;
};

} // namespace soundsynth
