#pragma once
// Listen-free measurements of a sound: its samples as the file holds them,
// and the figures the tests compare (peak, spectral centroid, silent gaps).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace soundtest {

std::string ReadBytes(const std::filesystem::path& file);

// The 16-bit samples of a WAVE file's data chunk, found by walking its chunks;
// none when the file is not 16-bit PCM or has no data chunk.
std::optional<std::vector<int16_t>> ReadPcm16(const std::filesystem::path& file);

int Peak(const std::vector<int16_t>& samples);

// The power-weighted mean frequency over the whole sound, in Hz: where its
// energy sits between rumble and hiss.
double SpectralCentroid(const std::vector<int16_t>& samples, int sampleRate);

// The long-term spectrum in third-octave bands from 100 Hz to 10 kHz, in dB
// relative to the sound's total power in them (no lower than -60): its shape,
// whatever its level.
std::vector<double> BandLevels(const std::vector<int16_t>& samples, int sampleRate);

// The mean difference in dB between two sounds' band levels.
double SpectralDistance(const std::vector<double>& a, const std::vector<double>& b);

// The longest run of samples all within threshold of zero, in seconds; a loop
// is read round its seam.
double LongestQuietStretch(const std::vector<int16_t>& samples, int sampleRate, int threshold, bool loops);

} // namespace soundtest
