#pragma once
// Writes pixels read from the renderer to a PNG file.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace desktop {

// RGBA8 pixels, top row first. False, with the reason, when the sizes do not
// match the pixels or the file cannot be written.
bool WritePng(const std::filesystem::path& file, int width, int height,
              const std::vector<uint8_t>& rgbaTopFirst, std::string* error);

} // namespace desktop
