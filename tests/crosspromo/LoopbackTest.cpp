// The manager against the project server on a loopback port, seeded with the
// demo (three promoted games, pictures drawn and videos made at seeding
// time), over the engine's real HTTP client: a first start downloads the
// creatives into the cache and every type the demo supplies becomes ready.

#include "CrossPromoFixture.h"

#include "ServerFixture.h"
#include "tools/project-server/DemoSeed.h"

#include "engine/services/EngineServices.h"

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using Tamberworks::TamberAds::TamberAds;

// The seeding gets this path and the test parses the same file for ProjectID and UserSignature, so
// server and client start from one record.
const fs::path kShippedSettings =
    fs::path(SURVIVAL_ASSETS_DIR) / "Resources/Tamberworks/Playframe/PFKSettings.json";

class CrossPromoLoopbackTest : public project_server::test::ServerTest {
protected:
    // The base fixture adds no project of its own, so the ids expected below come from the seeding
    // alone.
    bool CreatesTestProject() const override { return false; }
};

TEST_F(CrossPromoLoopbackTest, AFirstStartDownloadsTheDemoCreativesAndMakesTheTypesReady) {
    std::ostringstream progress;
    const auto summary =
        project_server::SeedDemo(*store_, *creatives_, {kShippedSettings, SURVIVAL_FFMPEG}, progress);
    std::ifstream in(kShippedSettings);
    const auto record = nlohmann::json::parse(in);

    test::TempFolder data;
    auto options = test::TestOptions(data.Path(), fs::path(SURVIVAL_TEST_FIXTURES) / "assets");
    // The port is known only once the server runs, and the options are moved into the engine on
    // the next line, so the address has to be set here.
    options.ServerAddress = "http://127.0.0.1:" + std::to_string(server_->Port());
    engine::Engine engine(std::move(options));
    // These fields are static and outlive a test; they are reset before use and again at the end
    // so nothing leaks into another test.
    Tamberworks::Shared::SharedUtils::ResetToDefaults();
    Tamberworks::Shared::SharedUtils::ProjectID = record.at("ProjectID").get<int32_t>();
    Tamberworks::Shared::SharedUtils::Signature = record.at("UserSignature").get<std::string>();
    Tamberworks::TamberAds::RegisterCrossPromoTypes();
    TamberAds& manager = engine.GetWorld().CreateObject("Crosspromo").Add<TamberAds>();
    Tamberworks::TamberAds::CrossPromoHost host;
    host.IsTypeEnabled = [](Tamberworks::Shared::AdTypes) { return true; };
    manager.SetHost(host);
    manager.Initialize();
    engine::HttpClient& http = engine.GetWorld().GetServices().Http();
    // The two video types count only if the seeding reports videos; otherwise waiting for them
    // would use up every frame.
    const auto allReady = [&] {
        return manager.isIconAdReady && manager.isBannerAdReady && manager.isInterstitialAdReady &&
               manager.isNativeAdReady &&
               (!summary.Videos || (manager.isVideoAdReady && manager.isInterstitialVideoAdReady));
    };
    // Replies come over a real socket, so each pass waits briefly and then runs one frame to let
    // the manager act on them. The limit of 3000 frames ends the loop when a download fails, and
    // the expectations below then name the type that is not ready.
    for (int frame = 0; frame < 3000 && !allReady(); ++frame) {
        http.WaitForReplies(20);
        engine.RunFrames(1);
    }
    ASSERT_TRUE(manager.isInitialized);
    EXPECT_EQ(manager.projects, (std::vector<int32_t>{101, 102, 103}));
    EXPECT_TRUE(manager.isIconAdReady);
    EXPECT_TRUE(manager.isBannerAdReady);
    EXPECT_TRUE(manager.isInterstitialAdReady);
    EXPECT_TRUE(manager.isNativeAdReady);
    if (summary.Videos) {
        EXPECT_TRUE(manager.isVideoAdReady);
        EXPECT_TRUE(manager.isInterstitialVideoAdReady);
    }
    // IconAds holds indexes into adData, not project ids. The link is relative to the data folder,
    // which is why the two are joined.
    const auto& d = manager.adData[static_cast<size_t>(manager.IconAds[0])];
    EXPECT_TRUE(fs::is_regular_file(data.Path() / d.iconFileLink)) << d.iconFileLink;
    EXPECT_FALSE(d.name.empty());
    Tamberworks::Shared::SharedUtils::ResetToDefaults();
}

} // namespace
