// Reads a PNG and checks pixels against colour predicates, for the window
// smoke tests. Usage:
//   png_probe FILE X,Y:KIND [X,Y:KIND ...]      (origin top-left, as images are)
//   png_probe --differ A.png B.png X0,Y0,X1,Y1  (some pixel in the box differs)
// KIND is sky (blue above red and green), ground (green above red and blue),
// orange (strong red, middling green, little blue) or #rrggbb±tolerance.
// Exits 0 when every check holds, 1 otherwise, printing what it found.

#include "PngPixels.h"

#include <cstdio>
#include <cstring>

namespace {

using probe::Image;
using probe::Load;
using probe::Matches;

int Differ(const char* a, const char* b, const char* box) {
    Image first, second;
    if (!Load(a, first) || !Load(b, second)) return 1;
    int x0, y0, x1, y1;
    if (std::sscanf(box, "%d,%d,%d,%d", &x0, &y0, &x1, &y1) != 4 || first.Width != second.Width ||
        first.Height != second.Height || x1 > first.Width || y1 > first.Height) {
        std::fprintf(stderr, "png_probe: bad box '%s' or images of different sizes\n", box);
        return 1;
    }
    int differing = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            differing += std::memcmp(first.At(x, y), second.At(x, y), 3) != 0;
    std::printf("png_probe: %d pixels differ in %s\n", differing, box);
    return differing > 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::strcmp(argv[1], "--differ") == 0) return Differ(argv[2], argv[3], argv[4]);
    if (argc < 3) {
        std::fprintf(stderr, "usage: png_probe FILE X,Y:KIND ... | --differ A B X0,Y0,X1,Y1\n");
        return 2;
    }
    Image image;
    if (!Load(argv[1], image)) return 1;
    int failures = 0;
    for (int i = 2; i < argc; ++i) {
        int x = 0, y = 0, used = 0;
        if (std::sscanf(argv[i], "%d,%d:%n", &x, &y, &used) != 2 || used == 0 || x < 0 || y < 0 ||
            x >= image.Width || y >= image.Height) {
            std::fprintf(stderr, "png_probe: bad check '%s' for a %dx%d image\n", argv[i], image.Width,
                         image.Height);
            return 2;
        }
        const unsigned char* p = image.At(x, y);
        const bool ok = Matches(p, argv[i] + used);
        std::printf("png_probe: (%d,%d) = #%02x%02x%02x, want %s: %s\n", x, y, p[0], p[1], p[2],
                    argv[i] + used, ok ? "ok" : "NO");
        failures += !ok;
    }
    return failures == 0 ? 0 : 1;
}
