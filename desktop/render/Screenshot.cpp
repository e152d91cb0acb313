/*
 * Checks that the pixel buffer matches the stated size, then has stb_image_write encode it as a
 * four-channel PNG, returning a failure status otherwise.
 */
#include "desktop/render/Screenshot.h"

#include <stb_image_write.h>

namespace desktop {

engine::Status WritePng(const std::filesystem::path& file, int width, int height,
                        const std::vector<uint8_t>& rgbaTopFirst) {
    if (width <= 0 || height <= 0) return engine::Failure("the picture has no pixels");
    // Widened before multiplying, so the byte count is not computed in int; 2 x 3 pixels need 24
    // bytes.
    if (rgbaTopFirst.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4u)
        return engine::Failure("the pixel data does not match the picture's size");
    if (!stbi_write_png(file.string().c_str(), width, height, 4, rgbaTopFirst.data(), width * 4))
        return engine::Failure("cannot write '" + file.string() + "'");
    return engine::Ok();
}

} // namespace desktop
