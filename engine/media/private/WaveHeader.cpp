/*
 * Walks the chunks of a RIFF/WAVE stream from its start until the 'data' chunk, and returns the
 * format with the length of the sample data. The walk keeps position as an offset from the start
 * of the file and compares each chunk's claimed size with the bytes left before relying on it. A
 * 'fmt ' chunk has to come before 'data', because the data length is rounded by the frame size it
 * gives. Numbers are put together byte by byte, so the host's byte order does not matter.
 */
#include "engine/media/private/WaveHeader.h"

#include <array>

namespace engine {
namespace {

constexpr uint16_t FormatPcm = 1;
constexpr uint16_t FormatFloat = 3;
constexpr uint16_t FormatExtensible = 0xFFFE;

// The low byte comes first: 0x44 0xAC reads as 0xAC44, which is 44100.
uint16_t U16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
// Each byte is widened to unsigned before its shift, since a promoted int shifted by 24 could run
// into the sign bit.
uint32_t U32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

bool ReadBytes(std::istream& in, unsigned char* out, size_t count) {
    in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(count));
    // A short read counts as a failure even if some bytes arrived; it also leaves the stream in a
    // failed state, so callers give up.
    return static_cast<size_t>(in.gcount()) == count;
}

// Chunk ids come from the file: keep a damaged one from putting control bytes into the log.
std::string Printable(std::string_view id) {
    std::string text(id);
    for (char& c : text) {
        // Where char is signed, bytes above 0x7F are negative and the first test catches them;
        // where it is unsigned, the second does.
        if (c < 0x20 || c > 0x7E) c = '?';
    }
    return text;
}

Result<WaveFormat> Fail(std::string reason) {
    return Failure(std::move(reason));
}

} // namespace

Result<WaveFormat> ReadWaveFormat(std::istream& in) {
    in.seekg(0, std::ios::end);
    const std::streamoff endPos = in.tellg();
    in.seekg(0, std::ios::beg);
    if (!in || endPos < 0) return Fail("the file cannot be read");
    const uint64_t fileSize = static_cast<uint64_t>(endPos);

    std::array<unsigned char, 12> riff{};
    if (!ReadBytes(in, riff.data(), riff.size())) return Fail("shorter than a RIFF header");
    if (std::string_view(reinterpret_cast<const char*>(riff.data()), 4) != "RIFF")
        return Fail("not a RIFF file");
    if (std::string_view(reinterpret_cast<const char*>(riff.data() + 8), 4) != "WAVE")
        return Fail("a RIFF file that is not WAVE");

    WaveFormat format;
    bool haveFormat = false;
    uint64_t position = riff.size();
    while (true) {
        std::array<unsigned char, 8> chunk{};
        // The ordinary end of the file lands here too, so the message names the chunk that was
        // still awaited.
        if (!ReadBytes(in, chunk.data(), chunk.size())) {
            return Fail(haveFormat ? "no 'data' chunk" : "no 'fmt ' chunk");
        }
        position += chunk.size();
        const std::string_view id(reinterpret_cast<const char*>(chunk.data()), 4);
        const uint64_t size = U32(chunk.data() + 4);
        // Cannot wrap below zero: the 8 header bytes were just read, so position is at most
        // fileSize.
        const uint64_t available = fileSize - position;

        if (id == "fmt ") {
            if (size < 16) return Fail("'fmt ' chunk shorter than 16 bytes");
            if (size > available) return Fail("'fmt ' chunk cut short");
            std::array<unsigned char, 40> fmt{};
            // A chunk of 18 bytes fills 18 and leaves the rest zero; of a longer one only the
            // first 40 are read.
            const size_t wanted = size < fmt.size() ? static_cast<size_t>(size) : fmt.size();
            if (!ReadBytes(in, fmt.data(), wanted)) return Fail("'fmt ' chunk cut short");
            uint16_t tag = U16(fmt.data());
            format.Channels = U16(fmt.data() + 2);
            const uint32_t rate = U32(fmt.data() + 4);
            const uint16_t blockAlign = U16(fmt.data() + 12);
            format.BitsPerSample = U16(fmt.data() + 14);
            if (tag == FormatExtensible) {
                // The real format is the first two bytes of the sub-format GUID at offset 24.
                if (size < 40) return Fail("extensible 'fmt ' chunk shorter than 40 bytes");
                tag = U16(fmt.data() + 24);
            }
            if (tag != FormatPcm && tag != FormatFloat)
                return Fail("sample format " + std::to_string(tag) + " is not PCM or float");
            format.IsFloat = tag == FormatFloat;
            if (format.Channels == 0) return Fail("zero channels");
            if (rate == 0 || rate > 768000) return Fail("sample rate " + std::to_string(rate));
            format.SampleRate = static_cast<int>(rate);
            const int bits = format.BitsPerSample;
            const bool bitsOk = format.IsFloat ? (bits == 32 || bits == 64)
                                               : (bits == 8 || bits == 16 || bits == 24 || bits == 32);
            if (!bitsOk) return Fail(std::to_string(bits) + " bits per sample");
            // Stereo at 16 bits must give 2 * 2 = 4. The channel and bit checks above also make
            // the frame size non-zero, which the remainder taken for 'data' relies on.
            if (blockAlign != format.FrameBytes())
                return Fail("block size " + std::to_string(blockAlign) + " does not match " +
                            std::to_string(format.Channels) + " channels of " + std::to_string(bits) +
                            " bits");
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) return Fail("'data' chunk before the 'fmt ' chunk");
            uint64_t bytes = size;
            if (bytes > available) {
                bytes = available;
                format.DataTruncated = true;
            }
            // Drops a partial last frame: 1003 bytes in frames of 4 become 1000.
            format.DataBytes = bytes - bytes % format.FrameBytes();
            return format;
        }
        // Chunks are padded to an even size.
        const uint64_t skip = size + (size & 1u);
        // The sum is held in 64 bits, so a claimed size of 0xFFFFFFFF plus its padding byte does
        // not wrap to a small skip.
        if (skip > available) return Fail("chunk '" + Printable(id) + "' runs past the end");
        position += skip;
        // Seeks from the start of the file because a 'fmt ' chunk has been partly or wholly read
        // by now; a relative skip would overshoot.
        in.seekg(static_cast<std::streamoff>(position), std::ios::beg);
        if (!in) return Fail("the file cannot be read");
    }
}

} // namespace engine
