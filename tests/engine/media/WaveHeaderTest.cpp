// WAVE headers: the formats a clip may have, and damaged or unsupported files
// refused with a reason instead of a crash or a wrong length.

#include "support/TestEngine.h"

#include "engine/core/World.h"
#include "engine/media/AudioClip.h"
#include "engine/media/private/WaveHeader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Low byte first, as RIFF stores its numbers: 0x1234 becomes 34 12. The braces build the string
// from two characters, so a zero byte is kept and does not end it.
std::string U16(uint16_t v) {
    return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}
// The low half goes first, so 1000 becomes E8 03 00 00.
std::string U32(uint32_t v) {
    return U16(static_cast<uint16_t>(v & 0xFFFF)) + U16(static_cast<uint16_t>(v >> 16));
}
// The size states the body alone. An odd body is followed by a zero byte the size does not count:
// "abc" gives a size of 3 and 12 bytes in all.
std::string Chunk(const std::string& id, const std::string& body) {
    std::string text = id + U32(static_cast<uint32_t>(body.size())) + body;
    if (body.size() % 2) text += '\0';
    return text;
}
// The 16 bytes of a plain format chunk. The values are written as given, without checking that
// they agree, so that a case can contradict itself. Mind the order: the arguments end with bits
// and then block size, while the file has the block size first.
std::string Fmt(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, uint16_t blockAlign) {
    return U16(tag) + U16(channels) + U32(rate) + U32(rate * blockAlign) + U16(blockAlign) + U16(bits);
}
// Format tag 1 with a block size that fits: two channels of 16 bits make 2 * 16 / 8 = 4 bytes a
// frame.
std::string Pcm(uint16_t channels, uint32_t rate, uint16_t bits) {
    return Fmt(1, channels, rate, bits, static_cast<uint16_t>(channels * bits / 8));
}
// Comes to 40 bytes, the least an extensible chunk may have: 16 of the plain format, 2 + 2 + 4 for
// the extension's fields, then 2 + 14 for the GUID.
std::string Extensible(uint16_t subFormat, uint16_t channels, uint32_t rate, uint16_t bits) {
    // cbSize 22, valid bits, channel mask, then the sub-format GUID (its first two bytes matter).
    return Fmt(0xFFFE, channels, rate, bits, static_cast<uint16_t>(channels * bits / 8)) + U16(22) +
           U16(bits) + U32(0) + U16(subFormat) + std::string(14, '\x01');
}
// The RIFF size leaves out its own eight bytes but counts the word WAVE, so Riff("") states 4 and
// is 12 bytes long.
std::string Riff(const std::string& chunks) {
    return "RIFF" + U32(static_cast<uint32_t>(4 + chunks.size())) + "WAVE" + chunks;
}

// Reads from memory through a stream, so each case is just a string of bytes.
engine::Result<engine::WaveFormat> Parse(const std::string& bytes) {
    std::istringstream in(bytes);
    return engine::ReadWaveFormat(in);
}

struct BadCase {
    const char* Name;
    std::string Bytes;
    const char* Reason;
};

TEST(WaveHeaderTest, DamagedOrUnsupportedHeadersAreRefusedWithAReason) {
    // A valid data chunk for the cases whose format is at fault, so a missing one cannot be the
    // reason for the refusal.
    const std::string data = Chunk("data", std::string(8, '\0'));
    const std::vector<BadCase> cases = {
        {"empty file", "", "shorter than a RIFF header"},
        {"cut inside the RIFF header", std::string("RIFF\x10\0\0\0WA", 10), "shorter than a RIFF header"},
        {"not RIFF", "RIFX" + U32(4) + "WAVE", "not a RIFF file"},
        {"RIFF but not WAVE", "RIFF" + U32(4) + "AVI ", "not WAVE"},
        {"nothing after the header", Riff(""), "no 'fmt ' chunk"},
        {"only a data chunk", Riff(data), "'data' chunk before the 'fmt ' chunk"},
        {"format chunk too short", Riff(Chunk("fmt ", std::string(10, '\x01')) + data), "shorter than 16"},
        {"format chunk cut by the end of file", Riff("fmt " + U32(16) + Pcm(1, 8000, 8).substr(0, 6)),
         "'fmt ' chunk cut short"},
        {"compressed (ADPCM)", Riff(Chunk("fmt ", Fmt(2, 1, 8000, 4, 256)) + data), "not PCM or float"},
        {"extensible wrapping mu-law", Riff(Chunk("fmt ", Extensible(7, 1, 8000, 8)) + data),
         "not PCM or float"},
        {"extensible chunk without its extension", Riff(Chunk("fmt ", Fmt(0xFFFE, 1, 8000, 16, 2)) + data),
         "shorter than 40"},
        {"zero channels", Riff(Chunk("fmt ", Fmt(1, 0, 8000, 16, 0)) + data), "zero channels"},
        {"zero sample rate", Riff(Chunk("fmt ", Pcm(1, 0, 16)) + data), "sample rate 0"},
        {"12-bit samples", Riff(Chunk("fmt ", Fmt(1, 1, 8000, 12, 2)) + data), "12 bits per sample"},
        {"16-bit float", Riff(Chunk("fmt ", Fmt(3, 1, 8000, 16, 2)) + data), "16 bits per sample"},
        {"block size disagrees", Riff(Chunk("fmt ", Fmt(1, 2, 8000, 16, 2)) + data), "block size 2"},
        {"no data chunk", Riff(Chunk("fmt ", Pcm(1, 8000, 16))), "no 'data' chunk"},
        {"a chunk that runs past the end", Riff(Chunk("fmt ", Pcm(1, 8000, 16)) + "LIST" + U32(5000) + "abc"),
         "runs past the end"},
        {"garbage chunk id", Riff(Chunk("fmt ", Pcm(1, 8000, 16)) + std::string("\x01\x02zz") + U32(99)),
         "'??zz' runs past the end"},
    };
    for (const BadCase& c : cases) {
        const auto format = Parse(c.Bytes);
        // Must hold before the reason is read. It ends the test at the first header wrongly
        // accepted, while a wrong reason below lets the other cases run.
        ASSERT_FALSE(format) << c.Name;
        EXPECT_NE(format.Reason().find(c.Reason), std::string::npos)
            << c.Name << ": got '" << format.Reason() << "'";
    }
}

TEST(WaveHeaderTest, ReadsTheFormatAndLengthOfEverySupportedLayout) {
    struct GoodCase {
        const char* Name;
        std::string Bytes;
        int Channels, Rate, Bits;
        bool IsFloat;
        // Whole frames, which is the data's bytes over the block size.
        uint64_t Frames;
    };
    // An odd-sized chunk before the format checks the pad byte is skipped.
    const std::string list = Chunk("LIST", "abc");
    // The 24-bit case has 300 bytes at 3 a frame, so 100 frames; the float case 800 at 8, also
    // 100; the extensible one 64 at 4, so 16. The cut file claims 1000 bytes and has 10: at 4 a
    // frame that is two whole frames, with the two bytes left over dropped.
    const std::vector<GoodCase> cases = {
        {"8-bit mono", Riff(Chunk("fmt ", Pcm(1, 8000, 8)) + Chunk("data", std::string(4000, '\x80'))), 1,
         8000, 8, false, 4000},
        {"16-bit stereo after an odd chunk",
         Riff(list + Chunk("fmt ", Pcm(2, 44100, 16)) + Chunk("data", std::string(44100 * 4, '\0'))), 2,
         44100, 16, false, 44100},
        {"24-bit, format chunk with an 18-byte tail",
         Riff(Chunk("fmt ", Pcm(1, 48000, 24) + U16(0)) + Chunk("data", std::string(300, '\0'))), 1, 48000,
         24, false, 100},
        {"32-bit float", Riff(Chunk("fmt ", Fmt(3, 2, 22050, 32, 8)) + Chunk("data", std::string(800, '\0'))),
         2, 22050, 32, true, 100},
        {"extensible PCM",
         Riff(Chunk("fmt ", Extensible(1, 2, 16000, 16)) + Chunk("data", std::string(64, '\0'))), 2, 16000,
         16, false, 16},
        {"data cut short: whole frames that are there",
         Riff(Chunk("fmt ", Pcm(2, 8000, 16)) + "data" + U32(1000) + std::string(10, '\0')), 2, 8000, 16,
         false, 2},
    };
    for (const GoodCase& c : cases) {
        auto format = Parse(c.Bytes);
        ASSERT_TRUE(format) << c.Name << ": " << format.Reason();
        EXPECT_EQ(format->Channels, c.Channels) << c.Name;
        EXPECT_EQ(format->SampleRate, c.Rate) << c.Name;
        EXPECT_EQ(format->BitsPerSample, c.Bits) << c.Name;
        EXPECT_EQ(format->IsFloat, c.IsFloat) << c.Name;
        EXPECT_EQ(format->Frames(), c.Frames) << c.Name;
        // The length follows from the frames that are there, not from the size the header claims:
        // the cut file lasts 2 / 8000 s.
        EXPECT_DOUBLE_EQ(format->Seconds(), static_cast<double>(c.Frames) / c.Rate) << c.Name;
    }
}

class AudioClipTest : public test::EngineTest {};

TEST_F(AudioClipTest, LoadsByResourcePathAndRefusesABrokenFileWithAWarning) {
    auto tone = World().Assets().Load<engine::AudioClip>("Audio/Tone");
    ASSERT_TRUE(tone);
    // 8000 samples at 8000 a second make exactly one second.
    EXPECT_DOUBLE_EQ(tone->Length, 1.0);
    EXPECT_EQ(tone->Frequency, 8000);
    EXPECT_EQ(tone->Samples, 8000u);
    EXPECT_EQ(tone->ResourcePath, "Audio/Tone");
    EXPECT_TRUE(std::filesystem::exists(tone->File));
    // Compares the pointers, so an equal second copy would fail.
    EXPECT_EQ(World().Assets().Load<engine::AudioClip>("Audio/Tone"), tone) << "loaded once, then shared";

    EXPECT_FALSE(World().Assets().Load<engine::AudioClip>("Audio/Broken"));
    // The warning joins the resource path to the reason given by the header reader, so rewording
    // that reason breaks this check as well as the header cases.
    EXPECT_TRUE(
        engine::Log::Contains("Audio clip 'Audio/Broken' is not a usable WAVE file: 'fmt ' chunk cut short"));

    // The broken clip's warning is in the history by now and would spoil the check for silence
    // below.
    engine::Log::ClearHistory();
    EXPECT_FALSE(World().Assets().Load<engine::AudioClip>("Audio/Absent"));
    EXPECT_TRUE(engine::Log::History().empty()) << "a missing resource is the caller's to report";
}

} // namespace
