// The local network's test ads as UI over a game: nothing until something is
// shown, the banner strip at its place, full-screen ads that catch every tap
// and close through their button as a finger taps it, the video's countdown,
// and the elements surviving a scene change.

#include "support/TestEngine.h"

#include "engine/adview/TestAdOverlay.h"
#include "engine/core/SceneLoader.h"
#include "engine/services/EngineServices.h"
#include "engine/services/LocalAdNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiHitTest.h"
#include "engine/ui/UiRect.h"

#include <gtest/gtest.h>

namespace {

using engine::TestAdOverlay;
using FullScreen = engine::LocalAdNetwork::FullScreen;

// Runs a whole engine on a temporary data folder and drives its local ad network directly, so a
// test calls the network, steps frames and then looks for the overlay's objects in the world by
// path. SetUp configures the network before starting it and runs one frame, so a test body begins
// with the network already started. Taps go in through the world's input, the same way a finger's
// would.
class TestAdOverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::ClearHistory();
        engine_ = std::make_unique<engine::Engine>(test::TestOptions(data_.Path(), SURVIVAL_ASSETS_DIR));
        engine::LocalAdNetworkSettings settings;
        // With no load delay a requested ad needs only a frame or two, not seconds of simulated
        // time.
        settings.LoadDelay = 0.0f;
        settings.VideoSeconds = 2.0f;
        Network().Configure(settings);
        Network().Start("key");
        Step();
    }
    // The engine goes first, while the data folder it was given still exists.
    void TearDown() override { engine_.reset(); }

    engine::World& World() { return engine_->GetWorld(); }
    // A cast to a reference throws when the ad service is of another type, so a wrong set-up fails
    // here instead of handing out a null network.
    engine::LocalAdNetwork& Network() {
        return dynamic_cast<engine::LocalAdNetwork&>(World().GetServices().Ads());
    }
    void Step(double delta = 1.0 / 60.0) { engine_->Step(delta); }
    // An object that is missing and one that is inactive both give false. A test that must tell
    // them apart has to ask Find itself.
    bool Shown(const char* path) {
        engine::SceneObject* object = World().Find(path);
        return object && object->IsActive();
    }
    // A finger's tap at a screen point, applied in the next frame.
    void Tap(glm::vec2 point) {
        // Press and release are both queued before the one step, so a single frame handles the
        // complete tap.
        World().GetInput().Push(engine::InputEvent::At(engine::InputEvent::Kind::PointerDown, point));
        World().GetInput().Push(engine::InputEvent::At(engine::InputEvent::Kind::PointerUp, point));
        Step();
    }

    // Declared before the engine, so it is destroyed after it even without the reset in TearDown.
    test::TempFolder data_;
    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(TestAdOverlayTest, NothingIsCreatedUntilTheNetworkShowsSomething) {
    Step();
    // Null is asked for rather than Shown being false, because an overlay created early but left
    // inactive would pass the weaker check.
    EXPECT_EQ(World().Find(TestAdOverlay::RootName), nullptr);
    Network().LoadBanner(engine::AdBannerSize::Smart, engine::AdBannerBottom);
    Step();
    Step();
    EXPECT_TRUE(Shown(TestAdOverlay::BannerPath));
    EXPECT_FALSE(Shown(TestAdOverlay::InterstitialPath));
}

TEST_F(TestAdOverlayTest, TheBannerIsAStripAtItsPlaceAndFollowsHideAndDisplay) {
    // Both places run in one engine, so the second pass also covers a banner that is loaded and
    // displayed again after having been hidden.
    for (int position : {engine::AdBannerTop, engine::AdBannerBottom}) {
        SCOPED_TRACE(position);
        Network().LoadBanner(engine::AdBannerSize::Large, position);
        Step();
        Step();
        engine::UiNode node;
        ASSERT_TRUE(engine::FindUiNode(World().GetScreen(), *World().Find(TestAdOverlay::BannerPath), node));
        EXPECT_FLOAT_EQ(node.Rect.Size().x, static_cast<float>(World().GetScreen().Width));
        if (position == engine::AdBannerTop) {
            // Screen heights are counted upwards: the top banner's upper edge is at the screen
            // height, the bottom banner's lower edge at 0.
            EXPECT_FLOAT_EQ(node.Rect.Max.y, static_cast<float>(World().GetScreen().Height));
        } else {
            EXPECT_FLOAT_EQ(node.Rect.Min.y, 0.0f);
        }
        EXPECT_EQ(World().Find("TestAds/Banner/Label")->Get<engine::TextLabel>()->Value,
                  "Test banner (Large)");
        Network().HideBanner();
        Step();
        EXPECT_FALSE(Shown(TestAdOverlay::BannerPath));
    }
}

TEST_F(TestAdOverlayTest, AFullScreenAdCatchesEveryTapAndItsCloseButtonClosesIt) {
    // A game button under the ad, on the game's own canvas.
    engine::SceneObject& canvas = World().CreateObject("Game");
    canvas.Add<engine::Canvas>();
    engine::SceneObject& play = World().CreateObject("Play", &canvas.GetTransform());
    auto& rect = play.Add<engine::UiRect>();
    // Large enough to lie under the point (640, 360) that is tapped below; the last tap of the
    // test, which does count, proves that it does.
    rect.SizeOverAnchors = {400.0f, 400.0f};
    play.Add<engine::Image>();
    int clicks = 0;
    play.Add<engine::Button>().OnClick.AddListener([&] { ++clicks; });

    Network().LoadInterstitial();
    Step();
    Network().ShowInterstitial();
    Step();
    ASSERT_TRUE(Shown(TestAdOverlay::InterstitialPath));
    // Asks whether a click would reach the button without sending one, so the covering is tested
    // apart from the tap that follows.
    const engine::ClickCheck game = engine::CheckClick(World(), World().GetScreen(), play);
    EXPECT_FALSE(game.Ok) << "the game's button is covered";
    Tap({640.0f, 360.0f});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(Network().OnScreen(), FullScreen::Interstitial)
        << "a tap beside the close button closes nothing";

    const engine::ClickCheck close =
        engine::CheckClick(World(), World().GetScreen(), *World().Find(TestAdOverlay::InterstitialClosePath));
    // The tap uses the point this check found, which only means something when the check
    // succeeded, so the test stops here otherwise.
    ASSERT_TRUE(close.Ok) << close.Why;
    Tap(close.Point);
    EXPECT_EQ(Network().OnScreen(), FullScreen::None);
    // The network reports the ad as closed in the frame of the tap; the overlay is given one more
    // frame before its object must be hidden.
    Step();
    EXPECT_FALSE(Shown(TestAdOverlay::InterstitialPath));
    Tap({640.0f, 360.0f});
    EXPECT_EQ(clicks, 1) << "the game is reachable again";
}

TEST_F(TestAdOverlayTest, TheVideoCountsDownAndSaysWhenItsRewardIsEarned) {
    Network().ShowRewardedVideo();
    Step(0.5);
    ASSERT_TRUE(Shown(TestAdOverlay::VideoPath));
    // The label is looked up once and read after later steps, so the countdown has to change this
    // label's text, not replace the label.
    auto* countdown = World().Find(TestAdOverlay::VideoCountdownPath)->Get<engine::TextLabel>();
    EXPECT_EQ(countdown->Value, "Reward in 2 s");
    // The steps add up to 0.5, 1.25 and 2.25 s of a 2 s video. The 1.5 s left at first read as 2
    // and the 0.75 s left next as 1, so the seconds are rounded up and the text never promises the
    // reward too early.
    Step(0.75);
    EXPECT_EQ(countdown->Value, "Reward in 1 s");
    Step(1.0);
    EXPECT_EQ(countdown->Value, "Reward earned: close the video to collect it");
}

TEST_F(TestAdOverlayTest, TheAdStaysOnScreenAcrossASceneChange) {
    Network().ShowRewardedVideo();
    Step();
    // The change happens within this call, not at some later frame, so the following step already
    // runs in the new scene.
    engine_->Scenes().ChangeSceneNow("Sample");
    Step();
    EXPECT_TRUE(Shown(TestAdOverlay::VideoPath));
}

} // namespace
