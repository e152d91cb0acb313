/*
 * Draws the demo's icon and stills pixel by pixel and encodes them as PNG in memory. Each picture
 * is painted back to front: a later test that matches replaces the colour chosen so far, so the
 * order of the tests decides what covers what. Colours come from the DemoLook blended through Mix,
 * and the finished pixel buffer goes to Png. No state is kept between calls.
 */
#include "tools/project-server/DemoPictures.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace project_server {
namespace {

// Clamping t keeps the result between a and b, so it fits a byte. The difference is computed as
// int and may be negative: from 200 to 100 at 0.25 gives 175.
uint8_t Mix(uint8_t a, uint8_t b, double t) {
    return static_cast<uint8_t>(std::lround(a + (b - a) * std::clamp(t, 0.0, 1.0)));
}
Rgb Mix(Rgb a, Rgb b, double t) {
    return {Mix(a.R, b.R, t), Mix(a.G, b.G, t), Mix(a.B, b.B, t)};
}
Rgb Darker(Rgb c, double by) {
    return Mix(c, Rgb{0, 0, 0}, by);
}

// Inside the emblem at (x, y) in a box of side `size` centred on the origin.
bool InEmblem(int emblem, double x, double y, double size) {
    // For the icon's size of 70, half is 35. The peak has its tip at y = -35, reaches 17.5 to each
    // side at y = 0 and 35 at its base.
    const double half = size / 2;
    switch (emblem) {
    case 0:
        return y <= half && y >= -half && std::abs(x) <= (y + half) / 2; // a peak (y grows downwards)
    case 1:
        return std::abs(x) + std::abs(y) <= half;
    // Any other emblem number draws the ring. At size 70 it lies between radius 19.25 and 35.
    default: {
        const double r = std::hypot(x, y);
        return r <= half && r >= half * 0.55;
    }
    }
}

std::string Png(int width, int height, int channels, const std::vector<uint8_t>& pixels) {
    std::string bytes;
    // stb_image_write hands over the encoded data through this callback, which appends so that
    // several calls add up to one file.
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &bytes, width, height, channels, pixels.data(), width * channels))
        throw std::runtime_error("cannot encode a demo picture");
    return bytes;
}

} // namespace

std::string DemoIconPng(const DemoLook& look) {
    constexpr int kSize = 128;
    constexpr double kCorner = 24;
    std::vector<uint8_t> pixels(kSize * kSize * 4);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Distance outside the rounded square, for a soft edge.
            const double dx = std::max({kCorner - x, x - (kSize - 1 - kCorner), 0.0});
            const double dy = std::max({kCorner - y, y - (kSize - 1 - kCorner), 0.0});
            // Negative inside the rounded square, positive beyond it. The corner pixel (0, 0) has
            // dx = dy = 24, so it lies about 9.9 outside and becomes fully transparent.
            const double outside = std::hypot(dx, dy) - kCorner;
            Rgb colour = Mix(look.Sky, look.Horizon, y / double(kSize));
            // Centred at (64, 68), four pixels below the middle.
            if (InEmblem(look.Emblem, x - kSize / 2.0, y - kSize / 2.0 - 4, 70)) colour = look.Accent;
            uint8_t* p = &pixels[(y * kSize + x) * 4];
            p[0] = colour.R;
            p[1] = colour.G;
            p[2] = colour.B;
            // Alpha falls from 255 to 0 as the distance goes from -0.5 to 0.5, a blend one pixel
            // wide.
            p[3] = static_cast<uint8_t>(std::lround(255 * std::clamp(0.5 - outside, 0.0, 1.0)));
        }
    }
    return Png(kSize, kSize, 4, pixels);
}

std::string DemoStillPng(const DemoLook& look, bool dusk) {
    constexpr int kWidth = 640, kHeight = 360;
    const Rgb sky = dusk ? Mix(look.Sky, Rgb{40, 20, 60}, 0.6) : look.Sky;
    const Rgb horizon = dusk ? Mix(look.Horizon, Rgb{250, 140, 60}, 0.6) : look.Horizon;
    const double sunX = dusk ? 470 : 160, sunY = dusk ? 200 : 90;
    std::vector<uint8_t> pixels(kWidth * kHeight * 3);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // The blend reaches the full horizon colour at row 250; Mix clamps the rows below.
            Rgb colour = Mix(sky, horizon, y / 250.0);
            if (std::hypot(x - sunX, y - sunY) < 34)
                colour = Mix(look.Accent, Rgb{255, 255, 255}, dusk ? 0.1 : 0.5);
            // The two sine sums are the ridge lines of the hills. The far one stays between rows
            // 137 and 243, the near one between 208 and 282.
            const double far = 190 + 35 * std::sin(x / 57.0) + 18 * std::sin(x / 23.0 + 1.3);
            const double near = 245 + 28 * std::sin(x / 91.0 + 2.0) + 9 * std::sin(x / 13.0);
            // Rows grow downwards, so y > far means below the ridge. The near hill must be tested
            // after the far one, and the emblem after both, to end up in front.
            if (y > far) colour = Darker(Mix(horizon, look.Ground, 0.6), dusk ? 0.55 : 0.3);
            if (y > near) colour = Darker(look.Ground, dusk ? 0.5 : 0.0);
            if (InEmblem(look.Emblem, x - 560.0, y - 300.0, 60)) colour = look.Accent;
            uint8_t* p = &pixels[(y * kWidth + x) * 3];
            p[0] = colour.R;
            p[1] = colour.G;
            p[2] = colour.B;
        }
    }
    return Png(kWidth, kHeight, 3, pixels);
}

} // namespace project_server
