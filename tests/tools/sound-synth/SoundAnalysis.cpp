/*
 * Turns the bytes of a WAVE file into 16-bit samples and measures them, so that sounds can be
 * compared by number instead of by ear. The reader walks the file's chunks with the two
 * little-endian helpers. The frequency figures all start from one summed power spectrum, made with
 * the transform, and differ only in how they add up its bins. The level and seam figures work on
 * the samples directly. The functions share no state, so they can be called in any order.
 */
#include "SoundAnalysis.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <fstream>
#include <iterator>
#include <numbers>

namespace soundtest {
namespace {

uint32_t U32(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    // Lowest byte first in the file, so the loop starts from the highest: 10 00 00 00 in hex reads
    // as 16. The unsigned cast keeps a byte of 0x80 or more from being sign-extended over the
    // others.
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}
uint16_t U16(const std::string& bytes, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                 (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

// In-place radix-2 transform; the size is a power of two.
void Fft(std::vector<std::complex<double>>& values) {
    const size_t n = values.size();
    // Reorders the values by their bit-reversed index, which the in-place passes below need as
    // input. The variable j counts upwards with its bits mirrored: for n = 8, i = 1, 2, 3 gives j
    // = 4, 2, 6.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        // Swapping only when i < j moves each pair once; a second swap would undo the first.
        if (i < j) std::swap(values[i], values[j]);
    }
    // Each pass joins neighbouring transforms of half the length into one of full length, until a
    // single one spans all n values.
    for (size_t length = 2; length <= n; length <<= 1) {
        const double angle = -2.0 * std::numbers::pi / static_cast<double>(length);
        const std::complex<double> turn(std::cos(angle), std::sin(angle));
        for (size_t start = 0; start < n; start += length) {
            std::complex<double> w(1.0);
            for (size_t k = 0; k < length / 2; ++k) {
                const auto even = values[start + k];
                const auto odd = values[start + k + length / 2] * w;
                values[start + k] = even + odd;
                values[start + k + length / 2] = even - odd;
                w *= turn;
            }
        }
    }
}

} // namespace

std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened gives an empty string, which ReadPcm16 then turns down as too
    // short.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::optional<std::vector<int16_t>> ReadPcm16(const std::filesystem::path& file) {
    const std::string bytes = ReadBytes(file);
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return std::nullopt;
    bool pcm16 = false;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const size_t size = U32(bytes, at + 4);
        const size_t body = at + 8;
        // A chunk that claims more bytes than the file holds ends the read, so the sample loop
        // below stays inside the string.
        if (body + size > bytes.size()) return std::nullopt;
        // Format tag 1 is plain PCM, and the bits per sample sit 14 bytes into the chunk. This
        // must be seen before the data chunk, or the data is refused.
        if (id == "fmt " && size >= 16) pcm16 = U16(bytes, body) == 1 && U16(bytes, body + 14) == 16;
        if (id == "data") {
            if (!pcm16) return std::nullopt;
            std::vector<int16_t> samples(size / 2);
            for (size_t i = 0; i < samples.size(); ++i)
                samples[i] = static_cast<int16_t>(U16(bytes, body + 2 * i));
            return samples;
        }
        // Chunks are padded to an even length: a 5-byte body starting at 20 puts the next chunk at
        // 26.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

int Peak(const std::vector<int16_t>& samples) {
    int peak = 0;
    for (int16_t sample : samples)
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    return peak;
}

namespace {

// Must stay a power of two for Fft. At 22050 Hz it puts the bins about 10.8 Hz apart.
constexpr size_t Frame = 2048;

// Power per frequency bin (bin k is k * rate / Frame Hz), summed over the sound.
std::vector<double> PowerSpectrum(const std::vector<int16_t>& samples) {
    // Real samples give a mirrored spectrum, so the bins from 0 to half the rate hold all of it.
    std::vector<double> power(Frame / 2 + 1, 0.0);
    std::vector<std::complex<double>> values(Frame);
    // Half-overlapping Hann-windowed frames; a sound shorter than one frame is padded with silence.
    for (size_t start = 0; start == 0 || start + Frame <= samples.size(); start += Frame / 2) {
        for (size_t i = 0; i < Frame; ++i) {
            // Dividing by Frame rather than Frame - 1 makes two windows half a frame apart add up
            // to exactly 1.
            const double window =
                0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) / Frame);
            const double sample = start + i < samples.size() ? samples[start + i] : 0.0;
            values[i] = window * sample;
        }
        Fft(values);
        for (size_t bin = 0; bin < power.size(); ++bin)
            power[bin] += std::norm(values[bin]);
    }
    return power;
}

} // namespace

double SpectralCentroid(const std::vector<int16_t>& samples, int sampleRate) {
    const std::vector<double> power = PowerSpectrum(samples);
    double weighted = 0.0, total = 0.0;
    for (size_t bin = 0; bin < power.size(); ++bin) {
        weighted += power[bin] * static_cast<double>(bin) * sampleRate / Frame;
        total += power[bin];
    }
    return total > 0.0 ? weighted / total : 0.0;
}

std::vector<double> BandLevels(const std::vector<int16_t>& samples, int sampleRate) {
    const std::vector<double> power = PowerSpectrum(samples);
    std::vector<double> bands;
    // The edges do not depend on the sample rate, so any two sounds get the same 20 bands and can
    // be compared index by index. The last band starts near 8063 Hz.
    for (double low = 100.0; low < 10000.0; low *= std::cbrt(2.0)) {
        const double high = low * std::cbrt(2.0);
        double sum = 0.0;
        for (size_t bin = 0; bin < power.size(); ++bin) {
            const double hz = static_cast<double>(bin) * sampleRate / Frame;
            // The upper edge is left out, so a bin on a boundary counts in one band only.
            if (hz >= low && hz < high) sum += power[bin];
        }
        bands.push_back(sum);
    }
    double total = 0.0;
    for (double band : bands)
        total += band;
    // Bands more than 60 dB down all count as silent, so empty bands do not swamp the comparison.
    for (double& band : bands)
        band = std::max(-60.0, 10.0 * std::log10(band / total));
    return bands;
}

double SpectralDistance(const std::vector<double>& a, const std::vector<double>& b) {
    double sum = 0.0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        sum += std::fabs(a[i] - b[i]);
    return a.empty() ? 0.0 : sum / static_cast<double>(a.size());
}

double PowerShareAbove(const std::vector<int16_t>& samples, int sampleRate, double hz) {
    const std::vector<double> power = PowerSpectrum(samples);
    double above = 0.0, total = 0.0;
    for (size_t bin = 0; bin < power.size(); ++bin) {
        const double at = static_cast<double>(bin) * sampleRate / Frame;
        // Leaves out any constant offset and inaudible rumble: at 22050 Hz, bins 0 and 1.
        if (at < 20.0) continue;
        total += power[bin];
        if (at > hz) above += power[bin];
    }
    return total > 0.0 ? above / total : 0.0;
}

double MedianLevel(const std::vector<int16_t>& samples, size_t from, size_t count) {
    std::vector<int> sizes;
    for (size_t i = from; i < from + count && i < samples.size(); ++i)
        sizes.push_back(std::abs(static_cast<int>(samples[i])));
    if (sizes.empty()) return 0.0;
    // Only the middle element needs its sorted place. An even count takes the upper of the two
    // middle ones: 1, 2, 3, 4 gives 3.
    std::nth_element(sizes.begin(), sizes.begin() + static_cast<std::ptrdiff_t>(sizes.size() / 2), sizes.end());
    return sizes[sizes.size() / 2] / 32767.0;
}

int LargestStepNearSeam(const std::vector<int16_t>& samples, size_t radius) {
    const size_t n = samples.size();
    int largest = 0;
    // Stopping below n / 2 keeps both indexes in range and the two sides from overlapping in a
    // short sound.
    for (size_t k = 1; k <= radius && k < n / 2; ++k) {
        // The step into sample k after the seam, and the step into the one k before it.
        largest = std::max(largest, std::abs(samples[k] - samples[k - 1]));
        largest = std::max(largest, std::abs(samples[n - k] - samples[n - k - 1]));
    }
    return largest;
}

double LongestQuietStretch(const std::vector<int16_t>& samples, int sampleRate, int threshold, bool loops) {
    const size_t count = samples.size();
    const size_t passes = loops ? 2 : 1; // twice round, so a gap across the seam is counted whole
    size_t longest = 0, run = 0;
    for (size_t i = 0; i < count * passes; ++i) {
        run = std::abs(static_cast<int>(samples[i % count])) <= threshold ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    // A loop that is quiet throughout runs for twice its length over the two passes, so the run is
    // capped at one.
    return static_cast<double>(std::min(longest, count)) / sampleRate;
}

} // namespace soundtest
