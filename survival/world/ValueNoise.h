#pragma once
// Seeded value noise on the plane: smooth pseudo-random values in [0, 1] at
// every point, the same for the same seed on every machine (integer hashing
// only), and fractal sums of it for terrain and texture detail.

#include <cstdint>

namespace Tamberworks::World {

// A well-mixed 32-bit hash of a lattice point and a seed.
uint32_t HashPoint(uint32_t seed, int32_t x, int32_t z);
// Value noise in [0, 1], smooth between lattice points one unit apart.
float ValueNoise(uint32_t seed, float x, float z);
// `octaves` layers of noise, each twice the frequency and half the weight of
// the last, normalised back to [0, 1].
float FractalNoise(uint32_t seed, float x, float z, int octaves);

} // namespace Tamberworks::World
