// The consent flow on the simulated clock: first starts in and outside the
// EEA, a failed or unreadable lookup, closing without accepting and the next
// start, a player who accepted before, a second opening from the main menu,
// the time scales, the brand's links, the consent the network receives, and
// its turn among the game's other dialogues.

#include "AdsFixture.h"

#include "ads/ConsentDialogue.h"

#include "engine/services/RecordedLinks.h"
#include "engine/ui/UiRect.h"

#include <gmock/gmock.h>

namespace {

using namespace test;
using Tamberworks::Relay::ConsentDialogue;
using Tamberworks::Relay::EEARegionStatus;
using ::testing::Contains;
using ::testing::ElementsAre;

constexpr const char* kDialogue = "AdRelay/ConsentDialogue";

class ConsentTest : public AdsTest {
protected:
    // Unlike StartedRelay it scripts no replies and expects nothing, so a test sets its region
    // answer first. Three frames are enough for the lookup and, where no question is asked, the
    // mediation reply behind it.
    AdRelay& Start() {
        AdRelay& relay = CreateRelay();
        relay.Initialize();
        Steps(3);
        return relay;
    }
    bool DialogueShown() {
        engine::SceneObject* dialogue = World().Find(kDialogue);
        return dialogue && dialogue->IsActive();
    }
    ConsentDialogue& Buttons() { return *World().Find(kDialogue)->Get<ConsentDialogue>(); }
    // The stored answer: 1 for consent given or settled, 2 for asked but not accepted, -1 when
    // nothing is stored. It outlives StartEngine, which keeps the data folder.
    int Preference() { return Prefs().GetInt("ConsentGiven", -1); }
    long NetworkStarts() { return std::count(Network().Calls().begin(), Network().Calls().end(), "Start"); }
    engine::RecordedLinks& Links() {
        return dynamic_cast<engine::RecordedLinks&>(World().GetServices().Links());
    }
};

TEST_F(ConsentTest, AFirstStartInTheEeaAsksAndAcceptingStartsTheMediationWithConsent) {
    AnswerRegion(true);
    AnswerWithKey();
    AdRelay& relay = Start();
    EXPECT_EQ(relay.Privacy()->Region, EEARegionStatus::InEEA);
    EXPECT_TRUE(Logged("AdRelayKit: Region Status : InEEA"));
    EXPECT_EQ(Preference(), 2);
    EXPECT_TRUE(DialogueShown());
    EXPECT_FLOAT_EQ(Time().TimeScale(), 0.001f);
    // Gives a mediation request that did not wait for the answer ten frames to appear; the one
    // request sent is the region lookup.
    Steps(10);
    EXPECT_EQ(Transport().Sent().size(), 1u) << "no mediation request before the answer";
    EXPECT_FALSE(relay.IsInitialized);

    Buttons().AcceptConsentStatus();
    EXPECT_EQ(Preference(), 1);
    EXPECT_FALSE(DialogueShown());
    EXPECT_FLOAT_EQ(Time().TimeScale(), 1.0f);
    Steps(2);
    EXPECT_TRUE(relay.IsInitialized);
    EXPECT_TRUE(relay.ConsentGiven);
    EXPECT_EQ(Network().Consent(), true);
    // The flag is the reverse of consent: "false" here, "true" when the dialogue is closed without
    // accepting.
    EXPECT_EQ(Network().Flag("do_not_sell"), "false");
}

// An empty Lookup takes the ordinary reply for outside the EEA; a null Line means only the
// beginning of the log text is checked.
struct SettledCase {
    const char* Name;
    std::optional<engine::ScriptedReply> Lookup; // none: outside the EEA
    EEARegionStatus Region;
    const char* Line;
};

// Five routes to one result: an unknown region, whatever caused it, is treated like one outside
// the EEA, so consent is stored as 1 and the mediation starts without a question.
TEST_F(ConsentTest, OutsideTheEeaOrWithoutAnAnswerConsentIsSettledWithoutADialogue) {
    const SettledCase cases[] = {
        {"OutsideTheEea", std::nullopt, EEARegionStatus::NotInEEA, "AdRelayKit: Region Status : NotInEEA"},
        {"LookupFails",
         engine::ScriptedReply::Failure(engine::HttpErrorKind::Connection, "Could not resolve host"),
         EEARegionStatus::Unknown,
         "AdRelayKit: Region Status : Validate EEA region status via Google service error: Could not resolve "
         "host"},
        {"LookupErrorStatus", engine::ScriptedReply::WithStatus(503, "Service Unavailable", ""),
         EEARegionStatus::Unknown,
         "AdRelayKit: Region Status : Validate EEA region status via Google service error: HTTP/1.1 503 "
         "Service "
         "Unavailable"},
        {"UnreadableReply", engine::ScriptedReply::Ok("<html>"), EEARegionStatus::Unknown, nullptr},
        {"NoAnswerInTheReply", engine::ScriptedReply::Ok("{\"other\":1}"), EEARegionStatus::Unknown,
         "AdRelayKit: Region Status : Unknown"},
    };
    for (const SettledCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A fresh engine for each row brings a new transport and an empty log, so one row's reply
        // or message cannot satisfy the next.
        StartEngine();
        if (c.Lookup) {
            Transport().Answer(kLookupUrl, *c.Lookup);
        } else {
            AnswerRegion(false);
        }
        AnswerWithKey();
        AdRelay& relay = Start();
        EXPECT_EQ(relay.Privacy()->Region, c.Region);
        if (c.Line) {
            EXPECT_TRUE(Logged(c.Line));
        } else {
            bool logged = false;
            // The end of this message comes from the JSON reader, so only the fixed beginning is
            // compared.
            for (const auto& line : engine::Log::History())
                logged =
                    logged || line.Text.starts_with(
                                  "AdRelayKit: Region Status : Validate EEA region status via Google service "
                                  "error: ");
            EXPECT_TRUE(logged) << "the reader's error is logged";
        }
        EXPECT_EQ(Preference(), 1);
        EXPECT_FALSE(DialogueShown());
        EXPECT_FLOAT_EQ(Time().TimeScale(), 1.0f);
        EXPECT_TRUE(relay.IsInitialized);
        EXPECT_EQ(Network().Consent(), true);
    }
}

TEST_F(ConsentTest, ClosingWithoutAcceptingPlaysWithoutConsentAndAsksAgainOnTheNextStart) {
    AnswerRegion(true);
    AnswerWithKey();
    AdRelay& relay = Start();
    ASSERT_TRUE(DialogueShown());
    Buttons().CloseConsentDialogue();
    Steps(2);
    // Closing leaves 2 in place, and the next start asks again; the mediation still starts, only
    // without consent.
    EXPECT_EQ(Preference(), 2);
    EXPECT_FLOAT_EQ(Time().TimeScale(), 1.0f);
    EXPECT_TRUE(relay.IsInitialized);
    EXPECT_FALSE(relay.ConsentGiven);
    EXPECT_EQ(Network().Consent(), false);
    EXPECT_EQ(Network().Flag("do_not_sell"), "true");

    // Stands for the next launch: the preferences stay in the data folder, but the transport is
    // new, so both replies must be scripted again.
    StartEngine();
    AnswerRegion(true);
    AnswerWithKey();
    Start();
    EXPECT_TRUE(DialogueShown()) << "asked again";
    EXPECT_FLOAT_EQ(Time().TimeScale(), 0.001f);
}

TEST_F(ConsentTest, APlayerWhoAcceptedBeforeIsNotAskedInTheEea) {
    // Written ahead to stand for an acceptance on an earlier start. The 1 is what suppresses the
    // question; the 2 left by closing does not.
    Prefs().SetInt("ConsentGiven", 1);
    AnswerRegion(true);
    AnswerWithKey();
    AdRelay& relay = Start();
    EXPECT_FALSE(DialogueShown());
    EXPECT_TRUE(relay.IsInitialized);
    EXPECT_TRUE(relay.ConsentGiven);
}

TEST_F(ConsentTest, OpeningFromTheMenuAfterConsentAndClosingChangesNothingAndStartsNoSecondMediation) {
    AnswerRegion(false);
    AnswerWithKey();
    AdRelay& relay = Start();
    ASSERT_TRUE(relay.IsInitialized);
    ASSERT_EQ(NetworkStarts(), 1);
    // The lookup and the mediation request are already counted here, so any growth by the end
    // would mean a second start-up.
    const size_t fetches = Transport().Sent().size();

    relay.ShowConsentDialogue();
    EXPECT_TRUE(DialogueShown());
    EXPECT_FLOAT_EQ(Time().TimeScale(), 0.001f);
    Buttons().CloseConsentDialogue();
    Steps(3);
    EXPECT_FALSE(DialogueShown());
    EXPECT_FLOAT_EQ(Time().TimeScale(), 1.0f);
    // The same close that leaves 2 on a first start must not overwrite an acceptance given before.
    EXPECT_EQ(Preference(), 1);
    EXPECT_EQ(NetworkStarts(), 1);
    EXPECT_EQ(Transport().Sent().size(), fetches);
    EXPECT_TRUE(relay.ConsentGiven);
}

TEST_F(ConsentTest, TheDialogueAskedForBeforeTheLookupAnswersDoesNotSlowTheGame) {
    Transport().Answer(kLookupUrl, engine::ScriptedReply::Stalled());
    AdRelay& relay = CreateRelay();
    relay.Initialize();
    relay.ShowConsentDialogue();
    // The slowdown belongs to the dialogue being on screen. Tied to the request instead, it would
    // leave the game crawling with nothing to close.
    EXPECT_FLOAT_EQ(Time().TimeScale(), 1.0f);
    EXPECT_FALSE(DialogueShown());
}

TEST_F(ConsentTest, TheLinkButtonsOpenTheBrandsPagesAndABrandWithoutThemOpensNothing) {
    AnswerRegion(true);
    AnswerWithKey();
    Start();
    ASSERT_TRUE(DialogueShown());
    // Set after the dialogue has opened, which shows that the address is looked up when a button
    // is pressed.
    RelaySettings::Instance().Brand = Tamberworks::Shared::Brands::Cobaltmoss;
    PrivacySettings::Instance().Links = {{Tamberworks::Shared::Brands::Cobaltmoss,
                                          "https://cobaltmoss.test/privacy",
                                          "https://cobaltmoss.test/terms"}};
    Buttons().OpenPrivacyURL();
    Buttons().OpenTermsofServiceURL();
    EXPECT_THAT(Links().Opened(),
                ElementsAre("https://cobaltmoss.test/privacy", "https://cobaltmoss.test/terms"));
    RelaySettings::Instance().Brand = Tamberworks::Shared::Brands::FrostvaleStudio;
    Buttons().OpenPrivacyURL();
    EXPECT_EQ(Links().Opened().size(), 2u);
    EXPECT_TRUE(Logged("AdRelayKit: No privacy policy address is set for FrostvaleStudio"));
    EXPECT_TRUE(DialogueShown()) << "the links leave the question open";
}

TEST_F(ConsentTest, ThePortraitGameGetsThePortraitDialogue) {
    // Has to follow the fixture's set-up, which restores the defaults, and come before the
    // dialogue opens. No mediation reply is scripted, since none is requested until the question
    // is answered.
    SharedUtils::GameOrientation = Tamberworks::Shared::Orientation::Portrait;
    AnswerRegion(true);
    Start();
    engine::SceneObject* panel = World().Find(std::string(kDialogue) + "/Panel");
    ASSERT_NE(panel, nullptr);
    auto* rect = panel->Get<engine::UiRect>();
    ASSERT_NE(rect, nullptr);
    EXPECT_LT(rect->SizeOverAnchors.x, rect->SizeOverAnchors.y) << "the portrait card is taller than wide";
}

TEST_F(ConsentTest, TheDialogueTakesItsTurnAmongTheGamesDialogues) {
    AnswerRegion(true);
    AnswerWithKey();
    AdRelay& relay = CreateRelay();
    relay.Initialize();
    // Raised while the region is looked up: it comes after the question.
    auto& dialogs = World().GetServices().Dialogs();
    // No frame runs between Initialize and this call, so Initialize itself must already have taken
    // consent's place in the queue.
    dialogs.Show({"Notifications", "Allow Survival to send you reminders?", {}, {}});
    Steps(3);
    ASSERT_TRUE(DialogueShown());
    // Top is null although consent is on screen, so null here means that the alert is still
    // waiting.
    EXPECT_EQ(dialogs.Top(), nullptr) << "one dialogue at a time";
    Buttons().AcceptConsentStatus();
    EXPECT_FALSE(DialogueShown());
    ASSERT_NE(dialogs.Top(), nullptr) << "the next one opens once consent is answered";
    EXPECT_EQ(dialogs.Top()->Content.Title, "Notifications");
    EXPECT_FLOAT_EQ(Time().TimeScale(), 1.0f);

    // Opened again from the menu while an alert is up: it waits, and does not slow the game meanwhile.
    relay.ShowConsentDialogue();
    EXPECT_FALSE(DialogueShown());
    EXPECT_FLOAT_EQ(Time().TimeScale(), 1.0f);
    // Answering the alert frees the screen, and the waiting consent dialogue opens and slows time
    // within the same call, with no frame between.
    dialogs.AnswerTop(0);
    EXPECT_TRUE(DialogueShown());
    EXPECT_FLOAT_EQ(Time().TimeScale(), 0.001f);
    Buttons().CloseConsentDialogue();
    EXPECT_FALSE(dialogs.IsAnyOnScreen());

    // Where no question is put, its place is given up and nothing waits behind it.
    StartEngine();
    // The acceptance above was stored in the same data folder and would otherwise carry over.
    Prefs().Remove("ConsentGiven"); // a fresh install
    AnswerRegion(false);
    AnswerWithKey();
    CreateRelay().Initialize();
    World().GetServices().Dialogs().Show({"Purchase Failed", "You need 500 coins.", {}, {}});
    EXPECT_EQ(World().GetServices().Dialogs().Top(), nullptr) << "consent's place is held during the lookup";
    // These frames bring the answer from outside the EEA; consent then gives up its place and the
    // alert behind it opens.
    Steps(3);
    ASSERT_NE(World().GetServices().Dialogs().Top(), nullptr);
    EXPECT_FALSE(DialogueShown());
}

} // namespace
