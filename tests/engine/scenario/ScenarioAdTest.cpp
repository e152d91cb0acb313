// The `ad close` and `ad reward` steps over the local ad network's test ads:
// closing through the drawn close button, a rewarded video played to its end
// before its close is tapped (so its reward is earned) against one closed at
// once (so it is not), and the failures when nothing is on screen.

#include "ScenarioFixture.h"

#include "engine/services/EngineServices.h"
#include "engine/services/LocalAdNetwork.h"

#include "engine/scenario/ScriptParser.h"

namespace {

using namespace test;
using FullScreen = engine::LocalAdNetwork::FullScreen;

class ScenarioAdTest : public ScenarioTest {
protected:
    void SetUp() override {
        ScenarioTest::SetUp();
        engine::LocalAdNetworkSettings settings;
        settings.LoadDelay = 0.0f;
        settings.VideoSeconds = 3.0f;
        Network().Configure(settings);
        Network().Start("key");
        Network().RewardedVideoRewarded.Subscribe([this] { ++rewards_; });
        Step();
    }
    engine::LocalAdNetwork& Network() {
        return dynamic_cast<engine::LocalAdNetwork&>(World().GetServices().Ads());
    }
    int rewards_ = 0;
};

TEST_F(ScenarioAdTest, AdCloseTapsTheCloseButtonOfTheAdOnScreen) {
    Network().LoadInterstitial();
    Step();
    Network().ShowInterstitial();
    Step(); // drawn by the frame, as when the game shows one
    const auto outcome = Run("expect active TestAds/Interstitial\n"
                             "ad close\n"
                             "expect inactive TestAds/Interstitial\n");
    EXPECT_EQ(outcome.ExitCode, 0) << outcome.Summary;
    EXPECT_EQ(Network().OnScreen(), FullScreen::None);

    const auto nothing = Run("ad close\n");
    EXPECT_EQ(nothing.Summary, "Scenario failed: line 1: ad close: no test ad is on screen");
}

TEST_F(ScenarioAdTest, AdRewardWatchesTheVideoToItsEndWhileAdCloseForfeitsIt) {
    Network().ShowRewardedVideo();
    const double shownAt = Time().RealTime();
    Step();
    auto outcome = Run("ad reward\nexpect inactive TestAds/RewardedVideo\n");
    EXPECT_EQ(outcome.ExitCode, 0) << outcome.Summary;
    EXPECT_EQ(rewards_, 1);
    EXPECT_GE(Time().RealTime() - shownAt, 3.0) << "the video played its length";
    ASSERT_EQ(Network().History().size(), 1u);
    EXPECT_EQ(Network().History()[0].RewardsSent, 1);

    Step(); // the next video loads
    Network().ShowRewardedVideo();
    Step();
    outcome = Run("ad close\n");
    EXPECT_EQ(outcome.ExitCode, 0) << outcome.Summary;
    EXPECT_EQ(rewards_, 1) << "closed before its end: no reward";
}

TEST_F(ScenarioAdTest, AdRewardFailsWithoutAVideoOrWhenTheVideoLeavesEarly) {
    EXPECT_EQ(Run("ad reward\n").Summary, "Scenario failed: line 1: ad reward: no test ad is on screen");
    Network().LoadInterstitial();
    Step();
    Network().ShowInterstitial();
    Step();
    EXPECT_EQ(Run("ad reward\n").Summary,
              "Scenario failed: line 1: ad reward: no rewarded video is on screen (an interstitial is)");
    Network().Close();
    Step();
    Network().ShowRewardedVideo();
    Step();
    const auto parsed = engine::scenario::ParseScript("ad reward\n");
    engine::scenario::ScenarioRunner runner(Engine(), parsed.Value);
    runner.BeforeFrame();
    Step();
    runner.AfterFrame();
    Network().Close(); // closed by something else before its end
    runner.BeforeFrame();
    Step();
    runner.AfterFrame();
    EXPECT_EQ(runner.Summary(),
              "Scenario failed: line 1: ad reward: the rewarded video left the screen before its end");
}

} // namespace
