// The demo seeded from the game's shipped settings record and served as the
// game would ask for it: every creative row leads to a file that decodes.

#include "ServerFixture.h"

#include "kit/JsonHelper.h"
#include "kit/SharedUtils.h"
#include "tools/project-server/ChildProcess.h"
#include "tools/project-server/DemoSeed.h"
#include "tools/project-server/EndpointPaths.h"

#include <nlohmann/json.hpp>
#include <stb_image.h>

#include <fstream>

namespace project_server::test {
namespace {

using Tamberworks::Shared::SharedUtils;

// SURVIVAL_ASSETS_DIR has to be defined by the build. The same file is given to SeedDemo and read
// by ReadShipped, so the seed and the expectations cannot drift apart.
const std::filesystem::path kShippedSettings =
    std::filesystem::path(SURVIVAL_ASSETS_DIR) / "Resources/Tamberworks/Playframe/PFKSettings.json";

struct ShippedProject {
    int32_t Id = 0;
    std::string Signature;
};
// A missing file leaves nothing to parse and a missing key fails in at(); both throw, so the test
// fails instead of running with empty values.
ShippedProject ReadShipped() {
    std::ifstream in(kShippedSettings);
    const auto record = nlohmann::json::parse(in);
    return {record.at("ProjectID").get<int32_t>(), record.at("UserSignature").get<std::string>()};
}

class DemoSeedTest : public ServerTest {
protected:
    // Leaves the store without the usual test project, so that SeedDemo, or the last test, creates
    // the one with the shipped id.
    bool CreatesTestProject() const override { return false; }
    // Each call replaces progress_, so it holds the words of the latest run only. Passing a
    // program name that does not exist gives a seed without videos.
    DemoSummary Seed(const std::string& ffmpeg = "ffmpeg") {
        std::ostringstream progress;
        auto summary = SeedDemo(*store_, *creatives_, {kShippedSettings, ffmpeg}, progress);
        progress_ = progress.str();
        return summary;
    }
    // Only whether extra is empty matters, not its words: any text adds the Brand and Category
    // that the promoted list requires.
    httplib::Params Fields(const std::string& extra = {}) {
        httplib::Params fields = {{"ProjectId", std::to_string(shipped_.Id)},
                                  {"Signature", shipped_.Signature},
                                  {"Platform", "Google"},
                                  {"Version", "0.1.0"}};
        if (!extra.empty()) fields.insert({{"Brand", "EmberpeakGames"}, {"Category", "Adventure"}});
        return fields;
    }
    // Count must equal the number of ProjectId fields, or the server refuses the request. A
    // refusal is not JSON, so parse would throw and fail the test.
    std::vector<nlohmann::json> CreativeRows() {
        httplib::Params fields = {{"Signature", shipped_.Signature},
                                  {"Platform", "Google"},
                                  {"Count", "3"},
                                  {"ProjectId1", "101"},
                                  {"ProjectId2", "102"},
                                  {"ProjectId3", "103"}};
        const auto body = Body(std::string(paths::kCreativeList), fields);
        return nlohmann::json::parse(body).at("Data").get<std::vector<nlohmann::json>>();
    }

    ShippedProject shipped_ = ReadShipped();
    std::string progress_;
};

TEST_F(DemoSeedTest, TheGamesOwnSettingsTalkToTheDemoAsTheyAre) {
    const auto summary = Seed();
    EXPECT_EQ(summary.ProjectId, shipped_.Id);
    for (const auto& path : {paths::kProjectRecord, paths::kAdPlacements}) {
        const std::string body = Body(std::string(path), Fields());
        // The flag is true for the placements path alone, as the error check treats that reply
        // differently from the project record.
        EXPECT_FALSE(SharedUtils::HasError_PFK(body, path == paths::kAdPlacements)) << path << ": " << body;
    }
    EXPECT_EQ(nlohmann::json::parse(Body(std::string(paths::kAdPlacements), Fields())).at("Data").size(), 7u);
    const auto record = nlohmann::json::parse(Body(std::string(paths::kProjectRecord), Fields()));
    EXPECT_TRUE(record.at("ShowCrossPromo").get<bool>()) << "the demo's record turns cross-promotion on";
    const std::string mediation = Body(std::string(paths::kMediationData), Fields());
    EXPECT_EQ(mediation.find("Invalid"), std::string::npos) << mediation;
    // At least two lines are expected in this reply, so a newline must be present.
    EXPECT_NE(mediation.find('\n'), std::string::npos) << mediation;
    // Only the start is compared, because the promo texts follow the list of games.
    const std::string promoted = Body(std::string(paths::kPromotedProjects), Fields("with brand"));
    EXPECT_TRUE(promoted.starts_with(R"({"Data":[{"Id":101},{"Id":102},{"Id":103}]})")) << promoted;
}

TEST_F(DemoSeedTest, EveryCreativeRowLeadsToAFileThatDecodes) {
    // Videos tells whether this run made clips, which decides the clip count expected at the end.
    const bool videos = Seed().Videos;
    const auto rows = CreativeRows();
    int pictures = 0, clips = 0;
    for (const auto& row : rows) {
        const std::string link = row.at("FileLink");
        auto file = Client().Get(std::string(paths::kCreativeFiles) + link);
        ASSERT_TRUE(file && file->status == 200) << link;
        if (link.ends_with(".png")) {
            int width = 0, height = 0, channels = 0;
            // The width is set only when decoding succeeds, so the null check must come before it
            // is compared. The final 0 keeps the channels the file has.
            unsigned char* pixels =
                stbi_load_from_memory(reinterpret_cast<const unsigned char*>(file->body.data()),
                                      static_cast<int>(file->body.size()), &width, &height, &channels, 0);
            ASSERT_NE(pixels, nullptr) << link << " is not a PNG";
            stbi_image_free(pixels);
            // AdType 1 is the icon, 128 pixels wide; the stills are 640.
            EXPECT_EQ(width, row.at("AdType") == 1 ? 128 : 640) << link;
            ++pictures;
        } else {
            // An MP4 opens with a four-byte box size followed by the box type, so "ftyp" stands at
            // bytes 4 to 7.
            EXPECT_EQ(file->body.substr(4, 4), "ftyp") << link << " is not an MP4";
            ++clips;
        }
    }
    // Three games with three pictures each make 9, and with two clips each make 6.
    EXPECT_EQ(pictures, 9) << "an icon and two stills per game";
    EXPECT_EQ(clips, videos ? 6 : 0) << progress_;
    // Skipping comes last, so that the pictures are checked even where no clip could be made.
    if (!videos) GTEST_SKIP() << "ffmpeg is not installed here, so the videos were not checked";
}

TEST_F(DemoSeedTest, WithoutFfmpegTheVideosAreSkippedAndSaidSo) {
    const auto summary = Seed("no-such-ffmpeg-program");
    EXPECT_FALSE(summary.Videos);
    EXPECT_NE(progress_.find("videos are skipped"), std::string::npos) << progress_;
    // With no clips made, the only rows left are icons (1) and stills (2).
    for (const auto& row : CreativeRows()) {
        const int type = row.at("AdType");
        EXPECT_TRUE(type == 1 || type == 2) << row.dump();
    }
}

TEST_F(DemoSeedTest, SeedingAgainRefreshesWithoutDuplicates) {
    Seed("no-such-ffmpeg-program");
    const auto first = CreativeRows().size();
    const auto texts = store_->PromoTexts({101, 102, 103}).size();
    Seed("no-such-ffmpeg-program");
    EXPECT_EQ(CreativeRows().size(), first);
    EXPECT_EQ(store_->PromoTexts({101, 102, 103}).size(), texts);
    // progress_ was overwritten by the second run, so these words cannot come from the first.
    EXPECT_NE(progress_.find("exists; refreshing"), std::string::npos) << progress_;
}

// The project is stored under the shipped id but with the digest of another signature, so the
// settings record does not match it.
TEST_F(DemoSeedTest, AProjectSignedOtherwiseIsNotTakenOver) {
    store_->CreateProject(shipped_.Id, "Someone else's", SignatureDigest("another"), {});
    std::ostringstream progress;
    EXPECT_THROW(SeedDemo(*store_, *creatives_, {kShippedSettings, "no-such-ffmpeg-program"}, progress),
                 std::runtime_error);
    // The refusal has to come before any promoted game is saved, or a failed seed would leave part
    // of the demo behind.
    EXPECT_TRUE(store_->ListPromoted().empty());
}

} // namespace
} // namespace project_server::test
