// The two interstitials on the simulated clock: the still one's close fill
// and usable close from the fifth second of real time; the video one's loader,
// close delay, countdown label, end with the still and the replay, the replay
// itself, a video that never prepares or is shorter than the close delay
// (the close still comes), the interval restart and the release of the
// video's pictures on closing, and the reports.

#include "tests/crosspromo/views/ViewsFixture.h"

#include "crosspromo/views/TamberAdsInterstitial.h"
#include "crosspromo/views/TamberAdsInterstitialVideo.h"

#include <gmock/gmock.h>

#include <cmath>

namespace Tamberworks::TamberAds {
namespace {

using Shared::AdTypes;
using test::AdRelay;
using test::ViewsTest;
using ::testing::ElementsAre;

class InterstitialViewsTest : public ViewsTest {
protected:
    void SetUp() override {
        ViewsTest::SetUp();
        // The textures are blank, but they are two separate objects. The tests compare pointers,
        // so this is enough to tell the icon from the ad picture. They must be set before
        // CreateAd, which hands them to the view.
        Manager().interstitialIcon = std::make_shared<const engine::Texture>();
        Manager().interstitialAdImage = std::make_shared<const engine::Texture>();
    }
    // Steps of a quarter second until `seconds` of real time have passed.
    void Real(double seconds) { RunReal(seconds); }

    TamberAdsInterstitialVideo& VideoView(const std::string& clip) {
        auto& view = BuildView<TamberAdsInterstitialVideo>("InterstitialVideoAd");
        view.CreateAd("Lumber Rush", "Chop faster", "https://store.test/lumber", clip, Manager());
        return view;
    }
    // A missing object counts as not shown, so a negative check also passes when the reference is
    // empty.
    static bool Shown(const engine::SceneObject* object) { return object && object->IsActive(); }
    // Active is not enough: the button must also accept taps, since a close that is visible but
    // dead does not let the player out.
    static bool CloseShown(const TamberAdsInterstitialVideo& view) {
        const engine::Button* close = view.Components.CloseBtn.Get();
        return close && close->Owner().IsActive() && close->Interactable;
    }
};

TEST_F(InterstitialViewsTest, TheStillInterstitialFillsItsCloseAFifthEachRealSecondEvenWhilePaused) {
    auto& view = BuildView<TamberAdsInterstitial>("InterstitialAd");
    view.CreateAd("Lumber Rush", "Chop faster", "https://store.test/lumber", Manager());
    // With a time scale of 0 game time stands still, so a countdown based on it would never end
    // and the close would stay unusable.
    Time().SetTimeScale(0.0f); // the game paused under the ad
    engine::SceneObject& close = view.Components.CloseBtn->Owner();
    EXPECT_TRUE(close.IsActive());
    EXPECT_FALSE(Tappable(close)) << "not usable before the countdown";
    for (int second = 1; second <= 5; ++second) {
        Real(1.0);
        SCOPED_TRACE("after " + std::to_string(second) + " s");
        // Each second adds a fifth: 0.6 after three seconds, 1.0 after five. Only the full circle
        // makes the button usable.
        EXPECT_NEAR(view.Components.CloseFill->FillAmount(), 0.2f * second, 1e-5f);
        EXPECT_EQ(Tappable(close), second >= 5);
    }
    // The picture and the background behind it share one texture.
    EXPECT_EQ(view.Components.AdImage->Texture, Manager().interstitialAdImage);
    EXPECT_EQ(view.Components.AdBG->Texture, Manager().interstitialAdImage);
    EXPECT_EQ(view.Components.Icon->Texture, Manager().interstitialIcon);
    EXPECT_EQ(view.Components.Name->Value, "Lumber Rush");
    EXPECT_EQ(view.Components.PromoText->Value, "Chop faster");

    // Checked before the tap as well, so the refusal after it can only come from closing.
    ASSERT_TRUE(AdRelay::CanShowAd());
    Tap(close);
    EXPECT_FALSE(AdRelay::CanShowAd()) << "closing restarts the interstitial interval";
    EXPECT_THAT(AdEvents(), ElementsAre("Show tamberadinterstitial Lumber Rush"));
}

// The views tell the wrapper nothing themselves: display, tap and close all go
// through the manager's host, which the wrapper fills in.
TEST_F(InterstitialViewsTest, DisplayTapAndCloseReachTheWrapperOnlyThroughTheManagersHost) {
    std::vector<std::string> told;
    // This host only records what it is told and passes nothing on, so anything the wrapper still
    // notices must have come past it.
    Tamberworks::TamberAds::CrossPromoHost host;
    host.IsTypeEnabled = [](AdTypes) { return true; };
    host.CanShowInterstitial = [] { return true; };
    host.RestartInterval = [&] { told.push_back("restart"); };
    host.AdDisplayed = [&](AdTypes type, const std::string& name) {
        told.push_back("shown " + std::to_string(static_cast<int>(type)) + " " + name);
    };
    host.AdClicked = [&](AdTypes type, const std::string& name) {
        told.push_back("tapped " + std::to_string(static_cast<int>(type)) + " " + name);
    };
    // Set before CreateAd, because building the ad already reports the display.
    Manager().SetHost(host);

    auto& view = BuildView<TamberAdsInterstitial>("InterstitialAd");
    view.CreateAd("Lumber Rush", "Chop faster", "https://store.test/lumber", Manager());
    view.OpenURL();
    ASSERT_TRUE(AdRelay::CanShowAd());
    view.CloseInterstitial();

    const std::string type = std::to_string(static_cast<int>(AdTypes::INTERSTITIAL));
    // The order is checked too: display first, then the tap, then the restart on closing.
    EXPECT_THAT(told, ElementsAre("shown " + type + " Lumber Rush", "tapped " + type + " Lumber Rush", "restart"));
    EXPECT_TRUE(AdEvents().empty()) << "nothing reached the wrapper's analytics past the host";
    EXPECT_TRUE(AdRelay::CanShowAd()) << "nor its interval";
}

TEST_F(InterstitialViewsTest, TheVideoInterstitialCountsDownShowsTheStillAtTheEndAndReplays) {
    auto& view = VideoView(Clip("eight.mp4", 8));
    engine::VideoPlayer& player = *view.player;
    // Kept now because the still takes its place in AdImage at the end; the replay must bring back
    // this same texture.
    const auto surface = player.Surface();
    EXPECT_TRUE(Shown(view.LoaderPanel.Get()));
    EXPECT_FALSE(Shown(view.ReplayButton.Get()));
    EXPECT_FALSE(CloseShown(view));
    // -1 means that the close countdown has not started.
    EXPECT_EQ(view.CloseTimer, -1.0f);
    Step(); // prepared in the next frame, playing from then on
    ASSERT_TRUE(player.IsPlaying());
    EXPECT_FALSE(Shown(view.LoaderPanel.Get()));
    EXPECT_DOUBLE_EQ(view.videoMaxTimer, 8.0);

    Real(4.0);
    EXPECT_FALSE(CloseShown(view)) << "hidden for the first 5 s of playback";
    // The label shows the remaining time rounded to whole seconds: about 4 seconds into an
    // 8-second clip it reads 4.
    EXPECT_EQ(view.VideoTimer->Value, std::to_string(std::lround(8.0 - player.Time())));
    Real(1.0);
    EXPECT_TRUE(CloseShown(view));
    EXPECT_TRUE(Tappable(view.Components.CloseBtn->Owner()));
    // Here the fill is the share of the video that is left, unlike in the still ad: about 5
    // seconds in it is (8 - 5) / 8 = 0.375. The tolerance of 0.02 allows for 0.16 seconds between
    // the last update and this reading.
    EXPECT_NEAR(view.Components.CloseFill->FillAmount(), (8.0 - player.Time()) / 8.0, 0.02);

    // The waits add up to 8.25 seconds, just over the length of the clip.
    Real(3.25); // past the end
    EXPECT_TRUE(Shown(view.ReplayButton.Get()));
    EXPECT_FALSE(Shown(&view.VideoTimer->Owner()));
    EXPECT_EQ(view.Components.AdImage->Texture, Manager().interstitialAdImage)
        << "the still replaces the video";
    EXPECT_EQ(view.Components.AdBG->Texture, Manager().interstitialAdImage);

    Tap(*view.ReplayButton);
    EXPECT_FALSE(Shown(view.ReplayButton.Get()));
    EXPECT_TRUE(Shown(&view.VideoTimer->Owner()));
    EXPECT_EQ(view.Components.AdImage->Texture, surface) << "the video surface is back";
    EXPECT_TRUE(player.IsPlaying());
    // Playback starts from the beginning and does not resume at the end position.
    EXPECT_LT(player.Time(), 0.1);
    Real(2.0);
    EXPECT_EQ(view.CloseTimer, 2.0f) << "the close delay counts again from the replay";
    Real(6.5);
    EXPECT_TRUE(Shown(view.ReplayButton.Get())) << "ended again";
    // 2.0 and 6.5 seconds make 8 whole ticks. A countdown left over from the first playback would
    // add its own ticks and push the value higher.
    EXPECT_EQ(view.CloseTimer, 8.0f) << "one countdown, ticking once a second (8.5 s after the replay)";
}

TEST_F(InterstitialViewsTest, TheCloseComesWhateverTheVideoDoes) {
    // HiddenUntil is counted in real seconds from the build, not from playback, because two of the
    // cases never play anything. LoaderStays is true for exactly those two.
    struct Case {
        std::string Name;
        std::string Clip;
        double HiddenUntil; // real seconds after the build
        bool LoaderStays;
    };
    std::filesystem::create_directories(data_.Path() / "42");
    // Plain text under a video name: the file exists, but it cannot be decoded.
    test::WriteBytes(data_.Path() / "42" / "broken.mp4",
                     {'n', 'o', 't', ' ', 'a', ' ', 'v', 'i', 'd', 'e', 'o'});
    const std::vector<Case> cases = {
        {"a two-second video", Clip("two.mp4", 2), 5.0, false},
        {"a file that is no video", (data_.Path() / "42" / "broken.mp4").string(), 5.0, true},
        {"a missing file", (data_.Path() / "42" / "missing.mp4").string(), 5.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto& view = VideoView(c.Clip);
        const double built = Time().RealTime();
        // The loop stops 0.3 seconds early so that no check falls on the limit itself. With
        // quarter-second steps the last one is at about 4.75 seconds, and the full second run
        // afterwards takes the time past 5.
        while (Time().RealTime() - built < c.HiddenUntil - 0.3) {
            Step(0.25);
            ASSERT_FALSE(CloseShown(view)) << "at " << Time().RealTime() - built << " s";
        }
        Real(1.0);
        EXPECT_TRUE(CloseShown(view));
        EXPECT_TRUE(Tappable(view.Components.CloseBtn->Owner()));
        // The two-second clip removes the loader once it plays, but its close still waits for the
        // fifth second, long after its end.
        EXPECT_EQ(Shown(view.LoaderPanel.Get()), c.LoaderStays);
        // Each case closes its view and runs a frame, so that the next one does not start with the
        // old ad still open.
        Tap(view.Components.CloseBtn->Owner());
        Step();
    }
}

TEST_F(InterstitialViewsTest, ClosingTheVideoRestartsTheIntervalAndReleasesItsPictures) {
    auto& view = VideoView(Clip("six.mp4", 6));
    // Five of the six seconds: the video is still running when it is closed, so its target is in
    // use up to that moment.
    Real(5.0);
    engine::VideoPlayer& player = *view.player;
    ASSERT_FALSE(player.TargetReleased());
    Tap(view.Components.DownloadBtn->Owner());
    ASSERT_TRUE(AdRelay::CanShowAd());
    view.CloseInterstitial();
    // Read before another frame runs, which shows that the release happens during the close call
    // and does not wait for the view to be destroyed.
    EXPECT_TRUE(player.TargetReleased());
    EXPECT_FALSE(AdRelay::CanShowAd());
    EXPECT_THAT(OpenedLinks(), ElementsAre("https://store.test/lumber"));
    // The download tap is reported as a click and opens the store link; closing adds no event of
    // its own.
    EXPECT_THAT(AdEvents(), ElementsAre("Show tamberadinterstitialvideo Lumber Rush",
                                        "Clicked tamberadinterstitialvideo Lumber Rush"));
}

} // namespace
} // namespace Tamberworks::TamberAds
