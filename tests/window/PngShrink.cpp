// Writes a smaller copy of a PNG, for the screenshots kept in the docs:
//   png_shrink IN.png OUT.png WIDTH     (the height follows the picture's shape)

#include "PngPixels.h"

#include <stb_image_resize.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: png_shrink IN.png OUT.png WIDTH\n");
        return 2;
    }
    probe::Image image;
    if (!probe::Load(argv[1], image)) return 1;
    const int width = std::atoi(argv[3]);
    if (width <= 0 || width > image.Width) {
        std::fprintf(stderr, "png_shrink: width %s is not between 1 and %d\n", argv[3], image.Width);
        return 2;
    }
    const int height = std::max(1, image.Height * width / image.Width);
    std::vector<unsigned char> rgb(static_cast<size_t>(width) * height * 4);
    if (!stbir_resize_uint8_srgb(image.Pixels.get(), image.Width, image.Height, 0, rgb.data(), width, height,
                                 0, 4, 3, 0)) {
        std::fprintf(stderr, "png_shrink: cannot resize %s\n", argv[1]);
        return 1;
    }
    // Screenshots are opaque: three channels keep the file small.
    for (size_t i = 0, o = 0; i < rgb.size(); i += 4, o += 3) {
        rgb[o] = rgb[i];
        rgb[o + 1] = rgb[i + 1];
        rgb[o + 2] = rgb[i + 2];
    }
    if (!stbi_write_png(argv[2], width, height, 3, rgb.data(), width * 3)) {
        std::fprintf(stderr, "png_shrink: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
