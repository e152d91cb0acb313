// A whole session with canary values for the signature and every key the
// server sends: consent in the EEA, the keys fetched and used, ads shown,
// a rewarded video, analytics and social events, the save file written, the
// application paused; then a second start whose fetch is refused by a reply
// that repeats the signature and a key. None of the canaries may appear in
// any log line (as heard, and in the log file), in the analytics or social
// files, in the save file or in the preferences file: they live in memory.

#include "AdsFixture.h"

#include "ads/AdsManager.h"
#include "ads/ConsentDialogue.h"
#include "kit/AdPlacements.h"
#include "kit/PFK_SaveSystem.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using namespace test;
using Tamberworks::Playframe::AdPlacements;
using Tamberworks::Playframe::GameManager;
using Tamberworks::Playframe::PFKSettings;
using Tamberworks::Relay::AdsManager;
using Tamberworks::Relay::ConsentDialogue;
using Tamberworks::Shared::PlacementNames;
using Tamberworks::Shared::PlacementTypes;

const std::string kSignature = "canary-signature-0f3b9d27-5e41-4c8a-b6d2";
const char* const kNetworks[] = {"ISKey",       "AdmobAppId", "FBAppId", "GAGameKey",
                                 "GASecretKey", "FPGameId",   "FPAPIKey"};
const char* const kPlatforms[] = {"Google", "Apple", "Amazon", "UDP"};

std::string Canary(const std::string& platform, const std::string& network) {
    return "canary-" + platform + "-" + network + "-7c1e";
}

std::vector<std::string> Canaries() {
    std::vector<std::string> all = {kSignature};
    for (const char* platform : kPlatforms)
        for (const char* network : kNetworks)
            all.push_back(Canary(platform, network));
    return all;
}

std::string ReadWhole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class SecretsTest : public AdsTest {
protected:
    void SetUp() override {
        listener_ =
            engine::Log::AddListener([this](const engine::LogLine& line) { heard_.push_back(line.Text); });
        AdsTest::SetUp();
    }
    void TearDown() override {
        AdsTest::TearDown();
        engine::Log::RemoveListener(listener_);
    }

    // Like the fixture's start, with the log also written to a file and the canary signature.
    void StartSession() {
        engine_.reset();
        ResetAdvertising();
        transport_ = std::make_shared<engine::ScriptedTransport>();
        auto options = TestOptions(data_.Path(), SURVIVAL_ASSETS_DIR);
        options.Platform.Transport = transport_;
        options.ServerAddress = kServer;
        options.LogFile = logFolder_.Path() / ("session" + std::to_string(++sessions_) + ".log");
        engine_ = std::make_unique<engine::Engine>(std::move(options));
        Tamberworks::Playframe::RegisterKitTypes();
        Tamberworks::Relay::RegisterAdsTypes();
        auto& project = PFKSettings::Instance();
        project.UserSignature = kSignature;
        project.EnableLogs = true;
        project.EnableAdvertisements = true;
        project.EnableCrossPromo = true;
        PFKSettings::OverridePlacements(
            {AdPlacements(true, PlacementNames::LevelComplete, PlacementTypes::Both),
             AdPlacements(true, PlacementNames::PauseScreen, PlacementTypes::Network)});
        RelaySettings::Instance().UserSignature = kSignature;
        RelaySettings::Instance().TimerValue = 2.0f;
        PrivacySettings::Instance().EEALookupHost = kLookupHost;
        Network().Configure(Instant());
    }

    std::vector<std::string> heard_;
    int listener_ = -1;
    int sessions_ = 0;
    TempFolder logFolder_;
};

TEST_F(SecretsTest, NoCanaryReachesALogLineOrAFileOfTheDataFolder) {
    StartSession();
    AnswerRegion(true);
    std::string banners, keys;
    for (const char* platform : kPlatforms) {
        banners += (banners.empty() ? "" : ",") + BannerRow(platform, 4, 2, 2.0f);
        for (const char* network : kNetworks)
            keys +=
                (keys.empty() ? "" : ",") + KeyRow(platform, network, " " + Canary(platform, network) + " ");
    }
    AnswerMediation(MediationReplyText(banners, keys));

    GameManager::Instance().InitializeGame(); // the save file, the wrapper
    AdRelay& relay = *AdRelay::Instance();
    relay.Initialize();
    Steps(3);
    World().Find("AdRelay/ConsentDialogue")->Get<ConsentDialogue>()->AcceptConsentStatus();
    Steps(3);
    ASSERT_TRUE(relay.IsInitialized);
    ASSERT_EQ(Network().AppKey(), Canary("Google", "ISKey")) << "the canaries are in use";

    RunReal(3.0);
    for (int round = 0; round < 4; ++round) {
        AdsManager::SceneLoadEvent("GamePlay");
        AdsManager::LevelStartEvent(round + 1);
        AdsManager::ShowBanner(PlacementNames::MainMenu);
        AdsManager::ShowAds(PlacementNames::LevelComplete); // the save's counter is written
        AdsManager::ShowAds(PlacementNames::PauseScreen);
        Step();
        AdsManager::ShowAds(PlacementNames::PauseScreen);
        Network().Close();
        if (AdsManager::IsRewardVideoAvailable()) AdsManager::ShowRewardedVideo();
        RunReal(3.0);
        Network().Close();
        AdsManager::LevelCompletedEvent(round + 1);
        AdsManager::HideBanner();
        World().SetApplicationPaused(true);
        World().SetApplicationPaused(false);
        RunReal(2.5);
    }
    EXPECT_GT(Network().History().size(), 2u);
    EXPECT_FALSE(Analytics().Events().empty());
    EXPECT_EQ(Social().Activations(), 1);

    // The next start: the server refuses, repeating what it was sent.
    StartSession();
    AnswerRegion(false);
    AnswerMediation("Invalid signature " + kSignature + " for key " + Canary("Google", "ISKey"));
    RelaySettings::Instance().MEDKEY_Google = Canary("Google", "ISKey"); // stored from a build, say
    GameManager::Instance().InitializeGame();
    AdRelay::Instance()->Initialize();
    Steps(4);
    ASSERT_TRUE(AdRelay::Instance()->IsInitialized);
    engine_.reset(); // the log file is complete

    std::vector<std::pair<std::string, std::string>> places;
    for (const std::string& line : heard_)
        places.emplace_back("the log line \"" + line + "\"", line);
    for (const auto& dir : {logFolder_.Path(), data_.Path()}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
            if (entry.is_regular_file())
                places.emplace_back(entry.path().filename().string(), ReadWhole(entry.path()));
        }
    }
    std::vector<std::string> files;
    for (const auto& [where, text] : places) {
        if (!where.starts_with("the log line")) files.push_back(where);
        for (const std::string& canary : Canaries())
            EXPECT_EQ(text.find(canary), std::string::npos) << canary << " in " << where;
    }
    EXPECT_THAT(files, ::testing::IsSupersetOf({"session1.log", "session2.log", "analytics.jsonl",
                                                "social.jsonl", "SavedGame.json", "preferences.json"}))
        << "every place was looked at";
    EXPECT_THAT(heard_, ::testing::Contains(::testing::StartsWith("AdRelayKit: Invalid signature ***")));
}

} // namespace
