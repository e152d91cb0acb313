// The mediation data from the project server: what the request sends, how the
// rows land in the settings (trimmed keys, UDP rows, the Facebook id's order,
// another platform's timer row), the refusal and "No Data" replies, failed
// fetches after which the start-up goes on with the stored keys, and the
// settings' own checks. One case runs over libcurl against a loopback server.

#include "AdsFixture.h"

#include "ads/private/MediationReply.h"

#include "LoopbackServer.h"
#include "engine/services/private/CurlTransport.h"
#include "engine/services/private/FormBody.h"

#include <gmock/gmock.h>

#include <chrono>

namespace {

using namespace test;
using Tamberworks::Relay::BannerSizes;
using Tamberworks::Relay::MediationReplyKind;
using Tamberworks::Shared::Brands;
using Tamberworks::Shared::Platforms;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

// Runs the relay's mediation start-up against prepared server replies and checks where the result
// ends up. A test sets the shared settings and scripts the reply first, then calls Fetch, which
// creates the relay, starts mediation and steps the engine until the reply has been handled. The
// checks then read the settings, the fake network, analytics and social services, and the log. The
// settings are one shared instance that outlives an engine, so tests without the fixture reset
// them at both ends. The last test replaces the scripted transport with real HTTP to a local
// server.
class MediationDataTest : public AdsTest {
protected:
    // Runs the fetch as the consent flow's end does, and lets the reply land.
    AdRelay& Fetch() {
        AdRelay& relay = CreateRelay();
        relay.StartMediation();
        Steps(2);
        return relay;
    }
};

TEST_F(MediationDataTest, TheRequestSendsTheSignatureProjectAndPlatform) {
    // Set before Fetch because the form is built when mediation starts; 42 must come out as the
    // text "42".
    SharedUtils::ProjectID = 42;
    RelaySettings::Instance().Platform = Platforms::UDP;
    AnswerWithKey();
    Fetch();
    // The mediation data is asked for first and once; cross-promotion's own
    // project-list request follows once mediation has started.
    ASSERT_GE(Transport().Sent().size(), 1u);
    const auto& sent = Transport().Sent()[0];
    EXPECT_EQ(sent.Url, kMediationUrl);
    // Index 0 was checked above, so starting at 1 shows that no later request goes to the
    // mediation address again.
    for (size_t i = 1; i < Transport().Sent().size(); ++i)
        EXPECT_NE(Transport().Sent()[i].Url, kMediationUrl);
    EXPECT_EQ(sent.Method, engine::HttpMethod::PostForm);
    // The expected body goes through the same encoder, so the check is about the three fields and
    // their values, not about how the signature is escaped.
    EXPECT_EQ(sent.FormBody,
              engine::EncodeForm(
                  {{"Signature", RelaySettings::GetSignature()}, {"ProjectId", "42"}, {"Platform", "UDP"}}));
    EXPECT_TRUE(Logged("AdRelayKit: Initializing Mediation!"));
    EXPECT_TRUE(Logged("AdRelayKit: Fetching mediation data from server !"));
}

TEST_F(MediationDataTest, RowsFillTheKeysTrimmedWithUdpRowsAsAmazonsAndTheLastFacebookId) {
    // Each row exercises one rule. The doubled backslash puts a JSON tab escape into the reply, so
    // the parsed Google key ends in a real tab, which trimming must remove along with the spaces.
    // The unknown network name and the unknown platform must be skipped without spooling the rows
    // around them.
    AnswerMediation(MediationReplyText(
        BannerRow("Google", 1, 1, 45.0f) + "," + BannerRow("UDP", 2, 1, 5.0f),
        KeyRow("Google", "ISKey", "  google-key \\t") + "," + KeyRow("Amazon", "ISKey", "amazon-key") + "," +
            KeyRow("UDP", "GAGameKey", "udp-game-key") + "," + KeyRow("Google", "FBAppId", "fb-google") +
            "," + KeyRow("Apple", "FBAppId", "fb-apple") + "," +
            KeyRow("Google", "GASecretKey", " ga-secret ") + "," + KeyRow("Google", "Unknown", "dropped") +
            "," + KeyRow("Mars", "ISKey", "dropped")));
    AdRelay& relay = Fetch();
    const auto& s = RelaySettings::Instance();
    EXPECT_EQ(s.MEDKEY_Google, "google-key");
    EXPECT_EQ(s.MEDKEY_Amazon, "amazon-key");
    // Apple does have a row, but for the Facebook id; a row for one network must not fill the key
    // of another.
    EXPECT_EQ(s.MEDKEY_Apple, "");
    EXPECT_EQ(s.Amazon_IDs.GAGameKey, "udp-game-key") << "a UDP key row lands with Amazon's";
    // The same value lands in two places: the platform's id row and the analytics ids built for
    // that platform.
    EXPECT_EQ(s.GameAnalyticsIDs_Amazon.GameKey, "udp-game-key");
    EXPECT_EQ(s.Facebook_AppID, "fb-apple") << "the last platform with an id wins";
    EXPECT_EQ(s.GameAnalyticsIDs_Google.SecretKey, "ga-secret");
    EXPECT_EQ(s.banner_Google.BannerSize, 1);
    // The number 1 in the Google row becomes LARGE in the setting in force, since Google is the
    // platform this test runs as.
    EXPECT_EQ(s.BannerSize, BannerSizes::LARGE);
    EXPECT_EQ(s.BannerPosition, 1);
    EXPECT_FLOAT_EQ(relay.AdTimer(), 45.0f)
        << "the interval follows this platform's row; the UDP row is ignored";
    EXPECT_TRUE(relay.IsInitialized);
    EXPECT_EQ(Network().AppKey(), "google-key");
    // Fatal on purpose: the next line indexes the list, which would be out of range if it were
    // empty.
    ASSERT_GE(Analytics().PlatformKeys().size(), 2u);
    EXPECT_EQ(Analytics().PlatformKeys()[0].SecretKey, "ga-secret");
    EXPECT_EQ(Social().AppId(), "fb-apple");
    EXPECT_EQ(Social().AppLabel(), Engine().App().ProductName);
    EXPECT_TRUE(Logged("AdRelayKit: Mediation data fetched from server !"));
}

// Kept is a pointer to a settings member, so one loop can check different fields. Expected serves
// twice, as the id sent in Google's row and as the value that must survive.
struct BlankIdCase {
    const char* Network;
    std::string RelaySettings::*Kept;
    const char* Expected;
};

TEST_F(MediationDataTest, ABlankIdOnALaterPlatformRowLeavesTheRealOneOfAnEarlierRow) {
    // Google's real id, then white space only for Amazon and Apple: the blanks are no ids.
    const BlankIdCase cases[] = {
        {"FBAppId", &RelaySettings::Facebook_AppID, "fb-google"},
        {"FPGameId", &RelaySettings::FramePlay_GameID, "fp-google"},
    };
    for (const BlankIdCase& c : cases) {
        SCOPED_TRACE(c.Network);
        // A new engine per case keeps the previous case's relay out of this one. The reply has to
        // be scripted after it, before Fetch.
        StartEngine();
        const std::string network = c.Network;
        AnswerMediation(MediationReplyText(
            BannerRow("Google", 4, 2, 20.0f),
            KeyRow("Google", "ISKey", "k") + "," + KeyRow("Google", network, c.Expected) + "," +
                KeyRow("Google", "FPAPIKey", "fp-api-google") + "," + KeyRow("Amazon", network, "   ") + "," +
                KeyRow("Amazon", "FPAPIKey", "fp-api-amazon") + "," + KeyRow("Apple", network, " \\t ")));
        Fetch();
        const auto& s = RelaySettings::Instance();
        EXPECT_EQ(s.*c.Kept, c.Expected);
        // Amazon's row brings a real API key beside its blank game id. Taking that key would pair
        // Google's id with Amazon's key, so the id and the key must be kept or replaced together.
        if (network == "FPGameId") {
            EXPECT_EQ(s.FramePlay_APIKey, "fp-api-google") << "the key of the same row";
        }
        if (network == "FBAppId") {
            EXPECT_EQ(Social().AppId(), "fb-google");
            EXPECT_FALSE(Logged("Facebook App Id is not available on server."));
        }
    }
}

TEST_F(MediationDataTest, AnUnassignedProjectSendsNoRequestAndStartsWithTheStoredKey) {
    SharedUtils::ProjectID = -1;
    RelaySettings::Instance().MEDKEY_Google = "stored-key";
    // A good reply is ready although none should be asked for; if a request did go out, the
    // fetched key would replace "stored-key" and the last check would fail.
    AnswerWithKey();
    AdRelay& relay = Fetch();
    EXPECT_TRUE(Transport().Sent().empty()) << "not even the mediation keys are asked for";
    EXPECT_TRUE(Logged("AdRelayKit: Mediation data not fetched: the project id is not assigned, the stored "
                       "keys stay in use. Sync Project First"));
    EXPECT_TRUE(relay.IsInitialized) << "the start-up goes on";
    EXPECT_EQ(Network().AppKey(), "stored-key");
}

TEST_F(MediationDataTest, AnotherPlatformsTimerRowTurnsTheIntervalOnButKeepsItsLength) {
    // Off at first, so the enabled timer seen below can come only from the Apple row.
    RelaySettings::Instance().EnableTimer = false;
    AnswerMediation(MediationReplyText(BannerRow("Apple", 3, 2, 60.0f), KeyRow("Google", "ISKey", "k")));
    AdRelay& relay = Fetch();
    EXPECT_TRUE(RelaySettings::IsAdTimerEnabled());
    // 20 is the stored length; the 60 in Apple's row must not replace it, because this test runs
    // as Google.
    EXPECT_FLOAT_EQ(RelaySettings::GetAdTimer(), 20.0f);
    EXPECT_FLOAT_EQ(relay.AdTimer(), 20.0f);
    EXPECT_EQ(RelaySettings::Instance().banner_Google.BannerSize, 0)
        << "no row for this platform: an empty slot";
    EXPECT_EQ(RelaySettings::GetBannerSize(), BannerSizes::SMART) << "size 0 asks for a smart banner";
    EXPECT_TRUE(Logged("Facebook App Id is not available on server."));
}

struct FailedFetchCase {
    const char* Name;
    engine::ScriptedReply Reply;
    const char* Logged;
};

TEST_F(MediationDataTest, AFailedOrRefusedFetchIsLoggedAndStartsWithTheStoredKey) {
    // The first four replies succeed as HTTP, so the failure has to be found in the body. The last
    // two fail below that: one logs the transport's error text, the other the status line, and the
    // body "oops" is not what is reported.
    const FailedFetchCase cases[] = {
        {"Failed", engine::ScriptedReply::Ok("Failed to fetch the ids"),
         "AdRelayKit: Failed to fetch the ids"},
        {"Invalid", engine::ScriptedReply::Ok("Invalid Signature"), "AdRelayKit: Invalid Signature"},
        {"NoData", engine::ScriptedReply::Ok("No Data"),
         "AdRelayKit: Mediation data is not available on the server for this project!"},
        {"Unreadable", engine::ScriptedReply::Ok("{\"Data\":[]}"),
         "AdRelayKit: Mediation data from the server could not be read; the stored keys stay in use"},
        {"ConnectionRefused",
         engine::ScriptedReply::Failure(engine::HttpErrorKind::Connection, "Failed to connect: refused"),
         "AdRelayKit: Failed to connect: refused"},
        {"ServerError", engine::ScriptedReply::WithStatus(500, "Internal Server Error", "oops"),
         "AdRelayKit: HTTP/1.1 500 Internal Server Error"},
    };
    for (const FailedFetchCase& c : cases) {
        SCOPED_TRACE(c.Name);
        StartEngine();
        auto& s = RelaySettings::Instance();
        s.MEDKEY_Google = "stored-key";
        // The key in use and the platform's own row hold different texts, so clearing or
        // overwriting either one before the reply is accepted would show.
        s.Google_IDs.ISKey = "stored-row";
        Transport().Answer(kMediationUrl, c.Reply);
        AdRelay& relay = Fetch();
        EXPECT_TRUE(Logged(c.Logged));
        EXPECT_EQ(s.MEDKEY_Google, "stored-key");
        EXPECT_EQ(s.Google_IDs.ISKey, "stored-row") << "nothing was wiped";
        EXPECT_TRUE(relay.IsInitialized) << "the start-up goes on";
        EXPECT_EQ(Network().AppKey(), "stored-key");
    }
}

// "Request Failed" shows that the word need not come first. Data is what remains when no word
// matches, so it does not promise that the text can be read.
TEST_F(MediationDataTest, RepliesAreClassifiedByTheirWordsInExactCase) {
    EXPECT_EQ(Tamberworks::Relay::ClassifyMediationReply("Request Failed"), MediationReplyKind::Refused);
    EXPECT_EQ(Tamberworks::Relay::ClassifyMediationReply("Invalid"), MediationReplyKind::Refused);
    EXPECT_EQ(Tamberworks::Relay::ClassifyMediationReply("No Data yet"), MediationReplyKind::NoData);
    EXPECT_EQ(Tamberworks::Relay::ClassifyMediationReply("failed invalid no data"), MediationReplyKind::Data);
}

TEST_F(MediationDataTest, ARefusalLoggedWholeHasTheSecretsItRepeatsMasked) {
    RelaySettings::Instance().UserSignature = "signature-canary-0123456789-abcdefghij";
    // The reply repeats two kinds of secret: the signature, which the settings hold, and a key
    // they have never held in this test, so masking cannot rely on comparing with stored values
    // alone.
    AnswerMediation("Invalid signature signature-canary-0123456789-abcdefghij\n{\"Data\":[" +
                    KeyRow("Google", "ISKey", "key-canary") + "]}");
    Fetch();
    bool found = false;
    // Goes through the whole log, not just the refusal, since a secret in any other line would be
    // as bad. The found flag keeps the test from passing when nothing was logged.
    for (const auto& line : engine::Log::History()) {
        EXPECT_THAT(line.Text, Not(HasSubstr("signature-canary")));
        EXPECT_THAT(line.Text, Not(HasSubstr("key-canary")));
        found = found || line.Text.starts_with("AdRelayKit: Invalid signature ***");
    }
    EXPECT_TRUE(found) << "the refusal is still logged";
}

TEST_F(MediationDataTest, WithNoServerAddressTheStoredKeyIsUsed) {
    engine_.reset();
    auto options = TestOptions(data_.Path(), SURVIVAL_ASSETS_DIR);
    // A transport is supplied, so the missing server address is the reason the fetch does not
    // start.
    options.Platform.Transport = std::make_shared<engine::ScriptedTransport>();
    engine_ = std::make_unique<engine::Engine>(std::move(options));
    SharedUtils::EnableLogs = true;
    RelaySettings::Instance().MEDKEY_Google = "stored-key";
    AdRelay& relay = Fetch();
    EXPECT_TRUE(Logged("AdRelayKit: Mediation data not fetched: no project server address is set"));
    EXPECT_TRUE(relay.IsInitialized);
}

TEST_F(MediationDataTest, ASecondStartWhileTheKeysAreOnTheirWayInitialisesOnce) {
    Transport().Answer(
        kMediationUrl,
        engine::ScriptedReply::Ok(
            MediationReplyText(BannerRow("Google", 4, 2, 20.0f), KeyRow("Google", "ISKey", "k")), 3));
    AdRelay& relay = CreateRelay();
    relay.StartMediation();
    // No frame passes between the two calls, so the second arrives while the first request is
    // still open and must neither send another nor start the network twice.
    relay.StartMediation();
    Steps(5);
    // Counts by address, because other services send requests through the same transport once
    // mediation has started.
    EXPECT_EQ(std::count_if(Transport().Sent().begin(), Transport().Sent().end(),
                            [](const engine::SentRequest& sent) { return sent.Url == kMediationUrl; }),
              1);
    EXPECT_EQ(std::count(Network().Calls().begin(), Network().Calls().end(), "Start"), 1);
    EXPECT_TRUE(relay.IsInitialized);
}

// ------------------------------------------------------ the settings' checks

TEST(RelaySettingsChecks, SignatureLengthsAndBrandsAndKeys) {
    ResetAdvertising();
    auto& s = RelaySettings::Instance();
    std::string message;
    // The lengths sit on both sides of each limit: 35 to 55 characters are accepted, 34 and 56 are
    // not, and neither is an empty signature.
    for (auto [length, fits] : {std::pair{34, false}, {35, true}, {55, true}, {56, false}, {0, false}}) {
        s.UserSignature = std::string(static_cast<size_t>(length), 'x');
        message.clear();
        // The check reads the stored signature, not its argument: "ignored" has 7 characters, yet
        // the call succeeds when the stored text has 35.
        EXPECT_EQ(RelaySettings::ValidateSignature("ignored", message), fits) << length;
        EXPECT_EQ(message, fits ? "" : "Please provide a valid user signature !") << length;
    }
    EXPECT_FALSE(RelaySettings::CanSyncMediationKey());
    // One platform's key is enough to allow syncing; the entry for an unknown platform is passed
    // over.
    RelaySettings::OverrideMediationKeys({{"amazon-key", "Amazon"}, {"x", "Mars"}});
    EXPECT_EQ(s.MEDKEY_Amazon, "amazon-key");
    EXPECT_TRUE(RelaySettings::CanSyncMediationKey());

    s.Logs = s.Validation = false;
    // The stage text drives Logs and Validation together: "testing" turns both on, "production"
    // turns both off, and other text leaves them as they were.
    RelaySettings::SetBuildTimeParameters("sig", Brands::Cobaltmoss, Platforms::Apple, "staging");
    EXPECT_EQ(s.UserSignature, "sig");
    EXPECT_EQ(s.Brand, Brands::Cobaltmoss);
    EXPECT_EQ(s.Platform, Platforms::Apple);
    EXPECT_FALSE(s.Logs || s.Validation) << "another stage text changes neither";
    RelaySettings::SetBuildTimeParameters("sig", Brands::Cobaltmoss, Platforms::Apple, "testing");
    EXPECT_TRUE(s.Logs && s.Validation);
    RelaySettings::SetBuildTimeParameters("sig", Brands::Cobaltmoss, Platforms::Apple, "production");
    EXPECT_FALSE(s.Logs || s.Validation);

    s.Platform = Platforms::UDP;
    s.BannerSize = BannerSizes::RECTANGLE;
    RelaySettings::SetBannerValues();
    EXPECT_EQ(s.BannerSize, BannerSizes::RECTANGLE) << "UDP keeps its banner values";
    ResetAdvertising();
}

TEST_F(MediationDataTest, TheBrandMustBeNamedByTheApplicationIdentifier) {
    // The test engine's identifier is "com.example.survival".
    auto& s = RelaySettings::Instance();
    std::string message;
    s.Brand = Brands::EmberpeakGames;
    // 40 characters lie within the accepted 35 to 55, so the brand is what makes CanGetIDs fail
    // here.
    s.UserSignature = std::string(40, 's');
    EXPECT_FALSE(RelaySettings::ValidateBrand(Brands::EmberpeakGames, message));
    EXPECT_EQ(message, "Please choose corret Brand for this project !");
    EXPECT_FALSE(RelaySettings::CanGetIDs());
    // CanGetIDs has no message parameter; it leaves the reason in the settings' error field.
    EXPECT_EQ(s.error, "Please choose corret Brand for this project !");

    // The identifier is given through the engine's options, so changing it takes a new engine. The
    // brand and signature set above live in the settings and still apply afterwards.
    engine_.reset();
    auto options = TestOptions(data_.Path(), SURVIVAL_ASSETS_DIR);
    options.App.Identifier = "com.pebblewickstudio.survival";
    engine_ = std::make_unique<engine::Engine>(std::move(options));
    EXPECT_TRUE(RelaySettings::ValidateBrand(Brands::EmberpeakGames, message)) << "the brand's other name";
    EXPECT_TRUE(RelaySettings::CanGetIDs());
    s.Brand = Brands::FrostvaleStudio;
    EXPECT_FALSE(RelaySettings::ValidateBrand(Brands::FrostvaleStudio, message));
}

// --------------------------------------------------------------- loopback

TEST(MediationDataLoopback, TheFormReachesTheServerAndItsRowsTheSettings) {
    ResetAdvertising();
    LoopbackServer server;
    std::string received;
    server.Routes().Post(
        "/ar/fetchServerAdIds.php", [&](const httplib::Request& req, httplib::Response& res) {
            received = req.get_param_value("ProjectId") + " " + req.get_param_value("Platform");
            res.set_content(
                MediationReplyText(BannerRow("Google", 4, 2, 30.0f), KeyRow("Google", "ISKey", " k1 ")),
                "text/plain");
        });
    ASSERT_TRUE(server.Start());
    TempFolder data;
    // Kept as a separate pointer because the options are moved into the engine, while the loop
    // below still has to wait on this transport.
    auto curl = std::make_shared<engine::CurlTransport>();
    auto options = TestOptions(data.Path(), SURVIVAL_ASSETS_DIR);
    options.Platform.Transport = curl;
    options.ServerAddress = server.Url("");
    // Declared after the server and the data folder, so it is destroyed before them and never
    // outlives what it uses.
    engine::Engine engine(std::move(options));
    // Without the fixture the types must be registered here, before the relay is created.
    Tamberworks::Relay::RegisterAdsTypes();
    SharedUtils::ProjectID = 7;
    AdRelay& relay = engine.GetWorld().CreateObjectWith<AdRelay>("AdRelay");
    relay.StartMediation();
    // Real network time cannot be counted in frames, so the loop runs until the fetch ends; the
    // deadline turns a lost reply into failed checks instead of a hang.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (relay.IsFetchingMediationData() && std::chrono::steady_clock::now() < deadline) {
        // Waiting on the transport avoids a busy loop, and the engine step after it lets the relay
        // act on what has arrived.
        curl->WaitForActivity(5);
        engine.Step(1.0 / 60.0);
    }
    EXPECT_EQ(received, "7 Google");
    EXPECT_EQ(RelaySettings::Instance().MEDKEY_Google, "k1");
    EXPECT_TRUE(relay.IsInitialized);
    EXPECT_FLOAT_EQ(relay.AdTimer(), 30.0f);
    ResetAdvertising();
}

} // namespace
