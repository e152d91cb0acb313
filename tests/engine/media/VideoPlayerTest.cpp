// The video player on the simulated clock: preparation a routine can await,
// time on real time, one end event per end, looping, pause, stop, a new
// source, and the files it refuses (each logged with its path, the player
// never prepared, the rest of the world going on).

#include "support/TestEngine.h"
#include "support/VideoFiles.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/media/VideoPlayer.h"
#include "engine/media/VideoSystem.h"
#include "engine/ui/TextureImage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <utility>

using engine::VideoPlayer;
using ::testing::HasSubstr;

namespace {

// Quarter-second frames keep every expected time exact.
constexpr double Quarter = 0.25;

// Awaits a preparation from inside a routine and records when it came back and with what result,
// so a test can compare that with the player's own state.
class Awaiter : public engine::Behaviour {
public:
    static constexpr const char* TypeName = "VideoAwaiter";
    // No frame has this number, so a routine that never resumed cannot pass for one that did.
    int64_t ResumedInFrame = -1;
    bool Succeeded = false;

    // The player is held by reference across the wait, so it must outlive the routine. The
    // preparation stays in a local because its result is read after the wait.
    engine::Routine AwaitPreparation(VideoPlayer& player) {
        auto preparation = player.Prepare();
        co_await preparation;
        ResumedInFrame = GetWorld().GetTime().FrameCount();
        Succeeded = preparation->Succeeded();
    }
};

// Shows that frames still reach other behaviours while a video is being refused.
class FrameCounter : public engine::Behaviour {
public:
    static constexpr const char* TypeName = "VideoFrameCounter";
    int Frames = 0;
    void OnFrame(double) override { ++Frames; }
};

// Runs a call in its first frame.
class Trigger : public engine::Behaviour {
public:
    static constexpr const char* TypeName = "VideoTrigger";
    std::function<void()> Once;
    void OnFrame(double) override {
        // The call is moved out of the member before it runs, so later frames find nothing to do,
        // and the function being run is held by this local rather than by the member.
        if (auto call = std::exchange(Once, nullptr)) call();
    }
};

// Counts a player's notifications.
struct Heard {
    int Prepared = 0;
    int Failed = 0;
    int Ended = 0;
    // The handlers keep a pointer to this object, so it must stay where it is while the player can
    // still notify. Listening to several players adds their counts together.
    void Listen(VideoPlayer& player) {
        player.Prepared.Subscribe([this](VideoPlayer&) { ++Prepared; });
        player.PrepareFailed.Subscribe([this](VideoPlayer&) { ++Failed; });
        player.Ended.Subscribe([this](VideoPlayer&) { ++Ended; });
    }
};

class VideoPlayerTest : public test::EngineTest {
protected:
    // A two-second clip in a project folder of the creative cache.
    std::filesystem::path Clip(const std::string& name = "clip.mp4", test::ClipSpec spec = {}) {
        // The default spec gives 64x48 pictures in two colours of one second each. A test that
        // needs two files at once must give them different names.
        return test::MakeClip(data_.Path() / "42" / name, spec);
    }
    // Listens before handing the player back, so no notification can be missed. The preparation is
    // left to the test to start. The name is that of the scene object, which a refusal's log line
    // quotes.
    VideoPlayer& Player(const std::filesystem::path& file, const std::string& name = "Video") {
        auto& player = World().CreateObjectWith<VideoPlayer>(name);
        player.SetSource(file.string());
        heard_.Listen(player);
        return player;
    }
    // Quarters(4) is one second of real time in four frames, so a two-second clip ends on the
    // eighth.
    void Quarters(int frames) { Steps(frames, Quarter); }

    // Shared by every player made through Player(), so a test with two of them reads the sum.
    Heard heard_;
};

TEST_F(VideoPlayerTest, PreparationEndsInTheNextFrameAndARoutineCanAwaitIt) {
    VideoPlayer& player = Player(Clip());
    auto& awaiter = World().CreateObjectWith<Awaiter>("Awaiter");
    Step();
    // Starting the routine runs it up to its wait at once, which is why the player is already
    // preparing on the next line with no frame in between.
    awaiter.StartRoutine(awaiter.AwaitPreparation(player));
    EXPECT_TRUE(player.IsPreparing());
    EXPECT_FALSE(player.IsPrepared())
        << "never within the call, so a handler subscribed after it still hears";
    // The length is unknown until the headers have been read, and reads as zero until then.
    EXPECT_EQ(player.Length(), 0.0);

    Step();
    EXPECT_TRUE(player.IsPrepared());
    EXPECT_NEAR(player.Length(), 2.0, 1e-6);
    EXPECT_EQ(heard_.Prepared, 1);
    // The routine resumes in the very frame that finished the preparation, not one later.
    EXPECT_EQ(awaiter.ResumedInFrame, World().GetTime().FrameCount());
    EXPECT_TRUE(awaiter.Succeeded);
    EXPECT_FALSE(player.IsPlaying()) << "preparing does not play";

    EXPECT_EQ(player.Prepare()->Succeeded(), true) << "a prepared player answers at once";
    // One more frame, to show that asking a prepared player again raises no second notification.
    Step();
    EXPECT_EQ(heard_.Prepared, 1);
}

TEST_F(VideoPlayerTest, TimeFollowsRealTimeAndTheEndIsHeardOnce) {
    VideoPlayer& player = Player(Clip());
    player.Prepare();
    Step();
    Time().SetTimeScale(0.0f); // a paused game still plays its videos
    player.Play();
    EXPECT_EQ(player.Time(), 0.0);
    // Four quarters make 1.0 s of video although the time scale is zero, so the player does not
    // run on scaled game time.
    Quarters(4);
    EXPECT_DOUBLE_EQ(player.Time(), 1.0);
    EXPECT_TRUE(player.IsPlaying());

    // Seven quarters in all, 1.75 s of 2.0: the last frame before the end must stay silent. The
    // eighth reaches exactly 2.0, and reaching the length counts as the end.
    Quarters(3);
    EXPECT_EQ(heard_.Ended, 0);
    Quarters(1);
    EXPECT_EQ(heard_.Ended, 1);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_DOUBLE_EQ(player.Time(), player.Length()) << "it stops at its end";
    // Two more seconds of frames after the end. The player rests at its length and must not report
    // the end in each of them.
    Quarters(8);
    EXPECT_EQ(heard_.Ended, 1);

    player.Play();
    EXPECT_EQ(player.Time(), 0.0) << "played again after its end, it starts over";
    // 2.25 s, a frame more than the clip needs, so the count also shows that this second end is
    // heard once.
    Quarters(9);
    EXPECT_EQ(heard_.Ended, 2);
}

TEST_F(VideoPlayerTest, ALoopingPlayerGoesRoundAndIsHeardAtEachEnd) {
    VideoPlayer& player = Player(Clip());
    player.Looping = true;
    player.Play();
    Step(Quarter); // prepared; plays from the next frame
    ASSERT_TRUE(player.IsPlaying());
    // 2.5 s of play over a clip of 2.0 leaves one full lap and 0.5 s of the next.
    Quarters(10);
    EXPECT_DOUBLE_EQ(player.Time(), 0.5);
    EXPECT_EQ(player.Lap(), 1);
    EXPECT_EQ(heard_.Ended, 1);
    EXPECT_TRUE(player.IsPlaying());

    // From 0.5 s the stall leads to 5.0, which is two more laps and 1.0 s over: the lap goes from
    // 1 to 3 while the end is heard one more time.
    Step(4.5); // a long stall goes round twice and is heard once
    EXPECT_DOUBLE_EQ(player.Time(), 1.0);
    EXPECT_EQ(player.Lap(), 3);
    EXPECT_EQ(heard_.Ended, 2);
}

TEST_F(VideoPlayerTest, ATinyLoopOverAVeryLongStallKeepsItsLapCountInRange) {
    // One picture of a thousandth of a second, and a stall of over a hundred days.
    VideoPlayer& player =
        Player(Clip("tiny.mp4", {.FramesPerSecond = 1000, .Colours = {"red"}, .SecondsEach = 0.001}));
    player.Looping = true;
    player.Play();
    Step(Quarter);
    ASSERT_TRUE(player.IsPlaying()) << player.PrepareError();
    // 1e7 seconds over a clip of 0.001 is about 1e10 laps, well beyond the 2147483647 an int can
    // hold. The count stops at that limit; converting an out-of-range double to int would be
    // undefined behaviour.
    Step(1e7);
    EXPECT_EQ(player.Lap(), std::numeric_limits<int>::max());
    // The position must still be a proper remainder, from zero up to but not including the length,
    // even when the lap count has been capped.
    EXPECT_GE(player.Time(), 0.0);
    EXPECT_LT(player.Time(), player.Length());
    EXPECT_EQ(heard_.Ended, 1);
}

TEST_F(VideoPlayerTest, PauseHoldsStopRewindsAndTheApplicationPauseHolds) {
    VideoPlayer& player = Player(Clip());
    player.Play();
    // The preparation ends in this frame and the clip starts at zero, so the two quarters that
    // follow bring it to 0.5.
    Step(Quarter);
    Quarters(2);
    player.Pause();
    EXPECT_TRUE(player.IsPaused());
    // A second passes while paused and adds nothing; otherwise the time would read 1.5.
    Quarters(4);
    EXPECT_DOUBLE_EQ(player.Time(), 0.5);
    player.Play();
    Quarters(1);
    EXPECT_DOUBLE_EQ(player.Time(), 0.75) << "play goes on from the pause";

    // The application pause holds the time without a call to the player, and lifting it needs none
    // either: the next quarter goes from 0.75 to 1.0.
    World().SetApplicationPaused(true);
    Quarters(4);
    EXPECT_DOUBLE_EQ(player.Time(), 0.75);
    World().SetApplicationPaused(false);
    Quarters(1);
    EXPECT_DOUBLE_EQ(player.Time(), 1.0);

    // Taken before the stop, because what matters is that the number grows. A reader that watched
    // the time alone could not tell a rewind from a slow frame.
    const uint64_t generation = player.PlayGeneration();
    player.Stop();
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(player.Time(), 0.0);
    EXPECT_GT(player.PlayGeneration(), generation) << "the backend sees the return to the start";
    // Stopping rewinds but keeps the preparation, so playing again would not have to read the
    // file's headers anew.
    EXPECT_TRUE(player.IsPrepared());
    Quarters(4);
    EXPECT_EQ(player.Time(), 0.0);
    // Only 1.0 s of 2.0 was played, and a stop is not an end, so nothing was reported.
    EXPECT_EQ(heard_.Ended, 0);
}

TEST_F(VideoPlayerTest, PlayBeforePreparingPlaysOnceReadyAndPauseCancelsThat) {
    VideoPlayer& player = Player(Clip());
    // Playing an unprepared player starts the preparation itself and remembers the wish to play.
    player.Play();
    EXPECT_FALSE(player.IsPlaying());
    Step(Quarter);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_EQ(player.Time(), 0.0) << "it moves from the frame after it started";
    Step(Quarter);
    EXPECT_DOUBLE_EQ(player.Time(), Quarter);

    VideoPlayer& held = Player(Clip("other.mp4"), "Held");
    held.Play();
    // The pause withdraws the wish to play but not the preparation, which still completes in the
    // next frame.
    held.Pause();
    Step(Quarter);
    EXPECT_TRUE(held.IsPrepared());
    EXPECT_FALSE(held.IsPlaying());
}

TEST_F(VideoPlayerTest, ANewSourceEndsThePendingPreparationAndStartsAgain) {
    const auto first = Clip("first.mp4");
    const auto second = Clip("second.mp4", test::ClipSpec{.Colours = {"blue"}});
    VideoPlayer& player = Player(first);
    auto pending = player.Prepare();
    // Changing the source settles the old preparation within this call, as a failure with its own
    // reason, so a routine waiting on it is let go.
    player.SetSource(second.string());
    EXPECT_TRUE(pending->IsDone()) << "no one waits for ever on a preparation that cannot end";
    EXPECT_FALSE(pending->Succeeded());
    EXPECT_THAT(pending->Error(), HasSubstr("source was changed"));

    player.Play();
    Step(Quarter);
    EXPECT_NEAR(player.Length(), 1.0, 1e-6) << "the second clip, one colour long";

    // As a rotating view does: at the end, the next clip, played at once.
    player.Ended.Subscribe([&](VideoPlayer& p) {
        p.SetSource(first.string());
        // Runs inside the player's own end notification, so the player has to bear a new source
        // and a new play while it is still telling its listeners.
        p.Play();
    });
    // The second clip is one second long and ends on the fourth quarter. The handler has by then
    // asked for the first clip, whose preparation is still due, so the player is not playing until
    // the next frame.
    Quarters(4);
    EXPECT_EQ(heard_.Ended, 1);
    EXPECT_FALSE(player.IsPlaying());
    Step(Quarter);
    EXPECT_TRUE(player.IsPlaying());
    // Two seconds again, which shows that it is the first clip that was prepared.
    EXPECT_NEAR(player.Length(), 2.0, 1e-6);
}

TEST_F(VideoPlayerTest, ThePlayerPutsItsSurfaceOnItsTargetAndReleasesIt) {
    // The template sets the source, the looping and the target, so the checks below cover a player
    // configured from data and not by calls.
    auto view = World().Assets().Load<engine::Template>("Templates/VideoView");
    ASSERT_TRUE(view);
    engine::SceneObject* object = World().Spawn(*view);
    ASSERT_TRUE(object);
    auto* player = object->Get<VideoPlayer>();
    ASSERT_TRUE(player);
    EXPECT_EQ(player->Source(), "Videos/Intro.mp4");
    EXPECT_TRUE(player->Looping);
    ASSERT_TRUE(player->Target());
    EXPECT_EQ(player->Target()->Texture, player->Surface()) << "shown from the start, so a view can keep it";

    auto& other = World().CreateObject("Other").Add<engine::TextureImage>();
    // The new target gets the surface within the call, before any frame and before anything has
    // been prepared.
    player->SetTarget(&other);
    EXPECT_EQ(other.Texture, player->Surface());

    player->SetSource(Clip().string());
    player->Play();
    Step();
    // Released while the player has a source and has been told to play; the next Play is what
    // claims the target again.
    player->ReleaseTarget();
    EXPECT_TRUE(player->TargetReleased());
    player->Play();
    EXPECT_FALSE(player->TargetReleased()) << "playing again takes the target back";
}

TEST_F(VideoPlayerTest, ADestroyedPlayerEndsItsPreparation) {
    VideoPlayer& player = Player(Clip());
    // Shared with the player and held by the test, so the result can still be read after the
    // player is gone.
    std::shared_ptr<engine::VideoPreparation> pending;
    auto& trigger = World().CreateObjectWith<Trigger>("Trigger");
    // The player has to be destroyed from within a frame, after the preparation was asked for and
    // before the frame that would finish it, hence the trigger.
    trigger.Once = [&] {
        pending = player.Prepare();
        World().Destroy(&player.Owner()); // at this frame's end, before the preparation is due
    };
    // The first frame runs the trigger and destroys the player at its end; the second is the one
    // in which the preparation would have finished. The player reference must not be used after
    // this, so only the shared preparation is checked.
    Steps(2);
    // Also proves that the trigger ran; without it the checks below would read a null pointer.
    ASSERT_TRUE(pending);
    EXPECT_TRUE(pending->IsDone());
    EXPECT_FALSE(pending->Succeeded());
}

// Files a player refuses, each made in a fresh data folder.
struct Refusal {
    const char* Name;
    // Makes the file and returns the source to give the player.
    std::function<std::string(const std::filesystem::path& data, const std::filesystem::path& outside)> Make;
    // A part of the error that must appear, not the whole text.
    const char* Reason;
    // Left at the defaults except in the last two cases, where a sound two-second clip meets a
    // limit of 1.5 s or of 512 bytes.
    engine::VideoBudget Budget = {};
};

std::string MakeValid(const std::filesystem::path& data) {
    return test::MakeClip(data / "42" / "clip.mp4").string();
}

const std::vector<Refusal>& Refusals() {
    using Path = std::filesystem::path;
    // The list is built once, but its makers run later, one per case, each in that case's own
    // folders. Building it creates no file.
    static const std::vector<Refusal> cases = {
        {"missing", [](const Path& d, const Path&) { return (d / "42" / "none.mp4").string(); },
         "no such file"},
        {"empty source", [](const Path&, const Path&) { return std::string(); }, "no file is named"},
        {"a folder",
         [](const Path& d, const Path&) {
             std::filesystem::create_directories(d / "42" / "folder.mp4");
             return (d / "42" / "folder.mp4").string();
         },
         "not a regular file"},
        {"outside the roots",
         [](const Path&, const Path& o) { return test::MakeClip(o / "clip.mp4").string(); },
         "outside the data and assets folders"},
        {"a parent segment out",
         [](const Path& d, const Path& o) {
             // The clip really exists outside, so the refusal is about where it lies and not about
             // a missing file. The path climbs out of the data folder and down into its sibling,
             // which works because both temporary folders share a parent. The project folder must
             // exist, or the ".." after it could not be resolved.
             test::MakeClip(o / "clip.mp4");
             std::filesystem::create_directories(d / "42");
             return (d / "42" / ".." / ".." / o.filename() / "clip.mp4").string();
         },
         "outside the data and assets folders"},
        {"a link pointing out",
         [](const Path& d, const Path& o) {
             // The link's own path is inside the data folder and its target is not: the place the
             // link leads to is what decides.
             test::MakeClip(o / "clip.mp4");
             std::filesystem::create_directories(d / "42");
             std::filesystem::create_symlink(o / "clip.mp4", d / "42" / "link.mp4");
             return (d / "42" / "link.mp4").string();
         },
         "outside the data and assets folders"},
        {"an empty file",
         [](const Path& d, const Path&) {
             test::WriteBytes(d / "42" / "empty.mp4", {});
             return (d / "42" / "empty.mp4").string();
         },
         "the file is empty"},
        {"not a video",
         [](const Path& d, const Path&) {
             // Well-formed text under a video's name, so the content has to be looked at and not
             // the extension.
             const std::string text = "{\"Projects\": []}";
             test::WriteBytes(d / "42" / "list.mp4", std::vector<uint8_t>(text.begin(), text.end()));
             return (d / "42" / "list.mp4").string();
         },
         "not a readable MP4 file"},
        {"corrupt headers",
         [](const Path& d, const Path&) {
             auto bytes = test::ReadBytes(MakeValid(d));
             // The first 40 bytes stay, so the file still begins as an MP4 and the damage is met
             // further in. The filler is a fixed pattern, the same on every run: byte 40 becomes
             // 280 modulo 256, which is 24.
             for (size_t i = 40; i < 400 && i < bytes.size(); ++i)
                 bytes[i] = static_cast<uint8_t>(i * 7);
             test::WriteBytes(d / "42" / "clip.mp4", bytes);
             return (d / "42" / "clip.mp4").string();
         },
         ""},
        {"cut short",
         [](const Path& d, const Path&) {
             auto bytes = test::ReadBytes(MakeValid(d));
             // Keeps three quarters of the file: 1000 bytes would become 750.
             bytes.resize(bytes.size() * 3 / 4);
             test::WriteBytes(d / "42" / "clip.mp4", bytes);
             return (d / "42" / "clip.mp4").string();
         },
         "cut short"},
        {"a huge picture in the header",
         [](const Path& d, const Path&) {
             const std::string file = MakeValid(d);
             // 65535 is the most a 16-bit field can state. The product, 4294836225 pixels, does
             // not fit a signed 32-bit integer, so the budget has to be checked in a wider type.
             test::PatchPictureSize(file, 65535, 65535);
             return file;
         },
         "65535x65535 pixels, over the budget"},
        {"a codec we do not play",
         [](const Path& d, const Path&) {
             return test::MakeClip(d / "42" / "mjpeg.mp4", {.Encoder = "mjpeg", .PixelFormat = "yuvj420p"})
                 .string();
         },
         "the codec 'mjpeg' is not one we play"},
        {"sound only",
         [](const Path& d, const Path&) {
             return test::MakeClip(d / "42" / "sound.mp4", {.AudioOnly = true}).string();
         },
         "no video stream"},
        {"longer than the budget", [](const Path& d, const Path&) { return MakeValid(d); },
         "s long, over the budget", engine::VideoBudget{.MaxSeconds = 1.5}},
        {"larger than the budget", [](const Path& d, const Path&) { return MakeValid(d); },
         "bytes, over the budget", engine::VideoBudget{.MaxFileBytes = 512}},
    };
    return cases;
}

TEST_F(VideoPlayerTest, RefusedFilesAreLoggedWithTheirPathAndNeverPrepared) {
    for (const Refusal& refusal : Refusals()) {
        SCOPED_TRACE(refusal.Name);
        test::TempFolder data, outside;
        // Cleared for every case, so the log check at the end cannot be satisfied by an earlier
        // refusal.
        engine::Log::ClearHistory();
        // The old engine is destroyed before the next is built. Assigning straight away would have
        // both alive for a moment, since the new one is made first.
        engine_.reset();
        engine_ = std::make_unique<engine::Engine>(test::TestOptions(data.Path()));
        // Set before the player prepares, because the budget is what the file is judged against.
        Engine().Video().SetBudget(refusal.Budget);
        const std::string source = refusal.Make(data.Path(), outside.Path());
        VideoPlayer& player = World().CreateObjectWith<VideoPlayer>("Video");
        player.SetSource(source);
        // A counter of its own for each case, so every count starts from zero.
        Heard heard;
        heard.Listen(player);
        auto preparation = player.Prepare();
        player.Play();
        // 7.5 s, far more than any clip here lasts, so a player that had started after all would
        // have moved or ended by now.
        Steps(30, Quarter);

        EXPECT_TRUE(preparation->IsDone());
        EXPECT_FALSE(preparation->Succeeded());
        EXPECT_THAT(preparation->Error(), HasSubstr(refusal.Reason));
        EXPECT_FALSE(player.IsPrepared());
        EXPECT_FALSE(player.IsPlaying());
        EXPECT_EQ(player.Time(), 0.0);
        EXPECT_EQ(heard.Prepared, 0);
        // Both Prepare and Play asked for the video, and the refusal is still reported once.
        EXPECT_EQ(heard.Failed, 1);
        EXPECT_EQ(heard.Ended, 0);
        EXPECT_TRUE(engine::Log::Contains("Video '" + source +
                                          "' on 'Video' cannot be played: " + preparation->Error()));
    }
}

TEST_F(VideoPlayerTest, AVideoThatNeverPreparesLeavesEverythingElseGoing) {
    auto broken = data_.Path() / "42" / "broken.mp4";
    // 4096 bytes of one repeated value: neither empty nor missing, and with no box in it that
    // could be read.
    test::WriteBytes(broken, std::vector<uint8_t>(4096, 0xAB));
    VideoPlayer& bad = Player(broken, "Broken");
    VideoPlayer& good = Player(Clip(), "Good");
    auto& counter = World().CreateObjectWith<FrameCounter>("Counter");
    bad.Play();
    good.Play();
    // Three seconds of frames. The good clip is prepared in the first and ends eight quarters
    // later, inside the twelve.
    Quarters(12);
    EXPECT_FALSE(bad.IsPrepared());
    // Both players report to the same counters: the one failure is the broken player's and the one
    // end is the good player's.
    EXPECT_EQ(heard_.Failed, 1);
    EXPECT_TRUE(good.IsPrepared());
    EXPECT_EQ(heard_.Ended, 1);
    EXPECT_EQ(counter.Frames, 12);
}

TEST_F(VideoPlayerTest, ARelativeSourceNamesAFileOfTheAssetsFolder) {
    test::TempFolder assets;
    test::MakeClip(assets.Path() / "Videos" / "Intro.mp4");
    // The folders are given to the engine when it is built, so a test with its own assets folder
    // has to replace the engine first.
    engine_.reset();
    engine_ = std::make_unique<engine::Engine>(test::TestOptions(data_.Path(), assets.Path()));
    VideoPlayer& player = World().CreateObjectWith<VideoPlayer>("Video");
    // With no leading slash the name is looked up from the assets folder, not from the process's
    // working directory.
    player.SetSource("Videos/Intro.mp4");
    player.Prepare();
    Step();
    EXPECT_TRUE(player.IsPrepared()) << player.PrepareError();

    // A link in the cache to a file of the assets stays inside the roots.
    std::filesystem::create_directories(data_.Path() / "42");
    std::filesystem::create_symlink(assets.Path() / "Videos" / "Intro.mp4",
                                    data_.Path() / "42" / "intro.mp4");
    // The counterpart of the refused link: its target lies in the other permitted folder, so
    // crossing from one root to the other is allowed.
    player.SetSource((data_.Path() / "42" / "intro.mp4").string());
    player.Prepare();
    Step();
    EXPECT_TRUE(player.IsPrepared()) << player.PrepareError();
}

} // namespace
