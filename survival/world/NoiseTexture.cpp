/*
 * Paints a square RGBA image by mixing a dark and a light colour of the surface kind according to
 * seeded noise. MakeNoiseTexture picks the palette once, then turns each pixel's place into
 * coordinates in [0, 1), samples the noise there, applies the contrast and writes the mixed
 * colour. The lattice values come from HashPoint, but the interpolation is done here because the
 * cell indices have to wrap at a period. Nothing is kept between calls, so the arguments alone
 * decide the result.
 */
#include "survival/world/NoiseTexture.h"

#include "survival/world/ValueNoise.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Tamberworks::World {
namespace {

// Noise that wraps every `period` lattice cells, so the texture tiles.
float WrappedNoise(uint32_t seed, float x, float z, int period) {
    const float fx = std::floor(x), fz = std::floor(z);
    // The second modulo is for negative cells, since % keeps the sign of v: with period 4, -1
    // gives -1, then 3, then 3. The period must not be 0.
    const auto wrap = [period](int v) { return ((v % period) + period) % period; };
    const int ix = static_cast<int>(fx), iz = static_cast<int>(fz);
    const auto lattice = [&](int i, int k) {
        // Shifting off 8 bits leaves 24, which a float holds exactly, so the result stays below 1
        // instead of rounding up to it.
        return static_cast<float>(HashPoint(seed, wrap(i), wrap(k)) >> 8) / static_cast<float>(1u << 24);
    };
    // The curve is flat at 0 and 1, so neighbouring cells meet without a visible crease.
    auto smooth = [](float t) { return t * t * (3.0f - 2.0f * t); };
    const float tx = smooth(x - fx), tz = smooth(z - fz);
    const float a = lattice(ix, iz), b = lattice(ix + 1, iz), c = lattice(ix, iz + 1),
                d = lattice(ix + 1, iz + 1);
    const float low = a + (b - a) * tx, high = c + (d - c) * tx;
    return low + (high - low) * tz;
}

float WrappedFractal(uint32_t seed, float u, float v, int basePeriod, int octaves) {
    float sum = 0.0f, weight = 1.0f, total = 0.0f;
    int period = basePeriod;
    for (int i = 0; i < octaves; ++i) {
        // The coordinates and the period double together, so each octave spans whole cells: a base
        // of 4 wraps at 4, 8 and 16. The seed offset gives each octave its own lattice.
        sum += weight * WrappedNoise(seed + static_cast<uint32_t>(i) * 31u, u * static_cast<float>(period),
                                     v * static_cast<float>(period), period);
        total += weight;
        weight *= 0.5f;
        period *= 2;
    }
    // Dividing by the weights brings the sum back to the range of one layer; octaves must be at
    // least 1, or this is 0 / 0.
    return sum / total;
}

struct Palette {
    std::array<float, 3> Dark, Light;
    int Period;    // noise cells across the texture
    float Stretch; // >1 stretches the noise along v (bark grain)
    float Contrast;
};

Palette PaletteOf(SurfaceKind kind) {
    switch (kind) {
    case SurfaceKind::Grass:
        return {{0.20f, 0.36f, 0.12f}, {0.42f, 0.62f, 0.24f}, 4, 1.0f, 1.3f};
    case SurfaceKind::Rock:
        return {{0.34f, 0.33f, 0.31f}, {0.62f, 0.60f, 0.56f}, 4, 1.0f, 1.6f};
    case SurfaceKind::Bark:
        return {{0.22f, 0.14f, 0.08f}, {0.45f, 0.31f, 0.18f}, 8, 6.0f, 1.4f};
    case SurfaceKind::Sand:
        return {{0.62f, 0.54f, 0.38f}, {0.82f, 0.74f, 0.55f}, 8, 1.0f, 0.8f};
    case SurfaceKind::Water:
        return {{0.10f, 0.28f, 0.42f}, {0.30f, 0.55f, 0.70f}, 4, 1.0f, 1.0f};
    case SurfaceKind::Foliage:
        return {{0.08f, 0.25f, 0.10f}, {0.22f, 0.45f, 0.18f}, 8, 1.0f, 1.5f};
    }
    // Reached only by a value outside the enum, which gets plain grey.
    return {{0.5f, 0.5f, 0.5f}, {0.8f, 0.8f, 0.8f}, 4, 1.0f, 1.0f};
}

uint8_t Byte(float value) {
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

} // namespace

std::vector<uint8_t> MakeNoiseTexture(SurfaceKind kind, uint32_t seed, int size) {
    const int n = std::clamp(size, 4, 1024);
    const Palette palette = PaletteOf(kind);
    std::vector<uint8_t> pixels(static_cast<size_t>(n) * static_cast<size_t>(n) * 4u);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // u stops one pixel short of 1 (63/64 at size 64), so a repeated image does not show
            // the same column twice.
            const float u = static_cast<float>(x) / static_cast<float>(n);
            const float v = static_cast<float>(y) / static_cast<float>(n);
            // Grain: bark's noise runs along v, so its cells are tall and thin.
            const int periodU = palette.Period * static_cast<int>(palette.Stretch);
            float t = palette.Stretch > 1.0f
                          ? 0.6f * WrappedFractal(seed, u, v, palette.Period, 3) +
                                0.4f * WrappedNoise(seed + 77u, u * static_cast<float>(periodU),
                                                    v * static_cast<float>(palette.Period), periodU)
                          : WrappedFractal(seed, u, v, palette.Period, 4);
            // Contrast spreads t around the middle: with rock's 1.6, 0.7 becomes 0.82 and 0.9
            // would be 1.14, so it is clamped to 1.
            t = std::clamp(0.5f + (t - 0.5f) * palette.Contrast, 0.0f, 1.0f);
            uint8_t* p =
                &pixels[(static_cast<size_t>(y) * static_cast<size_t>(n) + static_cast<size_t>(x)) * 4u];
            for (int c = 0; c < 3; ++c)
                p[c] =
                    Byte(palette.Dark[static_cast<size_t>(c)] +
                         (palette.Light[static_cast<size_t>(c)] - palette.Dark[static_cast<size_t>(c)]) * t);
            p[3] = 255;
        }
    }
    return pixels;
}

} // namespace Tamberworks::World
