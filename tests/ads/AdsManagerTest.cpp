// The ads gate over the real wrapper: the placement gate's answers and
// warnings, the alternation of a "Both" placement from a new save with its
// counter on disk, cross-promotion switched off, and the guards that drop a
// request and start the wrapper's start-up again.

#include "AdsFixture.h"

#include "ads/AdsManager.h"
#include "kit/PFK_SaveSystem.h"

#include "engine/assets/JsonText.h"

#include <gmock/gmock.h>

namespace {

using namespace test;
using Tamberworks::Playframe::AdPlacements;
using Tamberworks::Playframe::PFK_SaveSystem;
using Tamberworks::Playframe::PFKSettings;
using Tamberworks::Playframe::SaveData;
using Tamberworks::Relay::AdsManager;
using Tamberworks::Shared::PlacementNames;
using Tamberworks::Shared::PlacementTypes;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

// Compared with whole log lines, so it must match to the character. It shows that the network
// interstitial was asked for, not that an ad appeared.
constexpr const char* kNetworkAsked =
    "Playframe: Show Advertisement Called ----------> Placement Name : MainMenu";
// A refusal is enough for these tests: it proves the house ad was tried first, which the network
// line alone cannot, since a refused house ad goes on to the network as well.
constexpr const char* kHouseRefused = "AdRelayKit: Cannot show crosspromo interstitial before 30 seconds !";

class AdsManagerTest : public AdsTest {
protected:
    // Leaves a single placement defined, so any other name counts as undefined, and turns
    // advertising on for the project as a side effect. A test that wants it off must say so after
    // this call.
    void Place(PlacementTypes type, bool use = true, PlacementNames name = PlacementNames::MainMenu) {
        PFKSettings::Instance().EnableAdvertisements = true;
        PFKSettings::OverridePlacements({AdPlacements(use, name, type)});
    }
    // The fixture's reset leaves no save record, so a test that reads the counter calls this
    // first. On a test's empty data folder the counter then starts at 0.
    void NewSave() {
        SaveData::Instance = std::make_shared<SaveData>();
        PFK_SaveSystem::LoadProgress();
    }
    // Reads the file instead of the record in memory, to prove that a call saved. A file that is
    // absent, not valid JSON or without the key gives -1, which cannot be confused with a counter
    // of 0.
    int CounterOnDisk() {
        auto text = engine::ReadFileText(data_.Path() / PFK_SaveSystem::FileName);
        if (!text) return -1;
        auto json = engine::ParseJson(*text);
        return json ? json->value("TamberAdsConditionalCounter", -1) : -1;
    }
};

struct GateCase {
    const char* Name;
    bool Defined;
    bool ProjectAds;
    bool PlacementUse;
    bool Answer;
    const char* Line; // what the gate says, or nullptr
    bool Asks;        // the network interstitial is asked for
};

// Answer follows Defined alone: the two switched-off rows still return true, though no request is
// made. Only the last row, with everything on, reaches the network.
const GateCase kGateCases[] = {
    {"Undefined", false, true, true, false, "Playframe: Placement not defined for MainMenu in PFKSettings !",
     false},
    {"ProjectOff", true, false, true, true, "Playframe: Ads are turned off for this Project !", false},
    {"PlacementOff", true, true, false, true, "Playframe: Ads are turned off for this Placement !", false},
    {"Network", true, true, true, true, nullptr, true},
};

TEST_F(AdsManagerTest, ThePlacementGateAnswersWhetherThePlacementIsDefined) {
    StartedRelay();
    for (const GateCase& c : kGateCases) {
        SCOPED_TRACE(c.Name);
        if (c.Defined) {
            Place(PlacementTypes::Network, c.PlacementUse);
        } else {
            Place(PlacementTypes::Network, true, PlacementNames::LevelFailed);
        }
        // Must come after Place, which has just turned advertising on; set earlier, the ProjectOff
        // row would run as an ordinary network ad.
        PFKSettings::Instance().EnableAdvertisements = c.ProjectAds;
        // Marks where the log stands, so lines from the start-up and from earlier rows do not
        // count.
        const size_t from = engine::Log::History().size();
        EXPECT_EQ(AdsManager::ShowAds(PlacementNames::MainMenu), c.Answer);
        const auto lines = LinesSince(from);
        if (c.Line) {
            EXPECT_THAT(lines, Contains(c.Line));
        }
        EXPECT_EQ(std::count(lines.begin(), lines.end(), kNetworkAsked), c.Asks ? 1 : 0);
    }
}

TEST_F(AdsManagerTest, ABothPlacementAlternatesFromANewSaveAndKeepsItsCounterOnDisk) {
    StartedRelay(); // its 20-second interval runs: each kind of attempt says so in its own words
    PFKSettings::Instance().EnableCrossPromo = true;
    Place(PlacementTypes::Both);
    NewSave();
    std::vector<std::string> kinds;
    std::vector<int> counters;
    for (int call = 0; call < 8; ++call) {
        const size_t from = engine::Log::History().size();
        AdsManager::ShowAds(PlacementNames::MainMenu);
        const auto lines = LinesSince(from);
        // The refusal decides the kind, because both kinds of call log the network line.
        kinds.push_back(std::find(lines.begin(), lines.end(), kHouseRefused) != lines.end() ? "house"
                                                                                            : "network");
        EXPECT_THAT(lines, Contains(kNetworkAsked)) << "call " << call + 1 << " ends at the network";
        counters.push_back(CounterOnDisk());
    }
    EXPECT_THAT(kinds, ElementsAre("house", "network", "network", "network", "network", "house", "network",
                                   "network"));
    // Calls 1 and 6 find the counter at 0 and 5 and try the house ad. Call 7 finds 6 and saves 1,
    // so the count wraps past 0 and the second round does not open with a house ad.
    EXPECT_THAT(counters, ElementsAre(1, 2, 3, 4, 5, 6, 1, 2));
    EXPECT_EQ(SaveData::Instance->TamberAdsConditionalCounter, 2);
}

TEST_F(AdsManagerTest, WithCrossPromotionOffBothIsANetworkAdAndCrossPromoShowsNothing) {
    StartedRelay();
    PFKSettings::Instance().EnableCrossPromo = false;
    NewSave();
    // Neither a new save's 0 nor the 4 an advance would give, so the check below can tell an
    // untouched counter from both.
    SaveData::Instance->TamberAdsConditionalCounter = 3;

    Place(PlacementTypes::Both);
    size_t from = engine::Log::History().size();
    AdsManager::ShowAds(PlacementNames::MainMenu);
    EXPECT_THAT(LinesSince(from), Contains(kNetworkAsked));
    EXPECT_EQ(SaveData::Instance->TamberAdsConditionalCounter, 3) << "the counter is not touched";

    Place(PlacementTypes::CrossPromo);
    from = engine::Log::History().size();
    // Drops the calls made by the start-up and the ad above, leaving the list to show this request
    // alone.
    Network().ClearCalls();
    EXPECT_TRUE(AdsManager::ShowAds(PlacementNames::MainMenu));
    EXPECT_THAT(LinesSince(from), Not(Contains(kNetworkAsked)));
    EXPECT_THAT(LinesSince(from), Not(Contains(kHouseRefused)));
    EXPECT_TRUE(Network().Calls().empty()) << "no fallback to the network";
}

TEST_F(AdsManagerTest, AHouseAdThatIsNotReadyFallsBackToTheNetworkWithoutHidingTheBanner) {
    // Set before the relay starts, to take the interval out of the way: here the house ad has to
    // fail for not being ready, not for coming too soon.
    RelaySettings::Instance().EnableTimer = false;
    AdRelay& relay = StartedRelay();
    relay.ResetAdTimer();
    PFKSettings::Instance().EnableCrossPromo = true;
    Place(PlacementTypes::CrossPromo);
    const size_t from = engine::Log::History().size();
    AdsManager::ShowAds(PlacementNames::MainMenu);
    const auto lines = LinesSince(from);
    EXPECT_THAT(lines, Contains(kNetworkAsked));
    EXPECT_THAT(lines, Not(Contains("Playframe: Hide Banner Called ---------->")));
}

TEST_F(AdsManagerTest, GuardsDropRequestsWhileTheWrapperIsNotInitialisedAndStartItOnce) {
    PFKSettings::Instance().EnableCrossPromo = true;
    Place(PlacementTypes::Both);
    NewSave();
    AdRelay& relay = CreateRelay(); // no lookup answer yet: the start-up stays pending
    // A stalled lookup brings no answer, so the relay stays between begun and initialised through
    // all three rounds.
    Transport().Answer(kLookupUrl, engine::ScriptedReply::Stalled());
    for (int i = 0; i < 3; ++i) {
        const size_t from = engine::Log::History().size();
        AdsManager::ShowAds(PlacementNames::MainMenu);
        AdsManager::ShowBanner(PlacementNames::MainMenu);
        AdsManager::ShowRewardedVideo();
        AdsManager::LevelStartEvent(1);
        const auto lines = LinesSince(from);
        // One line for each of the four calls above, twelve over the three rounds, yet the checks
        // after the loop allow a single start-up.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "Playframe: AdRelay Instance Not Initialized !"), 4);
        EXPECT_THAT(lines, Not(Contains(kNetworkAsked)));
    }
    EXPECT_NE(relay.Owner().Get<Relay_PrivacyConsent>(), nullptr) << "the start-up was begun";
    EXPECT_EQ(relay.Owner().GetAll<Relay_PrivacyConsent>().size(), 1u) << "and only once";
    EXPECT_EQ(Transport().Sent().size(), 1u) << "one region lookup";
    EXPECT_EQ(SaveData::Instance->TamberAdsConditionalCounter, 0) << "the counter does not advance";
    EXPECT_TRUE(Network().Calls().empty());

    World().Destroy(&relay.Owner());
    Step();
    const size_t from = engine::Log::History().size();
    AdsManager::HideBanner();
    // A relay that is gone has its own message, apart from one that is not initialised, and it
    // must be the only line logged.
    EXPECT_THAT(LinesSince(from), ElementsAre("Playframe: AdRelay Instance Not Available !"));
    EXPECT_FALSE(AdsManager::IsRewardVideoAvailable()) << "no wrapper, no video";
}

TEST_F(AdsManagerTest, TheBannerShowsWhateverThePlacementAndProjectSay) {
    StartedRelay();
    Place(PlacementTypes::Network, false);
    PFKSettings::Instance().EnableAdvertisements = false;
    AdsManager::ShowBanner(PlacementNames::MainMenu); // requests the first banner
    // The fixture sets the load delay to zero, so one frame is enough for the requested banner to
    // arrive.
    Step();
    AdsManager::ShowBanner(PlacementNames::MainMenu);
    EXPECT_TRUE(Network().BannerShown());
    EXPECT_TRUE(Logged("Playframe: Show Banner Called ----------> Placement Name : MainMenu"));
}

TEST_F(AdsManagerTest, TheNativeCrossPromotionAdIsAskedForOnlyWithCrossPromotionOn) {
    StartedRelay();
    PFKSettings::Instance().EnableCrossPromo = false;
    AdsManager::ShowCrosspromoNativeAd();
    // The silent case has to be checked first: Logged searches the whole history, and the line
    // would stay there once the second call had written it.
    EXPECT_FALSE(Logged("Playframe: Show Crosspromo NativeAd Called ---------->"));
    PFKSettings::Instance().EnableCrossPromo = true;
    AdsManager::ShowCrosspromoNativeAd();
    EXPECT_TRUE(Logged("Playframe: Show Crosspromo NativeAd Called ---------->"));
}

} // namespace
