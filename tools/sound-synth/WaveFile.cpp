/*
 * Turns 16-bit samples into a WAVE image held in memory, and puts a string of bytes on disk. The
 * encoder appends each number byte by byte, lowest byte first, so the result does not depend on
 * the host's byte order. The writer knows nothing of the format, which is why the PNG pictures can
 * go through it too.
 */
#include "tools/sound-synth/WaveFile.h"

#include <fstream>
#include <system_error>

namespace soundsynth {
namespace {

void Put16(std::string& out, uint32_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}
void Put32(std::string& out, uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

} // namespace

std::string EncodeWave(const std::vector<int16_t>& samples, int sampleRate) {
    constexpr uint32_t Channels = 1;
    constexpr uint32_t BytesPerSample = 2;
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * BytesPerSample);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size leaves out the tag and itself, 8 bytes of the 44-byte header. Three samples
    // make 6 data bytes, so this holds 42 and the file is 50 bytes long.
    Put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1); // integer PCM
    Put16(out, Channels);
    Put32(out, static_cast<uint32_t>(sampleRate));
    Put32(out, static_cast<uint32_t>(sampleRate) * Channels * BytesPerSample);
    Put16(out, Channels * BytesPerSample);
    Put16(out, 8 * BytesPerSample);
    out += "data";
    Put32(out, dataBytes);
    for (int16_t sample : samples)
        Put16(out, static_cast<uint16_t>(sample)); // little-endian two's complement
    return out;
}

engine::Status WriteFileAtomically(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::path temporary = path;
    temporary += ".partial";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return engine::Failure("cannot be created");
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes what is still buffered, so a full disk may only show in the stream's
        // state after this; the check must follow it and come before the rename.
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return engine::Failure("cannot be written in full");
        }
    }
    std::error_code failure;
    std::filesystem::rename(temporary, path, failure);
    if (failure) {
        std::string reason = "cannot replace the old file: " + failure.message();
        // The removal has its own error code so that the rename's failure is the one reported.
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return engine::Failure(std::move(reason));
    }
    return engine::Ok();
}

} // namespace soundsynth
