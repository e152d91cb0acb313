/*
 * Draws samples into a grayscale raster and wraps it as a PNG. The raster is one string of rows,
 * each led by a filter byte. It passes through the stored zlib wrapper into the IDAT chunk, and
 * PutChunk adds the length and checksum to each chunk.
 */
#include "tools/sound-synth/WaveformImage.h"

#include <algorithm>
#include <array>

namespace soundsynth {
namespace {

constexpr unsigned char Background = 24;
constexpr unsigned char CentreLine = 90;
constexpr unsigned char Wave = 220;

void PutBig32(std::string& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((value >> shift) & 0xFF);
}

// Table-driven CRC-32 in the reflected form PNG uses. The table is built once, on the first call.
uint32_t Crc32(const std::string& bytes) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> entries{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            entries[n] = c;
        }
        return entries;
    }();
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : bytes)
        crc = table[(crc ^ byte) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

void PutChunk(std::string& out, const char* type, const std::string& data) {
    PutBig32(out, static_cast<uint32_t>(data.size()));
    // The checksum covers the type and the data but not the length, so the two are joined first.
    const std::string typed = type + data;
    out += typed;
    PutBig32(out, Crc32(typed));
}

// A zlib stream of stored (uncompressed) blocks.
std::string StoredZlib(const std::string& raw) {
    std::string out = "\x78\x01";
    constexpr size_t MaxBlock = 65535;
    size_t at = 0;
    // The body runs at least once, so empty input still yields the final block a stream must end
    // with.
    do {
        const size_t length = std::min(MaxBlock, raw.size() - at);
        // Only the last block carries the final flag: 128800 raw bytes make one block of 65535 and
        // a final one of 63265.
        const bool final = at + length == raw.size();
        out += static_cast<char>(final ? 1 : 0);
        // The length goes low byte first, followed by its complement, which lets a decoder check
        // it.
        out += static_cast<char>(length & 0xFF);
        out += static_cast<char>(length >> 8);
        out += static_cast<char>(~length & 0xFF);
        out += static_cast<char>((~length >> 8) & 0xFF);
        out.append(raw, at, length);
        at += length;
    } while (at < raw.size());
    // Adler-32 of the raw bytes, not of the blocks; unlike the block lengths, it is stored
    // big-endian.
    uint32_t a = 1, b = 0;
    for (unsigned char byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    PutBig32(out, (b << 16) | a);
    return out;
}

} // namespace

std::string WaveformPng(const std::vector<int16_t>& samples, int width, int height) {
    const size_t rowBytes = static_cast<size_t>(width) + 1; // each row opens with its filter type, 0
    std::string raw(rowBytes * static_cast<size_t>(height), static_cast<char>(Background));
    // The extra 1 skips the row's filter byte.
    auto pixel = [&](int x, int y) -> char& { return raw[static_cast<size_t>(y) * rowBytes + 1 + x]; };
    for (int y = 0; y < height; ++y)
        raw[static_cast<size_t>(y) * rowBytes] = 0;
    const int middle = height / 2;
    for (int x = 0; x < width; ++x)
        pixel(x, middle) = static_cast<char>(CentreLine);
    auto rowOf = [&](int sample) {
        // Row 0 is the top, so louder positive samples give smaller rows. At height 160, 32767
        // maps to row 1, while -32768 would reach 160 and is clamped to 159.
        return std::clamp(middle - sample * (height / 2) / 32768, 0, height - 1);
    };
    const size_t count = samples.size();
    for (int x = 0; x < width && count > 0; ++x) {
        const size_t begin = count * x / width;
        // At least one sample per column, so minmax_element never gets an empty range when the
        // image is wider than the sound. With 1000 samples over 800 columns, column 3 covers
        // samples 3 and 4.
        const size_t end = std::max(begin + 1, count * (x + 1) / width);
        const auto [low, high] = std::minmax_element(samples.begin() + begin, samples.begin() + end);
        // The highest sample has the smallest row, so the bar is drawn downwards from it.
        for (int y = rowOf(*high); y <= rowOf(*low); ++y)
            pixel(x, y) = static_cast<char>(Wave);
    }

    std::string header;
    PutBig32(header, static_cast<uint32_t>(width));
    PutBig32(header, static_cast<uint32_t>(height));
    header += std::string{8, 0, 0, 0, 0}; // 8-bit grayscale, deflate, no filter set, no interlace

    std::string png = "\x89PNG\r\n\x1a\n";
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", StoredZlib(raw));
    PutChunk(png, "IEND", {});
    return png;
}

} // namespace soundsynth
