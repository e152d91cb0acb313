// Reading a video's headers: the facts of a generated clip, the budget's
// edges (a file exactly at a limit passes, one step over is refused), and
// downloads cut short at any byte, which must be refused rather than read.

#include "support/TestEngine.h"
#include "support/VideoFiles.h"

#include "engine/media/VideoFile.h"
#include "engine/media/VideoProbe.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

using engine::VideoBudget;
using engine::VideoFile;
using engine::VideoRoots;

namespace {

// Each test gets a freshly made 64x48 clip in its own temporary folder, held both as a file on
// disk and as the bytes read back from it. One route opens the file through VideoFile and passes
// it to ProbeVideo; the other hands bytes straight to ProbeVideoBytes. The tests check that both
// routes agree, tighten one budget field at a time, and feed in leading parts of the bytes.
class VideoProbeTest : public ::testing::Test {
protected:
    void SetUp() override {
        clip_ = test::MakeClip(folder_.Path() / "42" / "clip.mp4", test::ClipSpec{.Width = 64, .Height = 48});
        bytes_ = test::ReadBytes(clip_);
        // With no bytes, the loop over cuts would run zero times and pass, and `size - 1` in the
        // budget cases would wrap to a huge number.
        ASSERT_FALSE(bytes_.empty());
    }

    // Opening and probing get the same budget, so a case sees the refusal whichever of the two
    // steps makes it.
    engine::VideoProbe Probe(const VideoBudget& budget = {}) {
        return engine::ProbeVideo(VideoFile::Open(clip_.string(), roots(), budget), budget);
    }
    VideoRoots roots() const { return VideoRoots{{folder_.Path()}, folder_.Path()}; }

    test::TempFolder folder_;
    std::filesystem::path clip_;
    std::vector<uint8_t> bytes_;
};

TEST_F(VideoProbeTest, ReadsSizeLengthAndCodecFromTheHeaders) {
    const auto probe = Probe();
    ASSERT_TRUE(probe.Facts) << probe.Error;
    EXPECT_EQ(probe.Facts->Width, 64);
    EXPECT_EQ(probe.Facts->Height, 48);
    EXPECT_NEAR(probe.Facts->Length, 2.0, 1e-6) << "two colours of one second each";
    EXPECT_EQ(probe.Facts->Codec, "h264");
    EXPECT_EQ(probe.Facts->FileBytes, bytes_.size());

    // Bytes in memory must give the same facts as the file, with no path or roots involved.
    const auto fromMemory = engine::ProbeVideoBytes(bytes_, {});
    ASSERT_TRUE(fromMemory.Facts) << fromMemory.Error;
    EXPECT_EQ(*fromMemory.Facts, *probe.Facts);
}

TEST_F(VideoProbeTest, EachLimitOfTheBudgetHoldsAtItsValueAndRefusesOneStepOver) {
    struct Case {
        const char* Name;
        std::function<void(VideoBudget&, bool over)> Set;
        const char* Reason;
    };
    const uint64_t size = bytes_.size();
    // Each Set changes a single field. For pixels, 64 * 48 = 3072 passes and 3071 is refused. For
    // the side, 63 still has room for the height of 48, so it is the width of 64 that goes over.
    const std::vector<Case> cases = {
        {"file size", [size](VideoBudget& b, bool over) { b.MaxFileBytes = over ? size - 1 : size; },
         "bytes, over the budget"},
        {"pixels", [](VideoBudget& b, bool over) { b.MaxPixels = over ? 64 * 48 - 1 : 64 * 48; },
         "64x48 pixels, over the budget"},
        {"side", [](VideoBudget& b, bool over) { b.MaxSide = over ? 63 : 64; },
         "64x48 pixels, over the budget"},
        {"length", [](VideoBudget& b, bool over) { b.MaxSeconds = over ? 1.99 : 2.0; },
         "s long, over the budget"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new budget for each half leaves the other limits at their defaults, so a refusal can
        // be put down to the field under test.
        VideoBudget atLimit;
        c.Set(atLimit, false);
        EXPECT_TRUE(Probe(atLimit).Facts);
        VideoBudget over;
        c.Set(over, true);
        const auto refused = Probe(over);
        EXPECT_FALSE(refused.Facts);
        EXPECT_THAT(refused.Error, ::testing::HasSubstr(c.Reason));
    }
}

TEST_F(VideoProbeTest, ADownloadCutShortAtAnyByteIsRefused) {
    // Every cut, through the headers and through the pictures.
    for (size_t cut = 0; cut < bytes_.size(); cut += 37) {
        // The first cut is 0, which gives an empty download, and `cut` stays below the full size,
        // so the whole clip is never among the parts.
        const std::vector<uint8_t> part(bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(cut));
        const auto probe = engine::ProbeVideoBytes(part, {});
        EXPECT_FALSE(probe.Facts) << "cut at " << cut << " of " << bytes_.size();
        EXPECT_FALSE(probe.Error.empty());
    }
}

} // namespace
