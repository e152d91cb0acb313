// The local ad network on its own: loads answered after their delay and at
// their fill rate, the order of a rewarded video's events, events set as
// missing, a doubled reward, the countdown standing still while the
// application is paused, refusals before start, the record of calls (never
// the key), and its settings: presets, reading and bad values.

#include "engine/services/LocalAdNetwork.h"
#include "engine/core/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using engine::AdBannerSize;
using engine::AdEventKind;
using engine::LocalAdNetwork;
using engine::LocalAdNetworkSettings;
using FullScreen = LocalAdNetwork::FullScreen;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Every event the network sends, in order, by name.
struct Listener {
    std::vector<std::string> Heard;
    explicit Listener(LocalAdNetwork& network) {
        network.BannerLoaded.Subscribe([this] { Heard.push_back("BannerLoaded"); });
        network.BannerLoadFailed.Subscribe(
            [this](std::string why) { Heard.push_back("BannerLoadFailed " + why); });
        network.InterstitialReady.Subscribe([this] { Heard.push_back("InterstitialReady"); });
        network.InterstitialClosed.Subscribe([this] { Heard.push_back("InterstitialClosed"); });
        network.RewardedVideoAvailabilityChanged.Subscribe(
            [this](bool available) { Heard.push_back(available ? "Available" : "Unavailable"); });
        network.RewardedVideoRewarded.Subscribe([this] { Heard.push_back("Rewarded"); });
        network.RewardedVideoClosed.Subscribe([this] { Heard.push_back("RewardedClosed"); });
    }
};

LocalAdNetworkSettings Settings(float delay = 1.0f, float fill = 1.0f) {
    LocalAdNetworkSettings s;
    s.LoadDelay = delay;
    s.FillRate = fill;
    s.VideoSeconds = 2.0f;
    return s;
}

TEST(LocalAdNetwork, LoadsAnswerAfterTheirDelayInALaterPoll) {
    LocalAdNetwork network(Settings(1.0f));
    Listener events(network);
    network.Poll(0.0);
    network.Start("key");
    network.LoadBanner(AdBannerSize::Large, engine::AdBannerTop);
    network.LoadInterstitial();
    network.Poll(0.99);
    EXPECT_TRUE(events.Heard.empty());
    network.Poll(1.0);
    EXPECT_THAT(events.Heard, ElementsAre("Available", "BannerLoaded", "InterstitialReady"));
    EXPECT_TRUE(network.BannerShown()) << "a loaded banner is visible until hidden";
    EXPECT_EQ(network.BannerSize(), AdBannerSize::Large);
    EXPECT_EQ(network.BannerPosition(), engine::AdBannerTop);
    network.HideBanner();
    EXPECT_FALSE(network.BannerShown());
    network.DisplayBanner();
    EXPECT_TRUE(network.BannerShown());
    network.DestroyBanner();
    network.DisplayBanner();
    EXPECT_FALSE(network.BannerShown()) << "nothing left to display";
}

TEST(LocalAdNetwork, TheFillRateIsDrawnFromItsSeedSoARunRepeats) {
    const auto fills = [](uint32_t seed) {
        LocalAdNetworkSettings s = Settings(0.0f, 0.5f);
        s.Seed = seed;
        LocalAdNetwork network(s);
        int ready = 0;
        network.InterstitialReady.Subscribe([&] { ++ready; });
        network.Start("key");
        std::string pattern;
        for (int i = 0; i < 40; ++i) {
            const int before = ready;
            network.LoadInterstitial();
            network.Poll(i);
            pattern += ready > before ? 'F' : '-';
        }
        return pattern;
    };
    EXPECT_EQ(fills(7), fills(7));
    EXPECT_NE(fills(7), fills(8));
    const std::string pattern = fills(7);
    EXPECT_NE(pattern.find('F'), std::string::npos);
    EXPECT_NE(pattern.find('-'), std::string::npos);

    LocalAdNetwork none(Settings(0.0f, 0.0f));
    Listener events(none);
    none.Start("key");
    none.LoadBanner(AdBannerSize::Smart, 2);
    none.Poll(0.0);
    EXPECT_THAT(events.Heard, ElementsAre("Unavailable", "BannerLoadFailed No fill"));
}

struct OrderCase {
    const char* Name;
    const char* Preset;
    std::vector<std::string> Heard; // after the video was watched and closed
};

TEST(LocalAdNetwork, AWatchedVideoReportsItsRewardAndCloseAsConfigured) {
    const OrderCase cases[] = {
        {"RewardBeforeClose", "reward-before-close", {"Rewarded", "RewardedClosed"}},
        {"CloseBeforeReward", "close-before-reward", {"RewardedClosed", "Rewarded"}},
        {"RewardMissing", "reward-missing", {"RewardedClosed"}},
        {"RewardTwice", "reward-twice", {"Rewarded", "Rewarded", "RewardedClosed"}},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.Name);
        LocalAdNetworkSettings s = *engine::LocalAdNetworkPreset(c.Preset);
        s.LoadDelay = 0.0f;
        s.VideoSeconds = 2.0f;
        LocalAdNetwork network(s);
        network.Start("key");
        network.Poll(0.0);
        ASSERT_TRUE(network.IsRewardedVideoAvailable());
        network.ShowRewardedVideo();
        EXPECT_FALSE(network.IsRewardedVideoAvailable()) << "the video is used up";
        Listener events(network);
        network.Poll(1.99);
        EXPECT_GT(network.VideoSecondsLeft(), 0.0);
        network.Poll(2.0);
        EXPECT_EQ(network.VideoSecondsLeft(), 0.0);
        ASSERT_TRUE(network.Close());
        EXPECT_EQ(events.Heard, c.Heard);
        network.Poll(2.0);
        EXPECT_TRUE(network.IsRewardedVideoAvailable()) << "the next video loads";
    }
}

TEST(LocalAdNetwork, AVideoClosedEarlyOrPausedEarnsNothingUntilItHasPlayedItsLength) {
    LocalAdNetwork network(Settings(0.0f));
    network.Start("key");
    network.Poll(0.0);
    network.ShowRewardedVideo();
    network.SetApplicationPaused(true);
    network.Poll(5.0); // in the background the video stands still
    EXPECT_DOUBLE_EQ(network.VideoSecondsLeft(), 2.0);
    network.SetApplicationPaused(false);
    network.Poll(6.0);
    EXPECT_DOUBLE_EQ(network.VideoSecondsLeft(), 1.0);
    Listener events(network);
    ASSERT_TRUE(network.Close());
    EXPECT_THAT(events.Heard, ElementsAre("RewardedClosed"));
    EXPECT_EQ(network.History().back().RewardsSent, 0);
    EXPECT_FALSE(network.Close()) << "nothing left on screen";
}

TEST(LocalAdNetwork, OneFullScreenAdAtATimeAndAnInterstitialShowsOnce) {
    LocalAdNetworkSettings s = Settings(0.0f);
    s.MissingEvents = {AdEventKind::InterstitialClosed};
    LocalAdNetwork network(s);
    Listener events(network);
    network.Start("key");
    network.LoadInterstitial();
    network.Poll(0.0);
    network.ShowInterstitial();
    EXPECT_EQ(network.OnScreen(), FullScreen::Interstitial);
    network.ShowRewardedVideo();
    EXPECT_EQ(network.OnScreen(), FullScreen::Interstitial) << "refused: another ad is on screen";
    ASSERT_TRUE(network.Close());
    network.ShowInterstitial();
    EXPECT_EQ(network.OnScreen(), FullScreen::None) << "the one loaded was used up";
    EXPECT_THAT(events.Heard, ElementsAre("Available", "InterstitialReady"))
        << "the close was set as missing";
    ASSERT_EQ(network.History().size(), 1u);
    EXPECT_GE(network.History()[0].ClosedAt, 0.0);
}

TEST(LocalAdNetwork, NothingLoadsBeforeAStartWithAKeyAndTheKeyIsNeverRecordedOrLogged) {
    engine::Log::ClearHistory();
    LocalAdNetwork network(Settings(0.0f));
    Listener events(network);
    network.LoadBanner(AdBannerSize::Smart, 2);
    network.Start("");
    network.LoadInterstitial();
    network.Poll(1.0);
    EXPECT_TRUE(events.Heard.empty());
    EXPECT_FALSE(network.Started());
    EXPECT_TRUE(engine::Log::Contains("start refused: an app key is required"));
    network.SetConsent(false);
    network.SetFlag("do_not_sell", "true");
    network.CheckIntegration();
    network.Start("key-canary-1234");
    EXPECT_TRUE(network.Started());
    EXPECT_EQ(network.AppKey(), "key-canary-1234");
    EXPECT_THAT(network.Calls(),
                ElementsAre("LoadBanner Smart 2", "Start", "LoadInterstitial", "SetConsent false",
                            "SetFlag do_not_sell=true", "CheckIntegration", "Start"));
    for (const auto& line : engine::Log::History())
        EXPECT_THAT(line.Text, Not(HasSubstr("key-canary")));
}

TEST(LocalAdNetworkSettingsTest, PresetsRecordsAndBadValues) {
    for (auto name : engine::LocalAdNetworkPresetNames())
        EXPECT_TRUE(engine::LocalAdNetworkPreset(name)) << name;
    EXPECT_FALSE(engine::LocalAdNetworkPreset("never-heard-of"));
    EXPECT_EQ(engine::LocalAdNetworkPreset("no-fill")->FillRate, 0.0f);
    EXPECT_FALSE(engine::LocalAdNetworkPreset("reward-missing")->Sends(AdEventKind::RewardedVideoRewarded));

    auto read = engine::ReadLocalAdNetworkSettings(
        R"({"LoadDelay": 0.5, "Order": "CloseBeforeReward", "MissingEvents": ["BannerLoaded"]})");
    ASSERT_TRUE(read) << read.Reason();
    EXPECT_FLOAT_EQ(read->LoadDelay, 0.5f);
    EXPECT_EQ(read->Order, engine::RewardOrder::CloseBeforeReward);
    EXPECT_FALSE(read->Sends(AdEventKind::BannerLoaded));
    EXPECT_FLOAT_EQ(read->FillRate, 1.0f) << "unnamed fields keep their defaults";

    for (const char* bad : {R"({"FillRate": 1.5})", R"({"LoadDelay": -1})", "[1]", "not json"}) {
        const auto refused = engine::ReadLocalAdNetworkSettings(bad);
        ASSERT_FALSE(refused) << bad;
        EXPECT_FALSE(refused.Reason().empty()) << bad;
    }
}

} // namespace
