// The start-up sync on the scripted transport: the probe retried each minute
// of real time while offline, the project record and then the placements
// applied to the kit settings for the run, the wrapper started; refusal
// words, broken replies and transport failures that leave the stored
// settings; an unassigned project; the forms as sent; and secrets that reach
// neither the log nor the save file.

#include "FrontendFixture.h"

#include "frontend/PFK_Initializer.h"
#include "kit/PFKSettings.h"
#include "kit/SharedUtils.h"

#include <gmock/gmock.h>

namespace {

using engine::HttpErrorKind;
using engine::ScriptedReply;
using Tamberworks::Playframe::AdPlacements;
using Tamberworks::Playframe::CampaignType;
using Tamberworks::Playframe::PFK_Initializer;
using Tamberworks::Playframe::PFKSettings;
using Tamberworks::Shared::PlacementNames;
using Tamberworks::Shared::PlacementTypes;
using Tamberworks::Shared::Platforms;
using Tamberworks::Shared::SharedUtils;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Scripts the server's replies, makes the initializer and lets real seconds pass, then checks what
// the start-up sync left behind. Control runs from the probe to the project record, then to the
// placements, and the tests stop it at each of these stages. What they look at afterwards is the
// shared PFKSettings instance, the log history, the requests sent and whether the relay holds a
// consent form. A test that loops over cases calls StartEngine first, then StoredSettings, then
// scripts its replies, and calls StartSync last, so that each case begins from the same state.
constexpr const char* kProject = "/pfk/fetchproject.php";
constexpr const char* kPlacements = "/pfk/fetchadplacements.php";
// Made of letters, digits and a hyphen only, so it stands in a form body without escaping. The
// signature test searches for a piece of this text, so the two must change together, or that
// search would pass without proving anything.
constexpr const char* kSignature = "sig-7f3a9c1e5b2d8f4a6c0e3b7d9f1a5c8e2b4d6";
// The ad, test-ad, cross-promotion and campaign values differ from what ExpectStoredSettings
// checks, so an applied record can be told from an ignored one. EnableLog stays true because the
// framework lines that follow the record are checked as well.
constexpr const char* kRecord =
    R"({"TestAds": true, "ShowAds": false, "ShowCrossPromo": true, "EnableLog": true, "CampaignType": 2, "CampaignOverride": 1})";
// LevelSelection, the one stored placement, is absent here, which tells a replaced list from an
// extended one. The Use values 1, 0 and 7 must come out as on, off and on: a number other than 1
// can also switch a placement on.
constexpr const char* kPlacementList =
    R"({"Data": [{"Placement": "MainMenu", "PlacementType": "Both", "Use": 1},
                 {"Placement": "LevelComplete", "PlacementType": "Network", "Use": 0},
                 {"Placement": "PauseScreen", "PlacementType": "CrossPromo", "Use": 7}]})";

// Adds the stored settings, the start of the sync and the default replies to the common front-end
// fixture. The helpers that touch only the settings or the log are static, since they need nothing
// from the fixture object.
class StartupSyncTest : public test::FrontendTest {
protected:
    // The base set-up runs first, so the values written by StoredSettings are the last ones in
    // place before the test body.
    void SetUp() override {
        FrontendTest::SetUp();
        StoredSettings();
    }
    // The settings the build ships with: logs on, so every line can be checked.
    static void StoredSettings(Platforms platform = Platforms::Google, int32_t projectId = 12) {
        // EnableTestAds, EnableCrossPromo and CampaignType are not written here, yet
        // ExpectStoredSettings checks them: it counts on the values they have after the engine
        // start.
        PFKSettings& s = PFKSettings::Instance();
        s.ProjectID = projectId;
        s.UserSignature = kSignature;
        s.Platform = platform;
        s.EnableLogs = true;
        s.EnableAdvertisements = true;
        s.AdPlacement = {AdPlacements(true, PlacementNames::LevelSelection, PlacementTypes::Network)};
    }
    // The initializer starts beside the splash, which has made the game manager (and so the wrapper).
    void StartSync() {
        Tamberworks::Playframe::GameManager::Instance();
        Make(Part("Initializer", "PFK_Initializer"));
        // One step is enough for the first probe to go out, and the offline test checks this
        // directly after the call.
        Step(0.25);
    }
    // The defaults describe a full success, so a test passes only the reply it wants to change.
    // Call it before StartSync, which already sends the probe.
    void AnswerAll(const std::string& record = kRecord, const std::string& placements = kPlacementList) {
        // The probe's body has no bearing on the result: HTML serves here and a bare word in other
        // tests.
        transport_->Answer(Probe, ScriptedReply::Ok("<html>hello</html>"));
        transport_->Answer(At(kProject), ScriptedReply::Ok(record));
        transport_->Answer(At(kPlacements), ScriptedReply::Ok(placements));
    }
    // Framework lines carry this prefix, while the engine's own errors, such as an unreadable
    // record, are looked up without it.
    static std::string Pfk(const std::string& message) { return "Playframe: " + message; }
    static bool Logged(const std::string& message) { return engine::Log::Contains(Pfk(message)); }
    // The stored settings are untouched.
    static void ExpectStoredSettings() {
        // Covers settings that a fetched record or placement list would change. EnableLogs is left
        // out, so a test that cares about the log switch must check it itself.
        const PFKSettings& s = PFKSettings::Instance();
        EXPECT_TRUE(s.EnableAdvertisements);
        EXPECT_FALSE(s.EnableTestAds);
        EXPECT_FALSE(s.EnableCrossPromo);
        EXPECT_EQ(s.CampaignType, CampaignType::LocalCampaign);
        EXPECT_EQ(s.AdPlacement, std::vector<AdPlacements>(
                                     {{true, PlacementNames::LevelSelection, PlacementTypes::Network}}));
    }
};

TEST_F(StartupSyncTest, TheRecordAndThePlacementsApplyForTheRunAndStartTheWrapper) {
    AnswerAll();
    StartSync();
    // One second covers all three scripted requests, which follow one another without a wait once
    // the probe succeeds.
    RunSeconds(1);

    const PFKSettings& s = PFKSettings::Instance();
    EXPECT_TRUE(s.EnableTestAds);
    EXPECT_FALSE(s.EnableAdvertisements);
    EXPECT_TRUE(s.EnableCrossPromo);
    EXPECT_TRUE(s.EnableLogs);
    EXPECT_EQ(s.CampaignType, CampaignType::CategoryCampaign);
    // This comes from CampaignOverride, which is 1 in the record, while CampaignType 2 gives the
    // category campaign on the line before.
    EXPECT_EQ(s.ReceiveUniversalAds, CampaignType::BrandCampaign);
    EXPECT_TRUE(SharedUtils::TestAds) << "the shared identity follows the fetched record";
    EXPECT_EQ(s.AdPlacement,
              std::vector<AdPlacements>({{true, PlacementNames::MainMenu, PlacementTypes::Both},
                                         {false, PlacementNames::LevelComplete, PlacementTypes::Network},
                                         {true, PlacementNames::PauseScreen, PlacementTypes::CrossPromo}}));
    EXPECT_NE(Relay().Privacy(), nullptr) << "Initialize starts the consent flow";

    // In this order, and each once.
    std::vector<std::string> lines;
    // Other framework lines may appear in between, so only those with one of the two words are
    // collected. A new framework line containing either word would have to be added to the
    // expected list below.
    for (const auto& line : engine::Log::History())
        if (line.Text.starts_with("Playframe: ") && (line.Text.find("Project") != std::string::npos ||
                                                     line.Text.find("Internet") != std::string::npos))
            lines.push_back(line.Text);
    EXPECT_THAT(
        lines,
        ElementsAre(Pfk("Internet connection is available. Initializing the framework !"),
                    Pfk("Project record fetched from server for Project ID: 12 - Platform: Google"),
                    Pfk("Project ad placements fetched from server for Project ID: 12 - Platform: Google")));
    EXPECT_TRUE(World().Find("Initializer")) << "the initializer stays for the run";
}

// Compares each form body as one whole string, so a renamed, added, missing or reordered field
// fails. The version is sent with the project request but not with the placements request.
TEST_F(StartupSyncTest, TheFormsCarryTheirFieldsInTheServersOrder) {
    for (const auto& [platform, name] :
         {std::pair{Platforms::Google, "Google"}, std::pair{Platforms::UDP, "UDP"}}) {
        SCOPED_TRACE(name);
        // A fresh engine for each platform keeps the counts of one request below true on the
        // second pass too.
        StartEngine();
        StoredSettings(platform);
        AnswerAll();
        StartSync();
        RunSeconds(1);
        const auto project = SentTo(At(kProject));
        const auto placements = SentTo(At(kPlacements));
        // Stops the test here if a request is missing, because the lines below index the first
        // element.
        ASSERT_EQ(project.size(), 1u);
        ASSERT_EQ(placements.size(), 1u);
        EXPECT_EQ(project[0].Method, engine::HttpMethod::PostForm);
        EXPECT_EQ(project[0].FormBody,
                  std::string("ProjectId=12&Signature=") + kSignature + "&Version=0.1.0&Platform=" + name);
        EXPECT_EQ(placements[0].FormBody,
                  std::string("ProjectId=12&Signature=") + kSignature + "&Platform=" + name);
        ASSERT_EQ(SentTo(Probe).size(), 1u);
        EXPECT_EQ(SentTo(Probe)[0].Method, engine::HttpMethod::Get);
    }
}

TEST_F(StartupSyncTest, WhileOfflineTheProbeRunsEveryMinuteAndTheFetchFollowsTheFirstSuccess) {
    // Replies for one address are used in the order given: a failed connection, then a 503, then a
    // success. The 503 shows that a server which answers with an error status still counts as
    // offline.
    transport_->Answer(
        Probe, ScriptedReply::Failure(HttpErrorKind::Connection, "Could not resolve host: probe.test"));
    transport_->Answer(Probe, ScriptedReply::WithStatus(503, "Service Unavailable", ""));
    transport_->Answer(Probe, ScriptedReply::Ok("up"));
    transport_->Answer(At(kProject), ScriptedReply::Ok(kRecord));
    transport_->Answer(At(kPlacements), ScriptedReply::Ok(kPlacementList));
    StartSync();
    EXPECT_EQ(SentTo(Probe).size(), 1u) << "the first probe goes out at once";

    // The next probe a minute after the failure, not before; meanwhile the game runs on its stored settings.
    RunSeconds(59.5);
    EXPECT_EQ(SentTo(Probe).size(), 1u);
    ExpectStoredSettings();
    RunSeconds(1);
    EXPECT_EQ(SentTo(Probe).size(), 2u);
    // Game time stopped does not hold the real-time wait back.
    World().GetTime().SetTimeScale(0.0f);
    // The second probe went out somewhere inside the last one-second run, so this wait gets 61
    // seconds in all, 59.5 here and 1.5 below, to be sure of passing the minute.
    RunSeconds(59.5);
    EXPECT_EQ(SentTo(Probe).size(), 2u);
    RunSeconds(1.5);
    EXPECT_EQ(SentTo(Probe).size(), 3u);
    EXPECT_EQ(SentTo(At(kProject)).size(), 1u) << "the success leads to the project fetch";
    // If the retry were still running, two minutes would bring further probes.
    RunSeconds(120);
    EXPECT_EQ(SentTo(Probe).size(), 3u) << "no probe after a success";

    // Compares whole lines, not parts, and adds one per match: one line for the failed connection
    // and one for the 503.
    size_t retries = 0;
    for (const auto& line : engine::Log::History())
        retries +=
            line.Text == Pfk("Could not connect to server. Please check your internet connection. Trying "
                             "again after 1 minute.");
    EXPECT_EQ(retries, 2u);
    EXPECT_TRUE(PFKSettings::Instance().EnableCrossPromo);
}

TEST_F(StartupSyncTest, WithTheServerDownTheGameGoesOnAndTheProbeKeepsTryingAcrossScenes) {
    transport_->Answer(
        Probe, ScriptedReply::Failure(HttpErrorKind::Connection, "Could not resolve host: probe.test"));
    // The splash waits three seconds, so the five seconds run below take it into the next scene
    // while the sync is still waiting for its first retry.
    Make(Part("Splash", "PFK_SplashScreen", {{"WaitTime", 3}}));
    StartSync();
    RunSeconds(5);
    EXPECT_THAT(entered_, ElementsAre("MainMenu")) << "the splash does not wait for the server";
    // Looked up after the scene change, so this also shows that the initializer is carried over
    // into the new scene.
    ASSERT_NE(World().FindFirst<PFK_Initializer>(), nullptr);
    // With the five seconds before it this makes a little over 125 seconds: probes at the start,
    // after one minute and after two, with the fourth not yet due.
    RunSeconds(120);
    EXPECT_EQ(SentTo(Probe).size(), 3u);
    ExpectStoredSettings();
}

TEST_F(StartupSyncTest, AProjectReplyThatIsRefusedBrokenOrLostKeepsTheStoredSettings) {
    // The line expected for the first five cases, where a refusal word appears in any case and
    // anywhere in the body. The word is looked for before the record is used, so even a valid JSON
    // object holding it is refused.
    const std::string refused = "Project record not synced to server for Project ID: 12 - Platform: Google";
    struct Case {
        const char* Name;
        ScriptedReply Reply;
        std::string Line; // a framework line, or an engine error
        bool FrameworkLine;
    };
    // The 500 reply and the cut-short one carry a record that would turn ads off, so stored
    // settings that survive show the body was not applied. The last case sends 9 MiB of spaces (9
    // shifted left by 20 bits), which has to stay above the transport's size limit for the case to
    // mean anything.
    const Case cases[] = {
        {"sorry, in capitals", ScriptedReply::Ok("SORRY: no such project"), refused, true},
        {"sorry inside JSON", ScriptedReply::Ok(R"({"ShowAds": true, "Note": "Sorry"})"), refused, true},
        {"failed", ScriptedReply::Ok("Fetch Failed"), refused, true},
        {"invalid signature", ScriptedReply::Ok("Invalid signature"), refused, true},
        {"mismatch", ScriptedReply::Ok("platform MISMATCH"), refused, true},
        {"not JSON", ScriptedReply::Ok("<html>maintenance</html>"),
         "Project record from the server cannot be read (it is not JSON)", false},
        {"a list", ScriptedReply::Ok("[true]"),
         "Project record from the server cannot be read (it is not a JSON object)", false},
        {"a switch of the wrong type", ScriptedReply::Ok(R"({"ShowAds": "no"})"),
         "Project record from the server cannot be read (ShowAds is not true or false)", false},
        {"a campaign that is none", ScriptedReply::Ok(R"({"CampaignType": 9})"),
         "Project record from the server cannot be read (CampaignType is not a campaign type (0 to 3))",
         false},
        {"empty", ScriptedReply::Ok(""), "Project record from the server cannot be read (it is not JSON)",
         false},
        {"status 500", ScriptedReply::WithStatus(500, "Internal Server Error", R"({"ShowAds": false})"),
         "HTTP/1.1 500 Internal Server Error", true},
        {"connection refused",
         ScriptedReply::Failure(HttpErrorKind::Connection, "Failed to connect: Connection refused"),
         "Failed to connect: Connection refused", true},
        {"cut short", ScriptedReply::Truncated(R"({"ShowAds": false})", 5), "transfer closed with", true},
        {"over the size cap", ScriptedReply::Ok(std::string(9u << 20, ' ')),
         "the reply is larger than the limit", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        StartEngine();
        StoredSettings();
        transport_->Answer(Probe, ScriptedReply::Ok("up"));
        transport_->Answer(At(kProject), c.Reply);
        // A good placements reply is ready although it must not be asked for, so the empty list of
        // requests below is the sync's own choice.
        transport_->Answer(At(kPlacements), ScriptedReply::Ok(kPlacementList));
        StartSync();
        RunSeconds(1);
        // The flag decides whether the prefix is added before the search. The search accepts part
        // of a line, which lets the table give only the start of the transfer error.
        EXPECT_TRUE(engine::Log::Contains(c.FrameworkLine ? Pfk(c.Line) : c.Line)) << c.Line;
        ExpectStoredSettings();
        EXPECT_TRUE(SentTo(At(kPlacements)).empty()) << "the sync ends with the record";
        EXPECT_EQ(Relay().Privacy(), nullptr) << "the wrapper is not started from here";
        EXPECT_FALSE(Logged("Project record fetched from server for Project ID: 12 - Platform: Google"));
    }
}

// Fields missing from the record become false; they do not keep their stored values. Test ads and
// cross-promotion are switched on first so that the change to false can be seen.
TEST_F(StartupSyncTest, ARecordWithOnlyShowAdsOffTurnsAdsOffAndLeavesTheRestOff) {
    PFKSettings::Instance().EnableTestAds = true;
    PFKSettings::Instance().EnableCrossPromo = true;
    AnswerAll(R"({"ShowAds": false})");
    StartSync();
    RunSeconds(1);
    const PFKSettings& s = PFKSettings::Instance();
    EXPECT_FALSE(s.EnableAdvertisements);
    EXPECT_FALSE(s.EnableTestAds);
    EXPECT_FALSE(s.EnableCrossPromo);
    EXPECT_FALSE(s.EnableLogs) << "the log switch follows the record too";
    EXPECT_FALSE(SharedUtils::EnableLogs);
    EXPECT_TRUE(Logged("Project record fetched from server for Project ID: 12 - Platform: Google"))
        << "written under the switch the run had before the reply";
    EXPECT_FALSE(Logged("Project ad placements fetched from server for Project ID: 12 - Platform: Google"))
        << "and the next line under the new one";
    // With logs off there is no line to prove the second fetch, so the size does: three entries
    // from the reply in place of the single stored one.
    EXPECT_EQ(s.AdPlacement.size(), 3u);
}

// One bad entry discards the whole reply, even when the entries before it are good: in the
// wrong-case example the first is valid and the second is not, and the stored list stays. Entries
// are numbered from zero in the error, so Data.1 is the second.
TEST_F(StartupSyncTest, APlacementsReplyIsAllOrNothing) {
    const std::vector<AdPlacements> stored = {
        {true, PlacementNames::LevelSelection, PlacementTypes::Network}};
    const std::string refused =
        Pfk("Project ad placements were not synced to server for Project ID: 12 - Platform: Google");
    const std::string unread = "Project ad placements from the server cannot be read";
    struct Case {
        const char* Name;
        std::string Reply;
        // An empty optional and an empty list mean different things: the first expects the stored
        // placement to stay, the second expects no placements at all.
        std::optional<std::vector<AdPlacements>> Applied; // none: the stored list stays
        std::string Line;
    };
    // The reply ending in sorry is not valid JSON either, yet it must give the refusal line, so
    // the word is checked before parsing.
    const Case cases[] = {
        {"the word failed is no refusal here",
         R"({"Data": [{"Placement": "LoadingScreen", "PlacementType": "Network", "Use": 1}], "Note": "failed once"})",
         std::vector<AdPlacements>{{true, PlacementNames::LoadingScreen, PlacementTypes::Network}},
         Pfk("Project ad placements fetched from server for Project ID: 12 - Platform: Google")},
        {"an empty list empties it", R"({"Data": []})", std::vector<AdPlacements>{},
         Pfk("Project ad placements fetched from server for Project ID: 12 - Platform: Google")},
        {"sorry", R"({"Data": []} sorry)", std::nullopt, refused},
        {"a name in the wrong case",
         R"({"Data": [{"Placement": "MainMenu", "PlacementType": "Network", "Use": 1},
                      {"Placement": "mainmenu", "PlacementType": "Network", "Use": 1}]})",
         std::nullopt, unread + " (Data.1.Placement is not a placement name)"},
        {"an unknown type", R"({"Data": [{"Placement": "MainMenu", "PlacementType": "Video", "Use": 1}]})",
         std::nullopt, unread + " (Data.0.PlacementType is not a placement type)"},
        {"a bare list", R"([{"Placement": "MainMenu", "PlacementType": "Network", "Use": 1}])", std::nullopt,
         unread + " (it is not an object whose \"Data\" member is a list)"},
        {"a switch as text",
         R"({"Data": [{"Placement": "MainMenu", "PlacementType": "Network", "Use": "1"}]})", std::nullopt,
         unread + " (Data.0.Use is not a whole number)"},
        {"not JSON", "Data: MainMenu", std::nullopt, unread + " (it is not JSON)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        StartEngine();
        StoredSettings();
        // The record is good in each case, so whatever fails here is the placements reply alone.
        AnswerAll(kRecord, c.Reply);
        StartSync();
        RunSeconds(1);
        EXPECT_TRUE(engine::Log::Contains(c.Line)) << c.Line;
        EXPECT_EQ(PFKSettings::Instance().AdPlacement, c.Applied.value_or(stored));
        EXPECT_TRUE(PFKSettings::Instance().EnableCrossPromo) << "the record before it stays applied";
        // Unlike a bad project record, a bad placements reply does not keep the wrapper from
        // starting.
        EXPECT_NE(Relay().Privacy(), nullptr) << "Initialize starts the consent flow";
    }
}

TEST_F(StartupSyncTest, AnUnassignedProjectSendsNothingAfterTheProbe) {
    // Replaces the project number 12 from SetUp with -1, which the sync treats as unassigned.
    StoredSettings(Platforms::Google, -1);
    AnswerAll();
    StartSync();
    RunSeconds(1);
    EXPECT_EQ(SentTo(Probe).size(), 1u);
    // Counts requests to any address, so together with the line above the probe is the only one
    // sent.
    EXPECT_EQ(transport_->Sent().size(), 1u) << "no request reaches the project server";
    EXPECT_TRUE(Logged("Project Id hasn't been assigned. Please sync this project !"));
    ExpectStoredSettings();
    EXPECT_EQ(Relay().Privacy(), nullptr);
}

TEST_F(StartupSyncTest, WithoutAnAddressTheRunSaysSoAndDoesNotSync) {
    // Each pass leaves out one of the two addresses and expects the log to name the matching flag.
    for (const auto& [server, probe, flag] :
         {std::tuple{"", Probe, "--server"}, std::tuple{Server, "", "--probe"}}) {
        SCOPED_TRACE(flag);
        StartEngine(server, probe);
        StoredSettings();
        StartSync();
        // Long enough for the one-minute retry to show itself if it had been started without an
        // address.
        RunSeconds(120);
        EXPECT_TRUE(transport_->Sent().empty());
        EXPECT_TRUE(engine::Log::Contains(flag));
        ExpectStoredSettings();
    }
}

TEST_F(StartupSyncTest, ASecondInitializerLeavesAndTheSyncRunsOnce) {
    AnswerAll();
    StartSync();
    // By now the first initializer has sent its probe, so a second one that stayed would show up
    // as another probe and another project request.
    StartSync();
    RunSeconds(1);
    EXPECT_EQ(World().FindAll<PFK_Initializer>().size(), 1u);
    EXPECT_EQ(SentTo(Probe).size(), 1u);
    EXPECT_EQ(SentTo(At(kProject)).size(), 1u);
}

TEST_F(StartupSyncTest, TheSignatureReachesNeitherTheLogNorTheSaveFile) {
    // Every path that logs: a success, a refusal, a broken reply, a transport failure.
    const ScriptedReply replies[] = {ScriptedReply::Ok(kRecord), ScriptedReply::Ok("Invalid signature"),
                                     ScriptedReply::Ok("{"),
                                     ScriptedReply::WithStatus(403, "Forbidden", kSignature)};
    for (const ScriptedReply& reply : replies) {
        StartEngine();
        StoredSettings();
        transport_->Answer(Probe, ScriptedReply::Ok("up"));
        transport_->Answer(At(kProject), reply);
        transport_->Answer(At(kPlacements), ScriptedReply::Ok(kPlacementList));
        Tamberworks::Playframe::GameManager::Instance()
            .InitializeGame(); // the save file, as a start makes it
        StartSync();
        RunSeconds(1);
        // Without a request the searches below would pass on a run that did nothing.
        ASSERT_FALSE(transport_->Sent().empty());
        // Looks for a piece of the signature, so a line that shows only part of it is caught as
        // well.
        for (const auto& line : engine::Log::History())
            EXPECT_THAT(line.Text, ::testing::Not(HasSubstr("7f3a9c1e5b2d8f4a"))) << line.Text;
        std::ifstream save(data_.Path() / "SavedGame.json");
        const std::string saved((std::istreambuf_iterator<char>(save)), std::istreambuf_iterator<char>());
        // A file that cannot be opened reads as empty text, and the search below would then pass
        // without having checked a save.
        EXPECT_FALSE(saved.empty());
        EXPECT_THAT(saved, ::testing::Not(HasSubstr("7f3a9c1e5b2d8f4a")));
    }
}

} // namespace
