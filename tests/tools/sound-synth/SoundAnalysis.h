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

// The share of the sound's power (from 20 Hz up) that lies above `hz`: 0 for
// a sound that stops below it.
double PowerShareAbove(const std::vector<int16_t>& samples, int sampleRate, double hz);
// The median size of samples [from, from + count), in full-scale units: the
// level of a sound's steady ground, which a few loud crackles or drops in
// the window do not move.
double MedianLevel(const std::vector<int16_t>& samples, size_t from, size_t count);
// The largest step between neighbours among the `radius` samples either side
// of a loop's seam, the seam's own step left out: what the seam is judged
// against.
int LargestStepNearSeam(const std::vector<int16_t>& samples, size_t radius);
// The longest run of samples all within threshold of zero, in seconds; a loop
// is read round its seam.
double LongestQuietStretch(const std::vector<int16_t>& samples, int sampleRate, int threshold, bool loops);

} // namespace soundtest
