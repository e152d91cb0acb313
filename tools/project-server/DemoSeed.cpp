/*
 * Fills a project store and a creatives folder with a demo. The settings record is read first and
 * supplies the project's number, name and signature; the project's own rows follow, then each
 * promoted game with its links, texts, pictures and, when ffmpeg works, videos. A bad settings
 * record or a signature mismatch throws before anything is written, while a missing ffmpeg or a
 * failed video only lowers what the summary reports. Game ids and file names are constants, so
 * another run produces the same links.
 */
#include "tools/project-server/DemoSeed.h"

#include "tools/project-server/ChildProcess.h"
#include "tools/project-server/DemoPictures.h"
#include "tools/project-server/DemoVideos.h"
#include "tools/project-server/SignatureDigest.h"

#include "engine/assets/JsonText.h"
#include "kit/ProjectInfo.h"

#include <array>
#include <fstream>
#include <ostream>
#include <sstream>
#include <stdexcept>

namespace project_server {
namespace {

using Tamberworks::Playframe::ProjectInfo;

// The members of the project settings record the demo needs.
struct SettingsExcerpt {
    std::string UserSignature;
    // Starts at an invalid number, so a record that leaves it unset is refused by the check in
    // ReadSettings instead of seeding project 0.
    int32_t ProjectID = -1;
    Platforms Platform = Platforms::Google;
    ProjectInfo ProjectData_Google, ProjectData_Apple, ProjectData_Amazon, ProjectData_UDP;
    template <class V> void Fields(V& v) {
        v("UserSignature", UserSignature);
        v("ProjectID", ProjectID);
        v("Platform", Platform);
        v("ProjectData_Google", ProjectData_Google);
        v("ProjectData_Apple", ProjectData_Apple);
        v("ProjectData_Amazon", ProjectData_Amazon);
        v("ProjectData_UDP", ProjectData_UDP);
    }
    // Picks the block for the record's own platform; SeedProject takes the project name from it. A
    // value outside the named cases falls back to Google.
    const ProjectInfo& Current() const {
        switch (Platform) {
        case Platforms::Apple:
            return ProjectData_Apple;
        case Platforms::Amazon:
            return ProjectData_Amazon;
        case Platforms::UDP:
            return ProjectData_UDP;
        default:
            return ProjectData_Google;
        }
    }
};

SettingsExcerpt ReadSettings(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read the project settings record " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    auto json = engine::ParseJson(text.str());
    if (!json || !json->is_object())
        throw std::runtime_error("the project settings record " + file.string() +
                                 " is not JSON: " + (json ? std::string() : json.Reason()));
    SettingsExcerpt settings;
    engine::JsonReader reader;
    reader.Read(*json, settings);
    // Checked here because the number and the signature identify the project in the store, and
    // SeedProject uses both without testing them again.
    if (settings.ProjectID <= 0)
        throw std::runtime_error("the project settings record has no project number (ProjectID " +
                                 std::to_string(settings.ProjectID) + ")");
    if (settings.UserSignature.empty())
        throw std::runtime_error("the project settings record has no UserSignature");
    return settings;
}

// Drives the platforms of a new project, its flags and placements, and the store links of the
// promoted games. The mediation rows are listed separately in SeedProject, so a platform added
// here gets none by itself.
constexpr std::array<Platforms, 4> kPlatforms = {Platforms::Google, Platforms::Apple, Platforms::Amazon,
                                                 Platforms::UDP};

struct DemoGame {
    int32_t Id;
    const char* Name;
    const char* Slug;
    std::array<const char*, 2> Texts;
    DemoLook Look;
};

// Built once, on the first call. The ids become folder names and parts of links, so changing one
// leaves the files of earlier seedings under the old number. In each Look the four colours are
// sky, horizon, ground and accent, and the last number picks the emblem: 0 for Ember Trail's peak,
// 1 for Frost Harbor's diamond, 2 for Cobalt Keep's ring.
const std::array<DemoGame, 3>& DemoGames() {
    static const std::array<DemoGame, 3> games = {{
        {101,
         "Ember Trail",
         "ember-trail",
         {"Cross the burning valley before dawn", "One more run"},
         {{64, 36, 92}, {250, 150, 70}, {90, 50, 40}, {255, 210, 90}, 0}},
        {102,
         "Frost Harbor",
         "frost-harbor",
         {"Sail the frozen sea", "Build a harbor that lasts the winter"},
         {{70, 120, 190}, {200, 230, 250}, {230, 240, 250}, {120, 220, 255}, 1}},
        {103,
         "Cobalt Keep",
         "cobalt-keep",
         {"Hold the keep, night after night", "New towers every week"},
         {{30, 50, 110}, {110, 150, 210}, {40, 80, 60}, {90, 200, 255}, 2}},
    }};
    return games;
}

void SeedProject(ProjectStore& store, const SettingsExcerpt& settings, std::ostream& progress) {
    const int32_t id = settings.ProjectID;
    const std::string digest = SignatureDigest(settings.UserSignature);
    // Looking under Google alone is enough for a project made here, because CreateProject below is
    // given all four platforms at once.
    if (auto existing = store.FindProject(id, Platforms::Google)) {
        // Compared before the first write, so a project that belongs to another signature keeps
        // its records untouched.
        if (!SameDigest(existing->SignatureDigest, digest))
            throw std::runtime_error("project " + std::to_string(id) +
                                     " exists with another signature: seed the demo into a new database");
        progress << "demo: project " << id << " exists; refreshing its records\n";
    } else {
        store.CreateProject(id, settings.Current().ProjectName, digest,
                            {kPlatforms.begin(), kPlatforms.end()});
        progress << "demo: created project " << id << " (" << settings.Current().ProjectName
                 << ") with the settings record's signature\n";
    }
    const ProjectFlags flags{.TestAds = true,
                             .ShowAds = true,
                             .ShowCrossPromo = true,
                             .EnableLog = true,
                             .CampaignType = 0,
                             .CampaignOverride = 3};
    // One list serves all four platforms. The progress line below states the number 7 as text, so
    // it has to change together with this list.
    const std::vector<PlacementEntry> placements = {
        {PlacementNames::MainMenu, PlacementTypes::Both, 1},
        {PlacementNames::LevelSelection, PlacementTypes::Network, 1},
        {PlacementNames::PlayerSelection, PlacementTypes::CrossPromo, 1},
        {PlacementNames::LoadingScreen, PlacementTypes::Network, 1},
        {PlacementNames::PauseScreen, PlacementTypes::CrossPromo, 1},
        {PlacementNames::LevelComplete, PlacementTypes::Both, 1},
        {PlacementNames::LevelFailed, PlacementTypes::Network, 1}};
    for (Platforms platform : kPlatforms) {
        store.SetFlags(id, platform, flags);
        store.SetPlacements(id, platform, placements);
    }
    progress << "demo: record and 7 placements on Google, Apple, Amazon and UDP\n";

    // Placeholder keys: the local ad network accepts any; nothing real is stored.
    MediationRows mediation;
    for (Platforms platform : {Platforms::Google, Platforms::Apple, Platforms::Amazon}) {
        const std::string name = Tamberworks::ToString(platform);
        mediation.Banners.push_back({platform, 4, 2, 20.0});
        mediation.Keys.push_back({platform, "ISKey", "demo-app-key-" + name});
        mediation.Keys.push_back({platform, "AdmobAppId", "demo-app-id-" + name});
        mediation.Keys.push_back({platform, "GAGameKey", "demo-game-key-" + name});
        mediation.Keys.push_back({platform, "GASecretKey", "demo-secret-key-" + name});
    }
    // These two stand outside the loop because they exist for one platform each. With the loop's
    // four keys for each of three platforms that makes 14 keys, beside 3 banner rows; UDP has a
    // single key and no banner.
    mediation.Keys.push_back({Platforms::Google, "FBAppId", "demo-social-app"});
    mediation.Keys.push_back({Platforms::UDP, "ISKey", "demo-app-key-UDP"});
    store.SetMediation(id, mediation);
    progress << "demo: mediation rows (banners, placeholder keys) for every platform\n";
}

} // namespace

DemoSummary SeedDemo(ProjectStore& store, CreativeFolder& creatives, const DemoOptions& options,
                     std::ostream& progress) {
    const SettingsExcerpt settings = ReadSettings(options.SettingsFile);
    DemoSummary summary;
    summary.ProjectId = settings.ProjectID;
    SeedProject(store, settings, progress);

    const auto ffmpeg = FindProgram(options.Ffmpeg);
    // Starts as "ffmpeg was found" and turns false at the first game whose video fails, so true at
    // the end means that every game got its videos.
    summary.Videos = ffmpeg.has_value();
    if (!ffmpeg)
        progress << "demo: ffmpeg not found, so the videos are skipped (install ffmpeg to add them)\n";

    auto add = [&](int32_t game, const std::string& name, AdTypes type, const std::string& bytes) {
        // The file is stored before its row is saved: if Store throws, no row is left naming a
        // file that was not written. The saved link is the one Store returns, such as
        // "101/icon.png".
        const std::string link = creatives.Store(game, name, bytes);
        store.SaveCreative({game, type, link});
        ++summary.Creatives;
        progress << "demo:   " << link << " (" << Tamberworks::ToString(type) << ", " << bytes.size()
                 << " bytes)\n";
    };
    for (const auto& game : DemoGames()) {
        PromotedGame promoted{game.Id, game.Name, {}};
        for (Platforms platform : kPlatforms)
            promoted.StoreLinks.emplace_back(platform, "https://store.example/" +
                                                           Tamberworks::ToString(platform) + "/" + game.Slug);
        store.SavePromoted(promoted);
        store.SetPromoTexts(game.Id, {game.Texts.begin(), game.Texts.end()});
        progress << "demo: promoted game " << game.Id << " (" << game.Name << ")\n";
        add(game.Id, "icon.png", AdTypes::ICON, DemoIconPng(game.Look));
        add(game.Id, "still-day.png", AdTypes::INTERSTITIAL, DemoStillPng(game.Look, false));
        add(game.Id, "still-dusk.png", AdTypes::INTERSTITIAL, DemoStillPng(game.Look, true));
        // Skips only the video steps; the pictures above are already stored. A full run adds 5
        // creatives for each of 3 games, 15 in all, and a run without ffmpeg adds 9.
        if (!ffmpeg) continue;
        // Lies directly in the root under a dot name, for example ".demo-101.mp4", so no creative
        // link can reach it. The ending matters, as ffmpeg chooses the container by it.
        const auto scratch = creatives.Root() / (".demo-" + std::to_string(game.Id) + ".mp4");
        auto video = MakeDemoVideo(*ffmpeg, game.Look, scratch);
        if (!video) {
            progress << "demo:   no video for game " << game.Id << ": " << video.Reason() << '\n';
            // A failed video does not stop the seeding; the games after this one still try theirs.
            summary.Videos = false;
            continue;
        }
        // The same bytes are stored under two names, so that each of the two ad types has a file
        // and a row of its own.
        add(game.Id, "video.mp4", AdTypes::VIDEO, *video);
        add(game.Id, "interstitial-video.mp4", AdTypes::INTERSTITIALVIDEO, *video);
    }
    progress << "demo: ready: project " << summary.ProjectId << ", 3 promoted games, " << summary.Creatives
             << " creatives" << (summary.Videos ? "" : " (no videos)") << '\n';
    return summary;
}

} // namespace project_server
