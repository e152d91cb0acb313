// The analytics and social components over the local services: the events
// and their log lines, the cross-promotion ad types' mapping (NATIVEVIDEO as
// OfferWall, REWARDED sending nothing), the JSON-lines file, when analytics
// starts (never before consent is settled), the social service's activation
// and the time scale while its screens cover the game.

#include "AdsFixture.h"

#include "ads/ConsentDialogue.h"
#include "ads/Relay_Facebook.h"
#include "ads/Relay_GameAnalytics.h"

#include "engine/assets/JsonText.h"

#include <gmock/gmock.h>

#include <fstream>

namespace {

using namespace test;
using Tamberworks::Relay::Relay_Facebook;
using Tamberworks::Relay::Relay_GameAnalytics;
using Tamberworks::Shared::AdTypes;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class AnalyticsTest : public AdsTest {
protected:
    // Goes straight to the mediation, past the region lookup and the consent dialogue. The
    // wrapper's analytics component exists as soon as that call returns, with no frame stepped.
    Relay_GameAnalytics& Started() {
        // No server reply is scripted on this path, so the app key is put directly into the
        // settings.
        RelaySettings::Instance().MEDKEY_Google = "k";
        AdRelay& relay = CreateRelay();
        relay.InitializeMediation();
        return *relay.Analytics();
    }
    // A file that does not exist gives an empty list, the same as an empty file.
    std::vector<std::string> FileLines(const char* name) {
        std::vector<std::string> lines;
        std::ifstream in(data_.Path() / name);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
};

TEST_F(AnalyticsTest, ProgressEventsGoToTheServiceAndTheLogUnderTheirNames) {
    Started();
    // Started returns only the analytics component, so the wrapper is fetched through its static
    // instance.
    AdRelay& relay = *AdRelay::Instance();
    relay.SceneLoadEvent("GamePlay");
    relay.SceneLoadEvent("GamePlay", 2);
    relay.LevelStartEvent(3);
    relay.LevelWinEvent(3);
    relay.LevelFailedEvent(4);
    // A scene event with a level carries two names, which the description joins with a space:
    // "GamePlay" and 2 become "Start GamePlay 2".
    EXPECT_THAT(Analytics().Described(),
                ElementsAre("Start GamePlay", "Start GamePlay 2", "Start 3", "Complete 3", "Fail 4"));
    // Six lines for five events: the first comes from setting up the component, which sends no
    // event.
    for (const char* line : {"AdRelayKit: Setting up GameAnalytics !",
                             "AdRelayKit: GameAnalytics: Scene Started -> Scene Name : GamePlay",
                             "AdRelayKit: GameAnalytics: Scene Started -> Scene Name : GamePlay | Level : 2",
                             "AdRelayKit: GameAnalytics: Level Start -> Level : 3",
                             "AdRelayKit: GameAnalytics: Level Win -> Level : 3",
                             "AdRelayKit: GameAnalytics: Level Fail -> Level : 4"})
        EXPECT_TRUE(Logged(line)) << line;
    const auto lines = FileLines("analytics.jsonl");
    ASSERT_EQ(lines.size(), 5u);
    // Index 3 is the fourth event, LevelWinEvent(3). The level number is written as a string in
    // the names list.
    EXPECT_EQ(lines[3], R"({"event":"progression","status":"Complete","names":["3"]})");
}

struct MappingCase {
    AdTypes Type;
    const char* Sent; // nullptr: no ad event
};

TEST_F(AnalyticsTest, CrossPromotionAdTypesMapToTheServicesAdTypes) {
    // Set before any event is sent, because the expected log lines end with the platform's name.
    SharedUtils::Platform = Tamberworks::Shared::Platforms::Google;
    Relay_GameAnalytics& analytics = Started();
    // The word after "Show" is the service's ad type, then comes "tamberad" with our type in lower
    // case, then the application name. NATIVE thus gives "Show OfferWall tamberadnative A".
    const MappingCase cases[] = {
        {AdTypes::ICON, "Show Banner tamberadicon A"},
        {AdTypes::BANNER, "Show Banner tamberadbanner A"},
        {AdTypes::INTERSTITIAL, "Show Interstitial tamberadinterstitial A"},
        {AdTypes::INTERSTITIALVIDEO, "Show Interstitial tamberadinterstitialvideo A"},
        {AdTypes::NATIVE, "Show OfferWall tamberadnative A"},
        {AdTypes::NATIVEVIDEO, "Show OfferWall tamberadnativevideo A"},
        {AdTypes::VIDEO, "Show Video tamberadvideo A"},
        {AdTypes::REWARDED, nullptr},
    };
    for (const MappingCase& c : cases) {
        const std::string name = Tamberworks::ToString(c.Type);
        SCOPED_TRACE(name);
        // Events pile up over the loop, so each case is judged by growth: one more event, or none
        // for REWARDED.
        const size_t before = Analytics().Events().size();
        analytics.CrossPromoAdDisplayed(c.Type, "A");
        if (c.Sent) {
            // Stops the test here if nothing was sent, since back() on an empty list is undefined.
            ASSERT_EQ(Analytics().Events().size(), before + 1);
            EXPECT_EQ(Analytics().Events().back().Describe(), c.Sent);
        } else {
            EXPECT_EQ(Analytics().Events().size(), before) << "no ad event";
        }
        // The log line is expected for REWARDED too, although it sends no event.
        EXPECT_TRUE(Logged("AdRelayKit: GameAnalytics: TamberAds [" + name +
                           "] : Displayed -> Application Name : A Platform: Google"));
    }
    // The clicks go through the wrapper, not the component, so its forwarding is covered as well.
    AdRelay::Instance()->CrossPromoAdClicked(AdTypes::REWARDED, "B");
    EXPECT_TRUE(Logged("AdRelayKit: GameAnalytics: TamberAds [REWARDED] : Clicked -> Application Name : B "
                       "Platform: Google"));
    AdRelay::Instance()->CrossPromoAdClicked(AdTypes::NATIVEVIDEO, "B");
    EXPECT_EQ(Analytics().Events().back().Describe(), "Clicked OfferWall tamberadnativevideo B");
}

TEST_F(AnalyticsTest, NothingIsSentBeforeTheConsentFlowHasReachedTheMediation) {
    // A region inside the EEA is what brings up the dialogue and holds the start-up there.
    AnswerRegion(true);
    AnswerWithKey();
    AdRelay& relay = CreateRelay();
    relay.LevelStartEvent(1); // before anything: dropped by the wrapper
    relay.Initialize();
    Steps(3);
    relay.LevelStartEvent(2); // the dialogue is up: still dropped
    // relay.Analytics() is the wrapper's component, while Analytics() on the next line is the
    // engine's service. The component does not exist yet and the service has not started.
    EXPECT_EQ(relay.Analytics(), nullptr);
    EXPECT_FALSE(Analytics().IsStarted());
    EXPECT_THAT(Analytics().Events(), IsEmpty());
    EXPECT_THAT(Network().Calls(), IsEmpty()) << "nor any ad event";

    // Accepts as the player would in the dialogue; the start-up then goes on over the next frames.
    relay.Privacy()->_consent->AcceptConsentStatus();
    Steps(2);
    ASSERT_NE(relay.Analytics(), nullptr);
    relay.LevelStartEvent(3);
    // Levels 1 and 2 are missing, so events dropped before consent are not kept and sent later.
    EXPECT_THAT(Analytics().Described(), ElementsAre("Start 3"));
    EXPECT_TRUE(Logged("AdRelayKit: Initializing Analytics !"));
    EXPECT_NE(relay.Owner().Get<Relay_Facebook>(), nullptr);
}

TEST_F(AnalyticsTest, TheLocalServiceDropsEventsBeforeItStartsAndKeepsKeysOutOfItsFile) {
    // Distinctive key texts, so that the search at the end would find either of them in the file.
    Analytics().SetPlatformKeys(0, {"game-key-canary", "secret-key-canary"});
    Analytics().Progression(engine::ProgressionStatus::Start, {"early"});
    EXPECT_THAT(Analytics().Events(), IsEmpty());
    EXPECT_TRUE(engine::Log::Contains("event 'Start early' dropped"));
    Analytics().Start();
    // The quotes and the newline must be escaped when written. A raw newline would split the event
    // over two lines of the file.
    Analytics().AdEvent(engine::AdAction::Show, engine::AnalyticsAdType::Video, "source",
                        "place \"quoted\"\n");
    const auto lines = FileLines("analytics.jsonl");
    ASSERT_EQ(lines.size(), 1u) << "one line per event, even with a newline inside a text";
    auto json = engine::ParseJson(lines[0]);
    ASSERT_TRUE(json);
    // Parsing gives back the exact text, so the escaping loses nothing.
    EXPECT_EQ((*json)["placement"], "place \"quoted\"\n");
    EXPECT_EQ(lines[0].find("canary"), std::string::npos);
}

TEST_F(AnalyticsTest, TheSocialServiceIsActivatedOnceInitialisedWithAnAppId) {
    // The identity has to be in place before the component is created, because creating it begins
    // the initialisation.
    Social().SetAppIdentity("Survival", "fb-app-id");
    auto& first = World().CreateObjectWith<Relay_Facebook>("Social");
    EXPECT_FALSE(Social().IsInitialized()) << "initialisation completes in the next frame";
    Step();
    EXPECT_TRUE(Social().IsInitialized());
    EXPECT_EQ(Social().Activations(), 1);
    EXPECT_THAT(FileLines("social.jsonl"), ElementsAre(R"({"event":"ActivateApp"})"));
    World().Destroy(&first.Owner());
    // The service outlives the destroyed component. The second one finds it initialised, so it
    // activates without a frame and without another initialise call.
    World().CreateObjectWith<Relay_Facebook>("SocialAgain");
    EXPECT_EQ(Social().Activations(), 2) << "already initialised: activated at once";
    EXPECT_EQ(Social().InitializeCalls(), 1);
}

TEST_F(AnalyticsTest, WithoutAnAppIdTheSocialServiceFailsOnceAndSaysSoAlways) {
    // The fixture turns these logs on. With them off, the failure line must still appear.
    SharedUtils::EnableLogs = false;
    World().CreateObjectWith<Relay_Facebook>("Social");
    // Leaves several frames in which a retry would show up as a second call or a second line.
    Steps(3);
    EXPECT_FALSE(Social().IsInitialized());
    EXPECT_EQ(CountLogged("Failed to Initialize the Facebook SDK"), 1u);
    EXPECT_EQ(Social().InitializeCalls(), 1) << "not retried";
}

TEST_F(AnalyticsTest, WhileTheSocialScreensCoverTheGameItRunsAtATenThousandthOfItsSpeed) {
    Social().SetAppIdentity("Survival", "fb-app-id");
    World().CreateObjectWith<Relay_Facebook>("Social");
    // The initialisation completes in this frame, before the screens cover the game.
    Step();
    Social().Cover(true);
    EXPECT_FLOAT_EQ(Time().TimeScale(), 0.0001f);
    // Uncovering must bring back full speed, or the game would stay all but frozen after the
    // screens close.
    Social().Cover(false);
    EXPECT_FLOAT_EQ(Time().TimeScale(), 1.0f);
}

} // namespace
