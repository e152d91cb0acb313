// A machine without FFmpeg's libraries: every video is refused the way a bad
// file is (logged with its source and object, the player never prepared, no
// crash) and the rest of the world goes on. Its own executable, because the
// libraries are loaded once per process and here the first load must fail.

#include "support/TestEngine.h"
#include "support/VideoFiles.h"

#include "engine/core/World.h"
#include "engine/media/private/FfmpegLibraries.h"
#include "engine/media/VideoPlayer.h"
#include "engine/media/VideoProbe.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

using ::testing::HasSubstr;

namespace {

constexpr const char* MissingAvformat = "libavformat.so.0";

class FfmpegUnavailableTest : public test::EngineTest {
protected:
    void SetUp() override {
        test::EngineTest::SetUp();
        engine::FfmpegSonames sonames = engine::FfmpegSonames::Built();
        sonames.Avformat = MissingAvformat;
        // The process's first load, so every later video sees the same failure.
        const auto loaded = engine::Ffmpeg(sonames);
        ASSERT_FALSE(loaded) << "FFmpeg was loaded before this test";
        EXPECT_THAT(loaded.Reason(), HasSubstr(MissingAvformat));
    }
};

TEST_F(FfmpegUnavailableTest, PreparingAVideoIsRefusedWithTheReasonAndNothingCrashes) {
    const std::string source = test::MakeClip(data_.Path() / "42" / "clip.mp4").string();
    engine::VideoPlayer& player = World().CreateObjectWith<engine::VideoPlayer>("Video");
    player.SetSource(source);
    int prepared = 0, failed = 0;
    player.Prepared.Subscribe([&](engine::VideoPlayer&) { ++prepared; });
    player.PrepareFailed.Subscribe([&](engine::VideoPlayer&) { ++failed; });
    auto preparation = player.Prepare();
    player.Play();
    Steps(4);

    ASSERT_TRUE(preparation->IsDone());
    EXPECT_FALSE(preparation->Succeeded());
    EXPECT_THAT(preparation->Error(),
                HasSubstr("the library " + std::string(MissingAvformat) + " cannot be loaded"));
    EXPECT_FALSE(player.IsPrepared());
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(prepared, 0);
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(
        engine::Log::Contains("Video '" + source + "' on 'Video' cannot be played: " + preparation->Error()));

    // Asked again, it is refused again rather than loaded behind the test's back.
    const engine::VideoProbe probe = engine::ProbeVideo(
        engine::VideoFile::Open(source, Engine().Video().Roots(), Engine().Video().Budget()),
        Engine().Video().Budget());
    EXPECT_FALSE(probe.Facts.has_value());
    EXPECT_EQ(probe.Error, preparation->Error());
}

} // namespace
