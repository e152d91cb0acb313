// How far two screenshots of the same frame are apart: the mean absolute
// difference of their colour channels (0..255, over every pixel's red, green
// and blue), the largest one, and the share of pixels where any channel
// differs by more than 8. For checking that a faster way of drawing keeps the
// look (scripts/bench-window.sh compares the gameplay scene at High against
// the baseline build's).
//
// Usage: screenshot_difference BEFORE.png AFTER.png

#include <stb_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

struct Picture {
    int Width = 0, Height = 0;
    std::unique_ptr<unsigned char, decltype(&stbi_image_free)> Pixels{nullptr, &stbi_image_free};
};

bool Read(const char* path, Picture& picture) {
    int channels = 0;
    picture.Pixels.reset(stbi_load(path, &picture.Width, &picture.Height, &channels, 3));
    if (!picture.Pixels) std::fprintf(stderr, "%s cannot be read: %s\n", path, stbi_failure_reason());
    return picture.Pixels != nullptr;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s BEFORE.png AFTER.png\n", argv[0]);
        return 2;
    }
    Picture before, after;
    if (!Read(argv[1], before) || !Read(argv[2], after)) return 1;
    if (before.Width != after.Width || before.Height != after.Height) {
        std::fprintf(stderr, "the pictures differ in size: %dx%d and %dx%d\n", before.Width, before.Height,
                     after.Width, after.Height);
        return 1;
    }
    const size_t pixels = static_cast<size_t>(before.Width) * static_cast<size_t>(before.Height);
    unsigned long long sum = 0;
    size_t changed = 0;
    int largest = 0;
    for (size_t i = 0; i < pixels; ++i) {
        int most = 0;
        for (size_t c = 0; c < 3; ++c) {
            const int d = std::abs(int(before.Pixels.get()[3 * i + c]) - int(after.Pixels.get()[3 * i + c]));
            sum += static_cast<unsigned>(d);
            most = std::max(most, d);
        }
        largest = std::max(largest, most);
        changed += most > 8;
    }
    std::printf("mean absolute difference %.3f of 255 (largest %d); %.2f %% of pixels differ by more than 8\n",
                static_cast<double>(sum) / (3.0 * static_cast<double>(pixels)), largest,
                100.0 * static_cast<double>(changed) / static_cast<double>(pixels));
    return 0;
}
