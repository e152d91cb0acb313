#pragma once
// Writes pixels read from the renderer to a PNG file.

#include "engine/base/Status.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace desktop {

// RGBA8 pixels, top row first. Fails when the sizes do not match the pixels
// or the file cannot be written.
engine::Status WritePng(const std::filesystem::path& file, int width, int height,
                        const std::vector<uint8_t>& rgbaTopFirst);

} // namespace desktop
