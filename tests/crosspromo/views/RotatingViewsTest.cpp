// The views that stay on screen and rotate, with the real manager (its
// creatives not ready, so each rotation request shows in its refusal line):
// the icon's wait in game time, the video's request at each end (with its
// position when it was placed), the native video's request at its end, and
// for a view rebuilt five times one display report per build and one link
// and one tap report per tap.

#include "tests/crosspromo/views/ViewsFixture.h"

#include "crosspromo/views/TamberAdsBanner.h"
#include "crosspromo/views/TamberAdsIcon.h"
#include "crosspromo/views/TamberAdsNative.h"
#include "crosspromo/views/TamberAdsNativeVideo.h"
#include "crosspromo/views/TamberAdsVideo.h"

#include <gmock/gmock.h>

namespace Tamberworks::TamberAds {
namespace {

using test::RelaySettings;
using test::ViewsTest;
using ::testing::ElementsAre;

// Each rotation request is turned down with this line, so counting it in the log counts how often
// the view asked the manager for the next icon.
constexpr const char* kIconRefused = "AdRelayKit: Icon Ad either not enabled or not ready!";

TEST_F(ViewsTest, TheIconAsksForTheNextIconAfterTwelveSecondsOfGameTimeOnce) {
    auto& view = BuildView<TamberAdsIcon>("IconAd");
    view.CreateAd(Manager(), "Lumber Rush", "https://store.test/lumber");
    Time().SetTimeScale(0.5f); // 12 s of game time take 24 s
    // At half speed 23.5 real seconds are 11.75 of game time, just short of the wait. One more
    // real second gives 12.25 and passes it.
    RunReal(23.5);
    EXPECT_EQ(CountLogged(kIconRefused), 0u);
    RunReal(1.0);
    EXPECT_EQ(CountLogged(kIconRefused), 1u);
    // These 30 seconds are 15 of game time, long enough for a second wait of twelve to run out if
    // the timer had been restarted.
    RunReal(30.0);
    EXPECT_EQ(CountLogged(kIconRefused), 1u) << "a refused rotation ends the timer";
    EXPECT_EQ(view.Components.Name->Value, "Lumber Rush") << "the icon on screen stays";
}

TEST_F(ViewsTest, ARebuildRestartsTheIconWait) {
    auto& view = BuildView<TamberAdsIcon>("IconAd");
    view.CreateAd(Manager(), "Lumber Rush", "https://store.test/lumber");
    RunReal(8.0);
    view.CreateAd(Manager(), "Reef Diver", "https://store.test/reef");
    // Sixteen seconds have passed since the first build but only eight since the second, so a
    // surviving first wait would have logged by now. A further 4.5 seconds bring the second wait
    // to 12.5.
    RunReal(8.0);
    EXPECT_EQ(CountLogged(kIconRefused), 0u) << "the first wait was stopped by the rebuild";
    RunReal(4.5);
    EXPECT_EQ(CountLogged(kIconRefused), 1u);
}

TEST_F(ViewsTest, TheVideoAsksForTheNextVideoAtItsEndWhereItWasPlaced) {
    // Disabling the type makes both shows refuse, and the wording reveals whether the view called
    // the plain one or the one with a position.
    RelaySettings::Instance().enableVideoAd = false; // the two shows refuse with different words
    struct Case {
        bool Positioned;
        const char* Refusal;
    };
    // Each case looks for its own refusal text, so the line logged by the first case does not
    // count towards the second.
    for (const Case c : {Case{false, "AdRelayKit: Video Ad either not enabled or not ready!"},
                         Case{true, "AdRelayKit: Video Ad not enabled !"}}) {
        SCOPED_TRACE(c.Positioned ? "placed" : "where the template puts it");
        auto& view = BuildView<TamberAdsVideo>("VideoAd");
        const std::string clip = Clip("three.mp4", 3);
        if (c.Positioned)
            view.CreateAdWithPosition(300.0f, 200.0f, clip, "Lumber Rush", "https://store.test/lumber",
                                      Manager());
        else
            view.CreateAd(clip, "Lumber Rush", "https://store.test/lumber", Manager());
        EXPECT_EQ(view.AppName->Value, "Lumber Rush");
        // The clip lasts three seconds: at 2.5 it is still playing and nothing has been asked. At
        // 3.5 it has ended and the request is in the log.
        RunReal(2.5);
        EXPECT_TRUE(view.player->IsPlaying()) << "it plays without being prepared first";
        EXPECT_FALSE(Logged(c.Refusal));
        RunReal(1.0);
        EXPECT_EQ(CountLogged(c.Refusal), 1u);
        // The view is removed and a frame is run so that it cannot ask again while the next case
        // is running.
        World().Destroy(&view.Owner());
        Step();
    }
}

TEST_F(ViewsTest, TheNativeVideoPlaysOnceReadyAsksForTheNextAtItsEndAndReportsAsNative) {
    auto& view = BuildView<TamberAdsNativeVideo>("NativeVideoAd");
    // The five builds follow each other without a frame in between, so any listener or callback
    // added per build would pile up and show as repeated requests, links or reports below.
    for (int build = 0; build < 5; ++build)
        view.CreateAd(Manager(), "Lumber Rush", "Chop faster", Clip("two.mp4", 2),
                      "https://store.test/lumber");
    // The loader covers the view until the clip is prepared, which takes a frame. Hence the step
    // before it is expected to be gone.
    EXPECT_TRUE(view.LoaderPanel->IsActive());
    Step();
    EXPECT_FALSE(view.LoaderPanel->IsActive());
    EXPECT_TRUE(view.player->IsPlaying());
    Tap(view.Components.DownloadBtn->Owner());
    // Runs past the end of the two-second clip so that the request for the next native video is
    // made.
    RunReal(2.5);
    EXPECT_EQ(CountLogged("AdRelayKit: Native Video Ad either not enabled or not ready!"), 1u)
        << "one request for the next native video, however often the view was built";
    EXPECT_THAT(OpenedLinks(), ElementsAre("https://store.test/lumber"));
    // Every build reports one display but the tap reports one click. Both carry the native source
    // name, with nothing to mark the video form.
    std::vector<std::string> expected(5, "Show tamberadnative Lumber Rush");
    expected.push_back("Clicked tamberadnative Lumber Rush");
    EXPECT_EQ(AdEvents(), expected);
}

TEST_F(ViewsTest, AViewBuiltFiveTimesOpensTheLinkOnceForOneTap) {
    // Describes one kind of view: how to build it for a given round, where its download button
    // sits, and which source name its reports carry. The round number goes into the name and link,
    // so the results show which build a tap used.
    struct Case {
        std::string Template;
        std::function<void(engine::SceneObject&, int)> Build;
        std::function<engine::SceneObject*(engine::SceneObject&)> Download;
        std::string Source;
    };
    const std::vector<Case> cases = {
        {"IconAd",
         [this](engine::SceneObject& o, int i) {
             o.Get<TamberAdsIcon>()->CreateAd(Manager(), "Game" + std::to_string(i),
                                              "https://store.test/" + std::to_string(i));
         },
         [](engine::SceneObject& o) { return &o.Get<TamberAdsIcon>()->Components.DownloadBtn->Owner(); },
         "tamberadicon"},
        {"BannerAd",
         [](engine::SceneObject& o, int i) {
             // The banner is built with null as its first argument, where the icon and native
             // cases pass the manager.
             o.Get<TamberAdsBanner>()->CreateAd(nullptr, "Game" + std::to_string(i), "promo",
                                                "https://store.test/" + std::to_string(i));
         },
         [](engine::SceneObject& o) { return &o.Get<TamberAdsBanner>()->Components.DownloadBtn->Owner(); },
         "tamberadbanner"},
        {"NativeAd",
         [this](engine::SceneObject& o, int i) {
             o.Get<TamberAdsNative>()->CreateAd(Manager(), "Game" + std::to_string(i), "promo",
                                                "https://store.test/" + std::to_string(i));
         },
         [](engine::SceneObject& o) { return &o.Get<TamberAdsNative>()->Components.DownloadBtn->Owner(); },
         "tamberadnative"},
        {"VideoAd",
         [this](engine::SceneObject& o, int i) {
             // The ten-second clip is far longer than the case runs, so no request at its end can
             // mix into the reports.
             o.Get<TamberAdsVideo>()->CreateAd(Clip("ten.mp4", 10), "Game" + std::to_string(i),
                                               "https://store.test/" + std::to_string(i), Manager());
         },
         [](engine::SceneObject& o) { return &o.FindBelow<engine::Button>()->Owner(); }, "tamberadvideo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Template);
        // Links and events accumulate over the whole test, so the sizes are noted first and only
        // the entries added after them are compared.
        const size_t links = OpenedLinks().size();
        const size_t events = AdEvents().size();
        engine::SceneObject& view = Build(c.Template);
        // The same view object is filled five times, as happens to a view that is refreshed in
        // place during rotation.
        for (int i = 0; i < 5; ++i)
            c.Build(view, i);
        Tap(*c.Download(view));
        // Only the link of the last round, number 4, may open. A listener left from an earlier
        // round would add its own link to the list.
        EXPECT_EQ(
            std::vector<std::string>(OpenedLinks().begin() + static_cast<long>(links), OpenedLinks().end()),
            std::vector<std::string>{"https://store.test/4"});
        const std::vector<std::string> all = AdEvents();
        std::vector<std::string> expected;
        // The displays are reported in build order as Game0 to Game4, followed by a single click
        // for Game4.
        for (int i = 0; i < 5; ++i)
            expected.push_back("Show " + c.Source + " Game" + std::to_string(i));
        expected.push_back("Clicked " + c.Source + " Game4");
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(events), all.end()), expected);
        World().Destroy(&view);
        Step();
    }
}

} // namespace
} // namespace Tamberworks::TamberAds

namespace Tamberworks::TamberAds {
namespace {

using test::ViewsTest;

// Checks the order of teardown for both looping kinds of video view: the pictures are released at
// once, while the objects themselves go with the next frame.
TEST_F(ViewsTest, DestroyingAVideoViewReleasesItsPicturesFirst) {
    auto& video = BuildView<TamberAdsVideo>("VideoAd");
    video.CreateAd(Clip("two.mp4", 2), "Lumber Rush", "https://store.test/lumber", Manager());
    auto& native = BuildView<TamberAdsNativeVideo>("NativeVideoAd");
    native.CreateAd(Manager(), "Lumber Rush", "promo", Clip("two.mp4", 2), "https://store.test/lumber");
    Step();
    // These references follow the players' lifetime and turn false once the objects are destroyed,
    // so they can still be tested at the end, where raw pointers would dangle.
    engine::Ref<engine::VideoPlayer> videoPlayer = video.player.Get(), nativePlayer = native.player.Get();
    // Both targets must still be held here, or finding them released below would say nothing about
    // DestroyAd.
    ASSERT_FALSE(videoPlayer->TargetReleased());
    ASSERT_FALSE(nativePlayer->TargetReleased());
    Manager().DestroyAd(Shared::AdTypes::VIDEO);
    Manager().DestroyAd(Shared::AdTypes::NATIVEVIDEO);
    // Read before the next step, while the players still exist, which places the release inside
    // DestroyAd.
    EXPECT_TRUE(videoPlayer->TargetReleased());
    EXPECT_TRUE(nativePlayer->TargetReleased());
    Step();
    EXPECT_FALSE(videoPlayer) << "the views are gone";
    EXPECT_FALSE(nativePlayer);
}

} // namespace
} // namespace Tamberworks::TamberAds
