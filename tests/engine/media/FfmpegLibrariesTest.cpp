// Loading FFmpeg on first use: the built sonames give a full table that
// really calls into the libraries, and a library that is missing, or one
// that lacks a function, gives no table and a reason naming what is missing.

#include "engine/media/private/FfmpegLibraries.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

using ::testing::HasSubstr;

namespace {

TEST(FfmpegLibrariesTest, TheBuiltSonamesLoadATableThatCallsIntoFfmpeg) {
    const engine::FfmpegSonames built = engine::FfmpegSonames::Built();
    EXPECT_EQ(built.Avformat, "libavformat.so." + std::to_string(LIBAVFORMAT_VERSION_MAJOR));
    const auto loaded = engine::Ffmpeg();
    ASSERT_TRUE(loaded) << loaded.Reason();
    const engine::FfmpegLibraries* ffmpeg = *loaded;
    ASSERT_NE(ffmpeg, nullptr);
    EXPECT_EQ(engine::Ffmpeg().ValueOr(nullptr), ffmpeg) << "loaded once for the process";
    EXPECT_EQ(engine::FfmpegErrorText(*ffmpeg, AVERROR_EOF), "End of file");
    EXPECT_STREQ(ffmpeg->avcodec_get_name(AV_CODEC_ID_H264), "h264");
    EXPECT_NE(ffmpeg->av_find_input_format("mp4"), nullptr);
    EXPECT_NE(ffmpeg->sws_scale, nullptr);
}

TEST(FfmpegLibrariesTest, AMissingLibraryOrFunctionLeavesNoTableAndSaysWhich) {
    const engine::FfmpegSonames built = engine::FfmpegSonames::Built();
    struct Case {
        const char* Name;
        engine::FfmpegSonames Sonames;
        std::string Reason;
    };
    engine::FfmpegSonames noAvcodec = built, noSwscale = built, wrongAvformat = built;
    noAvcodec.Avcodec = "libavcodec.so.0";
    noSwscale.Swscale = "libswscale-missing.so.6";
    // A real library that lacks the container functions.
    wrongAvformat.Avformat = built.Avutil;
    const Case cases[] = {
        {"missing library", noAvcodec, "the library libavcodec.so.0 cannot be loaded"},
        {"the last library missing", noSwscale, "the library libswscale-missing.so.6 cannot be loaded"},
        {"missing function", wrongAvformat,
         "the library " + built.Avutil + " has no function avformat_alloc_context"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto loaded = engine::LoadFfmpegLibraries(c.Sonames);
        ASSERT_FALSE(loaded);
        EXPECT_THAT(loaded.Reason(), HasSubstr("video decoding is unavailable: " + c.Reason));
    }
}

} // namespace
