#pragma once
// Writing the synthesiser's output: mono 16-bit PCM in the plain 44-byte
// RIFF/WAVE layout, with nothing in it (no date, no tool version) that would
// change the bytes from one run to the next.

#include "engine/base/Status.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace soundsynth {

std::string EncodeWave(const std::vector<int16_t>& samples, int sampleRate);

// Writes a temporary file beside the target, then renames it over the target,
// so an interrupted run leaves the old file or the new one, never half of one.
// A failure says what went wrong with the file.
engine::Status WriteFileAtomically(const std::filesystem::path& path, const std::string& bytes);

} // namespace soundsynth
