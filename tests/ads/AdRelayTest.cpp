// The mediation wrapper over the local ad network on the simulated clock: one
// wrapper per process, the network's initialisation and its calls in order,
// the interstitial interval, the banner's cycle, interstitials, rewarded
// videos and their reward events, and application pause.

#include "AdsFixture.h"

#include <gmock/gmock.h>

namespace {

using namespace test;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

// Also checked for absence when the interval is switched off.
constexpr const char* kRefused = "AdRelayKit: Cannot show interstitial before 30 seconds !";

// Adds two shortcuts to AdsTest: a wrapper already past initialisation, and one round of loading
// and showing. Tests about a missing key or the time before initialisation call CreateRelay
// themselves.
class AdRelayTest : public AdsTest {
protected:
    // A wrapper initialised straight from a configured key, without the consent flow.
    AdRelay& Initialised(bool timer = true, float seconds = 20.0f) {
        // The settings are written before CreateRelay because the interval already counts from the
        // wrapper's creation.
        auto& s = RelaySettings::Instance();
        s.EnableTimer = timer;
        s.TimerValue = seconds;
        s.MEDKEY_Google = "configured-key";
        AdRelay& relay = CreateRelay();
        relay.InitializeMediation();
        return relay;
    }
    // Loads an interstitial and shows it; true when it is on screen.
    bool ShowOne(AdRelay& relay) {
        // The request only asks for a load; Step lets it arrive. A false result can therefore mean
        // that nothing was loaded or that the interval refused the show.
        relay.RequestInterstitial();
        Step();
        return relay.ShowInterstitial() && Network().OnScreen() == FullScreen::Interstitial;
    }
};

TEST_F(AdRelayTest, ASecondWrapperDestroysItselfAndTheFirstStays) {
    AdRelay& first = CreateRelay();
    AdRelay& second = World().CreateObjectWith<AdRelay>("AnotherAdRelay");
    EXPECT_EQ(AdRelay::Instance(), &first);
    // Destruction is deferred: the object is marked at once but is gone from the world only after
    // the Step below.
    EXPECT_TRUE(second.Owner().IsDestroying());
    Step();
    EXPECT_EQ(World().Find("AnotherAdRelay"), nullptr);
    EXPECT_EQ(AdRelay::Instance(), &first);
}

struct ConsentCallsCase {
    const char* Name;
    // 1 means consent was given; 2 is stored but counts as no consent, the same as nothing stored.
    int Preference; // 0: none stored
    bool Validation;
    std::vector<std::string> Calls;
};

// do_not_sell is the opposite of the consent value, and CheckIntegration appears only with
// Validation on. The last two cases expect the same calls, which pins down that a stored 2 and a
// missing preference are treated alike.
const ConsentCallsCase kConsentCalls[] = {
    {"ConsentGiven",
     1,
     true,
     {"SetConsent true", "SetFlag do_not_sell=false", "SetFlag is_child_directed=false",
      "SetFlag AdColony_COPPA=false", "SetFlag AppLovin_AgeRestrictedUser=false", "CheckIntegration",
      "Start"}},
    {"QuestionOpen",
     2,
     false,
     {"SetConsent false", "SetFlag do_not_sell=true", "SetFlag is_child_directed=false",
      "SetFlag AdColony_COPPA=false", "SetFlag AppLovin_AgeRestrictedUser=false", "Start"}},
    {"NoPreference",
     0,
     false,
     {"SetConsent false", "SetFlag do_not_sell=true", "SetFlag is_child_directed=false",
      "SetFlag AdColony_COPPA=false", "SetFlag AppLovin_AgeRestrictedUser=false", "Start"}},
};

TEST_F(AdRelayTest, InitialisationHandsTheConsentAndFlagsOverBeforeStartingWithTheKey) {
    for (const ConsentCallsCase& c : kConsentCalls) {
        SCOPED_TRACE(c.Name);
        // Each case needs a fresh start, since the recorded calls are compared as a whole list and
        // one case stores no preference.
        StartEngine();
        if (c.Preference) Prefs().SetInt("ConsentGiven", c.Preference);
        RelaySettings::Instance().Validation = c.Validation;
        int raised = 0;
        // Subscribed before Initialised, because the event is raised while that call runs.
        AdRelay::OnMediationInitialized.Subscribe([&] { ++raised; });
        AdRelay& relay = Initialised();
        EXPECT_TRUE(relay.IsInitialized);
        EXPECT_EQ(relay.ConsentGiven, c.Preference == 1);
        EXPECT_EQ(raised, 1);
        EXPECT_EQ(Network().Calls(), c.Calls);
        EXPECT_EQ(Network().AppKey(), "configured-key");
        EXPECT_TRUE(Logged("AdRelayKit: Initializing Crosspromo!"));
        EXPECT_NE(relay.Analytics(), nullptr) << "analytics starts with the mediation";
    }
}

// Initialised still fills in the Google key, so finding the Apple key at the network shows that
// the platform decided between them.
TEST_F(AdRelayTest, AppleBuildsStartWithTheAppleKey) {
    RelaySettings::Instance().Platform = Tamberworks::Shared::Platforms::Apple;
    RelaySettings::Instance().MEDKEY_Apple = "apple-key";
    AdRelay& relay = Initialised();
    EXPECT_TRUE(relay.IsInitialized);
    EXPECT_EQ(Network().AppKey(), "apple-key");
}

TEST_F(AdRelayTest, AnEmptyKeyAbortsWithoutAnyNetworkCallButStartsTheRest) {
    // Uses CreateRelay directly, as Initialised would write a key.
    AdRelay& relay = CreateRelay();
    relay.InitializeMediation();
    EXPECT_FALSE(relay.IsInitialized);
    EXPECT_TRUE(Logged("AdRelayKit: Mediation key is empty. Aborting initialization !"));
    EXPECT_THAT(Network().Calls(), IsEmpty());
    EXPECT_EQ(Network().InterstitialReady.Count(), 0u) << "the network's events stay unsubscribed";
    EXPECT_TRUE(relay.CrossPromoStarted());
    EXPECT_NE(relay.Analytics(), nullptr);
}

// ----------------------------------------------------------------- interval

TEST_F(AdRelayTest, TheIntervalRefusesInterstitialsForItsRealSecondsAfterCreationAndAfterEachClose) {
    AdRelay& relay = Initialised(true, 20.0f);
    Time().SetTimeScale(0.01f); // a pause screen does not stretch the interval
    // The interstitial does load here and only the interval refuses it, so the show further down
    // succeeds without a second request.
    EXPECT_FALSE(ShowOne(relay));
    EXPECT_TRUE(Logged(kRefused)) << "the message names 30 seconds whatever the interval";
    // Stops a quarter second short of the 20, and the next run covers the rest, so the two checks
    // enclose the moment the interval ends.
    RunReal(19.75);
    EXPECT_FALSE(relay.ShowInterstitial());
    EXPECT_FALSE(AdRelay::CanShowAd());
    RunReal(0.25);
    EXPECT_TRUE(AdRelay::CanShowAd());
    ASSERT_TRUE(relay.ShowInterstitial());

    // CanShowAd reports only on the interval, so it stays true even with an ad on screen.
    RunReal(5.0); // the player looks at it for a while: showing does not restart the interval
    EXPECT_TRUE(AdRelay::CanShowAd());
    ASSERT_TRUE(Network().Close());
    EXPECT_FALSE(AdRelay::CanShowAd()) << "closing restarts it";
    Step(); // the next interstitial loads
    RunReal(19.75);
    EXPECT_FALSE(relay.ShowInterstitial());
    RunReal(0.25);
    EXPECT_TRUE(relay.ShowInterstitial());
    EXPECT_FLOAT_EQ(Time().TimeScale(), 0.01f) << "the wrapper leaves the time scale alone";
}

TEST_F(AdRelayTest, AnEarlierWaitEndingDoesNotCutALaterIntervalShort) {
    // Creation starts a wait that ends at 20 s, and the reset at 10 s starts one that ends at 30
    // s. At 20 s the answer must still be no, and at 30 s yes.
    AdRelay& relay = Initialised(true, 20.0f);
    RunReal(10.0);
    relay.ResetAdTimer(); // a house interstitial closed: a full interval from now
    RunReal(10.0);
    EXPECT_FALSE(AdRelay::CanShowAd()) << "the creation's wait has ended, the reset's has not";
    RunReal(10.0);
    EXPECT_TRUE(AdRelay::CanShowAd());
}

TEST_F(AdRelayTest, WithTheIntervalOffInterstitialsFollowEachOtherAlsoAfterAClose) {
    AdRelay& relay = Initialised(false);
    EXPECT_TRUE(AdRelay::CanShowAd());
    ASSERT_TRUE(ShowOne(relay));
    ASSERT_TRUE(Network().Close());
    EXPECT_TRUE(AdRelay::CanShowAd());
    // The test requests nothing between the close and the next show, so the following interstitial
    // has to load without being asked for here.
    Step();
    EXPECT_TRUE(relay.ShowInterstitial()) << "back to back";
    EXPECT_FALSE(Logged(kRefused));
}

// ------------------------------------------------------------ banner, ads

TEST_F(AdRelayTest, TheBannerLoadsHiddenShowsOnTheNextAskAndIsRenewedWhenHidden) {
    AdRelay& relay = Initialised();
    int loadedEvents = 0;
    AdRelay::OnBannerAdLoaded.Subscribe([&] { ++loadedEvents; });
    // ElementsAre compares the whole list in order, so the calls made during initialisation are
    // dropped first.
    Network().ClearCalls();

    // The first ask only starts a load, which finishes on the Step below; it takes a second ask to
    // put the banner on screen.
    relay.ShowBanner();
    EXPECT_FALSE(Network().BannerShown()) << "nothing to show before a load";
    EXPECT_THAT(Network().Calls(), ElementsAre("LoadBanner Smart 2"));
    Step();
    EXPECT_TRUE(relay.BannerLoaded());
    EXPECT_EQ(loadedEvents, 1);
    EXPECT_FALSE(Network().BannerShown()) << "the load event hides it";
    EXPECT_TRUE(Logged("AdRelayKit: Banner Loaded."));

    relay.ShowBanner();
    EXPECT_TRUE(Network().BannerShown());
    EXPECT_TRUE(Logged("AdRelayKit: Showing Banner."));

    // Clears the list again so that it holds only what hiding causes: the old banner destroyed
    // first, then a new load.
    Network().ClearCalls();
    relay.HideBanner();
    EXPECT_FALSE(Network().BannerShown());
    EXPECT_THAT(Network().Calls(), ElementsAre("DestroyBanner", "LoadBanner Smart 2")) << "a new one at once";
    EXPECT_FALSE(relay.BannerLoaded());
}

TEST_F(AdRelayTest, AFailedBannerLoadIsLoggedAndTheNextShowAsksAgain) {
    engine::LocalAdNetworkSettings none = Instant();
    // A fill rate of 0 makes the load fail, which gives the "No fill" text expected below.
    none.FillRate = 0.0f;
    Network().Configure(none);
    AdRelay& relay = Initialised();
    relay.ShowBanner();
    Step();
    EXPECT_TRUE(Logged("AdRelayKit: Banner Failed to load: No fill"));
    Network().ClearCalls();
    // The failed load must not count as one still under way, or this ask would send nothing.
    relay.ShowBanner();
    EXPECT_THAT(Network().Calls(), ElementsAre("LoadBanner Smart 2"));
}

TEST_F(AdRelayTest, AnInterstitialIsShownOnceLoadedAndIsUsedUpByShowing) {
    // The interval is off, so a refused show can only come from the state of the ad itself.
    AdRelay& relay = Initialised(false);
    EXPECT_FALSE(relay.ShowInterstitial()) << "nothing loaded: a load is asked for";
    // Contains is used here because the list also holds the calls from initialisation.
    EXPECT_THAT(Network().Calls(), Contains("LoadInterstitial"));
    Step();
    EXPECT_TRUE(Logged("AdRelayKit: Interstitial Loaded."));
    EXPECT_TRUE(relay.IsInterstitialAvailable());
    EXPECT_TRUE(relay.ShowInterstitial());
    EXPECT_TRUE(Logged("AdRelayKit: Showing Interstitial."));
    EXPECT_FALSE(relay.ShowInterstitial()) << "the one on screen cannot be shown again";
    // One entry after three asks: neither the one before the load nor the one while the ad was on
    // screen counts as a show.
    EXPECT_EQ(Network().History().size(), 1u);
}

TEST_F(AdRelayTest, EachRewardEventRaisesTheNotificationOnceAndNoEventPaysNothing) {
    struct Case {
        const char* Name;
        const char* Preset;
        bool WatchToTheEnd;
        int Raised;
    };
    // Raised follows the reward events, not the views: a doubled event notifies twice, a missing
    // one not at all, and closing early earns nothing even with a preset that otherwise pays.
    const Case cases[] = {
        {"RewardBeforeClose", "reward-before-close", true, 1},
        {"CloseBeforeReward", "close-before-reward", true, 1},
        {"RewardMissing", "reward-missing", true, 0},
        {"RewardTwice", "reward-twice", true, 2},
        {"ClosedEarly", "reward-before-close", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        StartEngine();
        engine::LocalAdNetworkSettings settings = *engine::LocalAdNetworkPreset(c.Preset);
        // Without a load delay a single Step is enough to have the video ready; the length of 3
        // seconds is what the watching times below are measured against.
        settings.LoadDelay = 0.0f;
        settings.VideoSeconds = 3.0f;
        Network().Configure(settings);
        AdRelay& relay = Initialised();
        int raised = 0;
        AdRelay::OnRewardedVideoCompleted.Subscribe([&] { ++raised; });
        relay.ShowRewardedVideo();
        EXPECT_EQ(Network().OnScreen(), FullScreen::None) << "no video loaded yet: nothing happens";
        Step();
        ASSERT_TRUE(relay.IsRewardedVideoAvailable());
        relay.ShowRewardedVideo();
        ASSERT_EQ(Network().OnScreen(), FullScreen::RewardedVideo);
        EXPECT_TRUE(Logged("AdRelayKit: Showing RewardedVideo."));
        // 3 seconds reach the end of the video, while 2 leave one second unwatched for the early
        // close.
        RunReal(c.WatchToTheEnd ? 3.0 : 2.0);
        EXPECT_EQ(raised, 0) << "nothing before the close";
        ASSERT_TRUE(Network().Close());
        EXPECT_EQ(raised, c.Raised);
        EXPECT_EQ(CountLogged("AdRelayKit: RewardedVideo completed."), static_cast<size_t>(c.Raised));
    }
}

TEST_F(AdRelayTest, ApplicationPauseReachesTheNetworkOnlyOnceInitialised) {
    AdRelay& relay = CreateRelay();
    // A pause and a resume before initialisation must leave no trace, and the network must not
    // receive them later either: the list after initialisation is cleared and then holds only the
    // new pair.
    World().SetApplicationPaused(true);
    World().SetApplicationPaused(false);
    EXPECT_THAT(Network().Calls(), IsEmpty());
    RelaySettings::Instance().MEDKEY_Google = "configured-key";
    relay.InitializeMediation();
    // Removes the initialisation calls, so the exact match below sees one call for each change, in
    // order.
    Network().ClearCalls();
    World().SetApplicationPaused(true);
    World().SetApplicationPaused(false);
    EXPECT_THAT(Network().Calls(), ElementsAre("SetApplicationPaused true", "SetApplicationPaused false"));
}

} // namespace
