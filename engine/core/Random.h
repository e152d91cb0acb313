#pragma once
// The engine's one source of random numbers, seeded, with its own arithmetic
// (xoshiro128** and explicit range mapping) so the same seed gives the same
// sequence on every platform and standard library.

#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 0) { Seed(seed); }
    void Seed(uint64_t seed);
    uint64_t CurrentSeed() const { return seed_; }

    uint32_t NextUInt();
    // [min, max) for integers; max <= min gives min.
    int Between(int min, int maxExclusive);
    // [min, max] for floats.
    float Between(float min, float max);
    // [0, 1].
    float Fraction();

private:
    uint32_t state_[4];
    uint64_t seed_ = 0;
};

} // namespace engine
