#pragma once
// A picture of a sound to glance at without listening: each column spans the
// lowest to the highest sample of its stretch of time, over a centre line.
// A grayscale PNG, stored uncompressed so it needs no compression library.

#include <cstdint>
#include <string>
#include <vector>

namespace soundsynth {

std::string WaveformPng(const std::vector<int16_t>& samples, int width, int height);

} // namespace soundsynth
