/*
 * Hashes integer lattice points into repeatable values, blends the four corners around a point
 * into smooth noise, and layers that noise into fractal detail.
 */
#include "survival/world/ValueNoise.h"

#include <cmath>

namespace Tamberworks::World {

uint32_t HashPoint(uint32_t seed, int32_t x, int32_t z) {
    // Unsigned arithmetic wraps by definition, so overflow here and the casts of negative
    // coordinates are well defined.
    uint32_t h = seed * 0x9E3779B1u;
    h ^= static_cast<uint32_t>(x) * 0x85EBCA77u;
    h = (h << 13) | (h >> 19);
    h ^= static_cast<uint32_t>(z) * 0xC2B2AE3Du;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

namespace {

float Lattice(uint32_t seed, int32_t x, int32_t z) {
    // Keeps 24 bits, as many as a float holds exactly, so the value stays below 1.
    return static_cast<float>(HashPoint(seed, x, z) >> 8) / static_cast<float>(1u << 24);
}

float Smooth(float t) {
    return t * t * (3.0f - 2.0f * t);
}

} // namespace

float ValueNoise(uint32_t seed, float x, float z) {
    const float fx = std::floor(x), fz = std::floor(z);
    const auto ix = static_cast<int32_t>(fx), iz = static_cast<int32_t>(fz);
    const float tx = Smooth(x - fx), tz = Smooth(z - fz);
    const float a = Lattice(seed, ix, iz), b = Lattice(seed, ix + 1, iz);
    const float c = Lattice(seed, ix, iz + 1), d = Lattice(seed, ix + 1, iz + 1);
    const float low = a + (b - a) * tx, high = c + (d - c) * tx;
    return low + (high - low) * tz;
}

float FractalNoise(uint32_t seed, float x, float z, int octaves) {
    float sum = 0.0f, weight = 1.0f, total = 0.0f, frequency = 1.0f;
    for (int i = 0; i < octaves; ++i) {
        // Each layer has its own seed; otherwise all of them would read the same lattice point at
        // the origin.
        sum += weight * ValueNoise(seed + static_cast<uint32_t>(i) * 101u, x * frequency, z * frequency);
        total += weight;
        weight *= 0.5f;
        frequency *= 2.0f;
    }
    // No octaves gives 0 instead of a division by zero.
    return total > 0.0f ? sum / total : 0.0f;
}

} // namespace Tamberworks::World
