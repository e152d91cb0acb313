/*
 * Decodes an image file into RGBA rows and judges single pixels by comparing their channels with
 * fixed or given limits. Load has to succeed before pixels are looked up, as a failed one leaves
 * the image without any.
 */
#include "PngPixels.h"

#include <stb_image.h>

#include <cstdio>
#include <cstdlib>

namespace probe {

bool Load(const char* file, Image& image) {
    int channels = 0;
    // The final 4 makes stb_image deliver four bytes a pixel whatever the file holds, which the
    // stride in Image::At depends on. The pointer carries stbi_image_free as its deleter because
    // stb allocated the memory.
    image.Pixels = {stbi_load(file, &image.Width, &image.Height, &channels, 4), stbi_image_free};
    if (!image.Pixels) std::fprintf(stderr, "probe: cannot read %s: %s\n", file, stbi_failure_reason());
    return image.Pixels != nullptr;
}

bool Matches(const unsigned char* p, const std::string& kind) {
    const int r = p[0], g = p[1], b = p[2];
    if (kind == "sky") return b > r + 20 && b > g && b > 120;
    if (kind == "ground") return g > r && g > b && g > 60;
    if (kind == "orange") return r > 180 && g > 80 && g < 180 && b < 80;
    if (kind.size() >= 7 && kind[0] == '#') {
        const long rgb = std::strtol(kind.substr(1, 6).c_str(), nullptr, 16);
        int tolerance = 8;
        if (kind.size() > 7) {
            // "±" is two bytes in UTF-8; "+-" is accepted too. Anything else is a typo, not a tolerance of 0.
            const std::string rest = kind.substr(7);
            const bool separated = rest.rfind("\xc2\xb1", 0) == 0 || rest.rfind("+-", 0) == 0;
            // Both separators are two bytes long, so one substr serves either.
            const std::string number = separated ? rest.substr(2) : "";
            char* end = nullptr;
            tolerance = static_cast<int>(std::strtol(number.c_str(), &end, 10));
            if (number.empty() || *end != '\0' || tolerance < 0) {
                std::fprintf(stderr, "probe: bad tolerance in '%s'\n", kind.c_str());
                return false;
            }
        }
        // Each channel must pass by itself: #204060 with tolerance 8 accepts red from 24 to 40,
        // however close green and blue are.
        return std::abs(r - static_cast<int>(rgb >> 16 & 255)) <= tolerance &&
               std::abs(g - static_cast<int>(rgb >> 8 & 255)) <= tolerance &&
               std::abs(b - static_cast<int>(rgb & 255)) <= tolerance;
    }
    std::fprintf(stderr, "probe: unknown colour kind '%s'\n", kind.c_str());
    return false;
}

} // namespace probe
