// The browser build's MP4 box reader held to FFmpeg's header check: on every
// clip the desktop's tests make and every file of the video fuzz corpus, the
// two accept the same files with the same facts and refuse the same ones;
// the budget's edges hold; a download cut short anywhere is refused; and
// hostile box sizes are refused rather than read past.

#include "support/TestEngine.h"
#include "support/VideoFiles.h"

#include "engine/media/Mp4Headers.h"
#include "engine/media/VideoProbe.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

using engine::VideoBudget;

namespace {

// Puts the same bytes and budget through both readers and compares the answers. Whether a file is
// accepted must match; the wording of a refusal may differ, so the box reader is just asked to
// give a reason of its own. An ASSERT here returns from this helper alone, so a caller's loop goes
// on to its next file.
void ExpectSameAnswer(const std::string& name, const std::vector<uint8_t>& bytes, const VideoBudget& budget = {}) {
    SCOPED_TRACE(name);
    const auto ffmpeg = engine::ProbeVideoBytes(bytes, budget);
    const auto boxes = engine::ReadMp4HeadersOfBytes(bytes, budget);
    // The exception is kept narrow: the boxes must have accepted the file as mpeg4 and FFmpeg must
    // have refused it with exactly this text. If that message is reworded, such clips fall through
    // to the comparison below and fail there.
    if (boxes.Facts && boxes.Facts->Codec == "mpeg4" && !ffmpeg.Facts && ffmpeg.Error == "the picture has no size") {
        // FFmpeg's header-only read leaves an MPEG-4 Part 2 stream's size to
        // its decoder; the sample entry states it, and the boxes read it there.
        EXPECT_GT(boxes.Facts->Width, 0);
        return;
    }
    // Must come before the facts are read: past this point either both readers have facts or
    // neither has, so one check of FFmpeg's side is enough for both.
    ASSERT_EQ(ffmpeg.Facts.has_value(), boxes.Facts.has_value())
        << "FFmpeg: " << (ffmpeg.Facts ? "read" : ffmpeg.Error) << "; boxes: " << (boxes.Facts ? "read" : boxes.Error);
    if (!ffmpeg.Facts) {
        EXPECT_FALSE(boxes.Error.empty());
        return;
    }
    EXPECT_EQ(boxes.Facts->Width, ffmpeg.Facts->Width);
    EXPECT_EQ(boxes.Facts->Height, ffmpeg.Facts->Height);
    EXPECT_EQ(boxes.Facts->Codec, ffmpeg.Facts->Codec);
    EXPECT_EQ(boxes.Facts->FileBytes, ffmpeg.Facts->FileBytes);
    // Length alone is allowed a difference, up to a millisecond; size, codec and byte count are
    // whole values or text and must be equal.
    EXPECT_NEAR(boxes.Facts->Length, ffmpeg.Facts->Length, 1e-3);
}

TEST(Mp4HeadersTest, AgreesWithFfmpegOnMadeClipsAndTheFuzzCorpus) {
    test::TempFolder folder;
    struct Made {
        const char* Name;
        test::ClipSpec Spec;
    };
    // Each colour is one second of picture unless SecondsEach says otherwise, so three colours
    // make 3 s and the single 0.4 s colour makes 0.4 s. The refused entries matter as much as the
    // others: both readers have to turn them down.
    const std::vector<Made> made = {
        {"h264 64x48", {}},
        {"h264 portrait 48x96, 3 s", {.Width = 48, .Height = 96, .Colours = {"red", "lime", "blue"}}},
        {"h264 at 25 fps, 0.4 s", {.FramesPerSecond = 25, .Colours = {"red"}, .SecondsEach = 0.4}},
        {"mpeg4", {.Encoder = "mpeg4"}},
        {"mjpeg (refused)", {.Encoder = "mjpeg", .PixelFormat = "yuvj420p"}},
        {"sound only (refused)", {.AudioOnly = true}},
    };
    for (const Made& clip : made) {
        // The case's name becomes the file's name, so it may hold spaces and commas but no slash.
        const auto file = test::MakeClip(folder.Path() / (std::string(clip.Name) + ".mp4"), clip.Spec);
        ExpectSameAnswer(clip.Name, test::ReadBytes(file));
    }
    // The corpus path is a macro the build has to define. A folder that cannot be opened throws,
    // which fails the test.
    for (const auto& entry : std::filesystem::directory_iterator(SURVIVAL_VIDEO_CORPUS))
        ExpectSameAnswer(entry.path().filename().string(), test::ReadBytes(entry.path()));
}

TEST(Mp4HeadersTest, ReadsThroughADescriptorAsFromMemory) {
    test::TempFolder folder;
    const auto file = test::MakeClip(folder.Path() / "clip.mp4");
    const auto bytes = test::ReadBytes(file);
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(descriptor, 0);
    // The reader is told the length separately from the descriptor. The test owns the descriptor
    // and closes it before the first check that could leave the function, so a failed read does
    // not leak it.
    const auto probe = engine::ReadMp4HeadersOfDescriptor(descriptor, bytes.size(), {});
    ::close(descriptor);
    ASSERT_TRUE(probe.Facts) << probe.Error;
    // Compares the whole set of facts at once, so a field added to their equality is covered here
    // too.
    EXPECT_EQ(*probe.Facts, *engine::ReadMp4HeadersOfBytes(bytes, {}).Facts);
}

// Every case moves one limit and leaves the rest at their defaults, so a refusal can be put down
// to that limit. The clip is 64x48 and two seconds long: 3072 pixels pass and 3071 refuse it, a
// side of 64 passes and 63 refuses, 2.0 s passes and 1.99 refuses.
TEST(Mp4HeadersTest, EachLimitOfTheBudgetHoldsAtItsValueAndRefusesOneStepOver) {
    test::TempFolder folder;
    const auto bytes = test::ReadBytes(test::MakeClip(folder.Path() / "clip.mp4"));
    const uint64_t size = bytes.size();
    struct Case {
        const char* Name;
        std::function<void(VideoBudget&, bool over)> Set;
        const char* Reason;
    };
    // The setters are told which side of the edge to take. The pixel and side limits share one
    // message, so the case's name in the trace is what tells their failures apart.
    const std::vector<Case> cases = {
        {"file size", [size](VideoBudget& b, bool over) { b.MaxFileBytes = over ? size - 1 : size; },
         "bytes, over the budget"},
        {"pixels", [](VideoBudget& b, bool over) { b.MaxPixels = over ? 64 * 48 - 1 : 64 * 48; },
         "64x48 pixels, over the budget"},
        {"side", [](VideoBudget& b, bool over) { b.MaxSide = over ? 63 : 64; }, "64x48 pixels, over the budget"},
        {"length", [](VideoBudget& b, bool over) { b.MaxSeconds = over ? 1.99 : 2.0; }, "s long, over the budget"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        VideoBudget atLimit;
        c.Set(atLimit, false);
        const auto read = engine::ReadMp4HeadersOfBytes(bytes, atLimit);
        EXPECT_TRUE(read.Facts) << read.Error;
        // A second fresh budget, so that nothing set for the accepted read carries over into the
        // refused one.
        VideoBudget over;
        c.Set(over, true);
        const auto refused = engine::ReadMp4HeadersOfBytes(bytes, over);
        EXPECT_FALSE(refused.Facts);
        EXPECT_THAT(refused.Error, ::testing::HasSubstr(c.Reason));
    }
}

TEST(Mp4HeadersTest, ADownloadCutShortAtAnyByteIsRefused) {
    test::TempFolder folder;
    // The two layouts lose different things to a cut. With the movie box first, a late cut leaves
    // a complete index whose pictures are missing; with it last, the index itself is what goes.
    for (const bool faststart : {true, false}) {
        const auto file = folder.Path() / (faststart ? "fast.mp4" : "end.mp4");
        if (faststart) {
            test::MakeClip(file);
        } else {
            // The movie box after the pictures, as a muxer writes it without +faststart.
            ASSERT_TRUE(test::RunFfmpeg({"-f", "lavfi", "-i", "color=c=red:s=64x48:r=10:d=1", "-c:v", "libx264",
                                         "-pix_fmt", "yuv420p", file.string()}));
        }
        const auto bytes = test::ReadBytes(file);
        // The whole file has to be accepted first, or refusing its parts would prove nothing about
        // the cut.
        ASSERT_TRUE(engine::ReadMp4HeadersOfBytes(bytes, {}).Facts);
        // Starts with no bytes at all and stops short of the full size, so each part is truly
        // incomplete. Steps of 7 cost a seventh of the reads, and as 7 shares no factor with 8 the
        // cuts still fall at every offset within an eight-byte field.
        for (size_t cut = 0; cut < bytes.size(); cut += 7) {
            const std::vector<uint8_t> part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
            const auto probe = engine::ReadMp4HeadersOfBytes(part, {});
            EXPECT_FALSE(probe.Facts) << (faststart ? "faststart" : "index at end") << ", cut at " << cut;
            EXPECT_FALSE(probe.Error.empty());
        }
    }
}

TEST(Mp4HeadersTest, HostileBoxSizesAreRefusedNotFollowed) {
    // Writes a box as the format lays it out: a big-endian 32-bit size, four letters of type, then
    // the content. The size is taken as given and not worked out from the content, which is what
    // lets a case lie: box(4096, "mdat", {1, 2, 3}) is 11 bytes long.
    auto box = [](uint32_t size, const char* type, std::vector<uint8_t> content = {}) {
        std::vector<uint8_t> b = {uint8_t(size >> 24), uint8_t(size >> 16), uint8_t(size >> 8), uint8_t(size)};
        b.insert(b.end(), type, type + 4);
        b.insert(b.end(), content.begin(), content.end());
        return b;
    };
    struct Case {
        const char* Name;
        std::vector<uint8_t> Bytes;
        const char* Reason;
    };
    // A 32-bit size of 1 means that the real size follows the type as 64 bits. This one is 16
    // short of 2^64; read as a signed number it would be -16 and would seem to fit in the file.
    const std::vector<uint8_t> huge64 = {0, 0, 0, 1, 'm', 'o', 'o', 'v', 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xf0};
    // The child case is a moov of 24 bytes, true to its content: 8 of header and a trak of 16. The
    // trak claims 64, so it must be measured against its parent as well as the file. The last case
    // is well formed but empty, and is refused for what it lacks.
    const std::vector<Case> cases = {
        {"a box smaller than its header", box(4, "ftyp"), "a box is damaged"},
        {"a box past the end", box(4096, "mdat", {1, 2, 3}), "cut short"},
        {"a 64-bit size past the end", huge64, "cut short"},
        {"no movie box", box(8, "free"), "no movie box"},
        {"a child past its parent", box(24, "moov", box(64, "trak", {0, 0, 0, 0, 0, 0, 0, 0})), "damaged"},
        {"a movie box without a video track", box(8, "moov"), "no video stream"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto probe = engine::ReadMp4HeadersOfBytes(c.Bytes, {});
        EXPECT_FALSE(probe.Facts);
        EXPECT_THAT(probe.Error, ::testing::HasSubstr(c.Reason));
    }
}

} // namespace
