/*
 * Checks that a pixel buffer fits its stated size, then has stb_image_write encode it as a
 * four-channel PNG.
 */
#include "desktop/render/Screenshot.h"

#include <stb_image_write.h>

namespace desktop {

bool WritePng(const std::filesystem::path& file, int width, int height,
              const std::vector<uint8_t>& rgbaTopFirst, std::string* error) {
    auto fail = [error](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    if (width <= 0 || height <= 0) return fail("the picture has no pixels");
    // Widening before the multiplication keeps a large picture from overflowing int; 2 by 3 pixels
    // need exactly 24 bytes.
    if (rgbaTopFirst.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4u)
        return fail("the pixel data does not match the picture's size");
    if (!stbi_write_png(file.string().c_str(), width, height, 4, rgbaTopFirst.data(), width * 4))
        return fail("cannot write '" + file.string() + "'");
    return true;
}

} // namespace desktop
