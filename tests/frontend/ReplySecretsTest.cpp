// A server that repeats what it was sent, at every step of the start-up
// chain: the project record, the placements, the region lookup, the
// mediation keys, the promoted projects, the creative list and a creative
// download. Each case lets one step answer with a refusal that repeats the
// signature and every key (in the reply, or in an error status's reason) and
// the rest answer as a working server does. Whatever the chain logs of that
// answer, no canary may reach a log line, the console, the log file or a file
// of the data folder.

#include "FrontendFixture.h"

#include "ads/PrivacySettings.h"
#include "ads/RelaySettings.h"
#include "kit/PFKSettings.h"
#include "kit/SharedUtils.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using engine::ScriptedReply;
using Tamberworks::Playframe::PFKSettings;
using Tamberworks::Relay::PrivacySettings;
using Tamberworks::Relay::RelaySettings;
using ::testing::HasSubstr;

const std::string kSignature = "canary-signature-5d0e8b13-a7c2-4f96-8e31";
const char* const kPlatforms[] = {"Google", "Apple", "Amazon"};
const char* const kNetworks[] = {"ISKey",       "AdmobAppId", "FBAppId", "GAGameKey",
                                 "GASecretKey", "FPGameId",   "FPAPIKey"};
constexpr const char* kLookup = "https://eea.test/getconfig/pubvendors";
constexpr const char* kMediation = "/ar/fetchServerAdIds.php";
constexpr const char* kProjectList = "/tamberads/scripts/fetchcpproject.php";
constexpr const char* kCreativeList = "/tamberads/scripts/fetchcpadurl.php";
constexpr const char* kIcon = "/tamberads/ads/101/icon.png";

std::string Canary(const std::string& platform, const std::string& network) {
    return "canary-" + platform + "-" + network + "-9b4f";
}
std::vector<std::string> Canaries() {
    std::vector<std::string> all = {kSignature};
    for (const char* platform : kPlatforms)
        for (const char* network : kNetworks)
            all.push_back(Canary(platform, network));
    return all;
}
// What a server repeating its request and the build's keys would answer.
std::string Echo() {
    std::string text = "Invalid Signature " + kSignature;
    for (const std::string& canary : Canaries())
        if (canary != kSignature) text += " " + canary;
    return text;
}

std::string MediationReply() {
    std::string keys;
    for (const char* platform : kPlatforms)
        for (const char* network : kNetworks)
            keys += std::string(keys.empty() ? "" : ",") + "{\"Platform\":\"" + platform +
                    "\",\"Network\":\"" + network + "\",\"AdKey\":\"" + Canary(platform, network) + "\"}";
    return "{\"Data\":[{\"Platform\":\"Google\",\"BannerSize\":4,\"BannerPosition\":2,\"AdTimer\":20}]}\n"
           "{\"Data\":[" +
           keys + "]}";
}

std::string ReadWhole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

enum class Shape { Body, Status };

struct EchoCase {
    const char* Step;
    std::string Url;
    Shape How;
    // A line that must hold the masked answer; empty where the chain logs none of it.
    const char* LoggedMasked;
};

class ReplySecretsTest : public test::FrontendTest {
protected:
    void TearDown() override {
        engine::Log::SetFile({});
        PrivacySettings::ResetInstance();
        FrontendTest::TearDown();
    }

    // The build as shipped with its keys stored. Every step answers as a
    // working server does, except `echoed`, whose first answer is `echo`.
    void StartBuild(const std::filesystem::path& logFile, const std::string& echoed, ScriptedReply echo) {
        StartEngine();
        PrivacySettings::ResetInstance();
        ASSERT_TRUE(engine::Log::SetFile(logFile));
        PFKSettings& project = PFKSettings::Instance();
        project.ProjectID = 12;
        project.UserSignature = kSignature;
        project.EnableLogs = true;
        project.EnableAdvertisements = true;
        RelaySettings& relay = RelaySettings::Instance();
        relay.UserSignature = kSignature;
        // The keys a build stores as the last fetch left them; the fetch brings the same again.
        const auto keysOf = [](const std::string& platform) {
            return Tamberworks::Relay::AdIds(Canary(platform, "ISKey"), Canary(platform, "AdmobAppId"),
                                             Canary(platform, "FBAppId"), Canary(platform, "GAGameKey"),
                                             Canary(platform, "GASecretKey"), Canary(platform, "FPGameId"),
                                             Canary(platform, "FPAPIKey"));
        };
        relay.Google_IDs = keysOf("Google");
        relay.Apple_IDs = keysOf("Apple");
        relay.Amazon_IDs = keysOf("Amazon");
        RelaySettings::SetMediationIDs();
        relay.enableIconAd = true; // so the icon is downloaded
        PrivacySettings::Instance().EEALookupHost = "https://eea.test";
        const std::pair<std::string, std::string> working[] = {
            {Probe, "up"},
            {At("/pfk/fetchproject.php"), R"({"TestAds": false, "ShowAds": true, "ShowCrossPromo": true,
                "EnableLog": true, "CampaignType": 0, "CampaignOverride": 0})"},
            {At("/pfk/fetchadplacements.php"),
             R"({"Data": [{"Placement": "MainMenu", "PlacementType": "Both", "Use": 1}]})"},
            {kLookup, R"({"is_request_in_eea_or_unknown": false})"},
            {At(kMediation), MediationReply()},
            {At(kProjectList), "{\"Data\":[{\"Id\":101}]}\n{\"Data\":[]}"},
            {At(kCreativeList),
             "{\"Data\":[{\"Name\":\"Game 101\",\"Project\":101,\"AdType\":1,"
             "\"FileLink\":\"101/icon.png\",\"DownloadLink\":\"https://store.test/101\"}]}"},
            {At(kIcon), "not a picture, never looked at"},
        };
        for (const auto& [url, reply] : working) {
            if (url == echoed) transport_->Answer(url, echo);
            transport_->Answer(url, ScriptedReply::Ok(reply));
        }
    }
};

TEST_F(ReplySecretsTest, NoStepLogsASecretTheServerRepeats) {
    const EchoCase cases[] = {
        {"project record", At("/pfk/fetchproject.php"), Shape::Body, ""},
        {"project record", At("/pfk/fetchproject.php"), Shape::Status,
         "Playframe: HTTP/1.1 403 Invalid Signature ***"},
        {"placements", At("/pfk/fetchadplacements.php"), Shape::Body, ""},
        {"placements", At("/pfk/fetchadplacements.php"), Shape::Status,
         "Playframe: HTTP/1.1 403 Invalid Signature ***"},
        {"region lookup", kLookup, Shape::Body, ""},
        {"region lookup", kLookup, Shape::Status, "HTTP/1.1 403 Invalid Signature ***"},
        {"mediation keys", At(kMediation), Shape::Body, "AdRelayKit: Invalid Signature ***"},
        {"mediation keys", At(kMediation), Shape::Status, "AdRelayKit: HTTP/1.1 403 Invalid Signature ***"},
        {"promoted projects", At(kProjectList), Shape::Body, ""},
        {"promoted projects", At(kProjectList), Shape::Status,
         "AdRelayKit: HTTP/1.1 403 Invalid Signature ***"},
        {"creative list", At(kCreativeList), Shape::Body, "AdRelayKit: Invalid Signature ***"},
        {"creative list", At(kCreativeList), Shape::Status, "AdRelayKit: HTTP/1.1 403 Invalid Signature ***"},
        {"creative download", At(kIcon), Shape::Status,
         "AdRelayKit: Ads download Failed.HTTP/1.1 403 Invalid Signature ***"},
    };
    for (const EchoCase& c : cases) {
        SCOPED_TRACE(std::string(c.Step) + (c.How == Shape::Body ? ", in the reply" : ", in the status"));
        test::TempFolder logFolder;
        StartBuild(logFolder.Path() / "run.log", c.Url,
                   c.How == Shape::Body ? ScriptedReply::Ok(Echo())
                                        : ScriptedReply::WithStatus(403, Echo(), Echo()));
        std::vector<std::string> heard;
        const int listener =
            engine::Log::AddListener([&heard](const engine::LogLine& line) { heard.push_back(line.Text); });
        engine::Log::SetConsole(true);
        ::testing::internal::CaptureStderr();
        Tamberworks::Playframe::GameManager::Instance()
            .InitializeGame(); // the save file, as a start makes it
        Make(Part("Initializer", "PFK_Initializer"));
        RunSeconds(4);
        engine::Log::SetConsole(false);
        const std::string console = ::testing::internal::GetCapturedStderr();
        engine::Log::RemoveListener(listener);
        engine::Log::SetFile({});

        ASSERT_FALSE(SentTo(c.Url).empty()) << "the step was reached";
        std::vector<std::pair<std::string, std::string>> places = {{"the console", console}};
        for (const std::string& line : heard)
            places.emplace_back("the log line \"" + line + "\"", line);
        for (const auto& dir : {logFolder.Path(), data_.Path()})
            for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
                if (entry.is_regular_file())
                    places.emplace_back(entry.path().filename().string(), ReadWhole(entry.path()));
        std::vector<std::string> leaks;
        for (const auto& [where, text] : places)
            for (const std::string& canary : Canaries())
                if (text.find(canary) != std::string::npos) leaks.push_back(canary + " in " + where);
        EXPECT_TRUE(leaks.empty()) << leaks.size() << " leaks, the first: " << leaks.front();
        EXPECT_THAT(ReadWhole(logFolder.Path() / "run.log"), HasSubstr("fetchproject.php"))
            << "the file was written";
        if (*c.LoggedMasked) {
            EXPECT_THAT(heard, ::testing::Contains(HasSubstr(c.LoggedMasked)))
                << "the answer is still logged";
        }
    }
}

} // namespace
