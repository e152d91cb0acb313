/*
 * Carries out the admin commands on a project store: each command turns its text arguments into
 * the store's types, makes its store calls and reports on an output stream. The checks made here
 * throw AdminError, and arguments are parsed in full before the first write, so one refused at
 * that stage changes nothing. The closing report is printed only after the writes have returned.
 * Secrets stay out of the listing: signatures are stored as digests and keys are shown masked.
 */
#include "tools/project-server/AdminCommands.h"

#include "tools/project-server/SignatureDigest.h"

#include <fstream>
#include <istream>
#include <ostream>
#include <sstream>

namespace project_server {
namespace {

// Takes the first line of the input for "-", or of the named file otherwise; later lines are
// ignored. An empty source gives an empty string, which the caller passes to CheckSignature.
std::string ReadSignature(const std::string& from, std::istream& input) {
    std::string line;
    if (from == "-") {
        std::getline(input, line);
    } else {
        std::ifstream file(from);
        if (!file) throw AdminError("cannot read the signature file " + from);
        std::getline(file, line);
    }
    // getline drops the newline but keeps the '\r' of a Windows line ending, and the digest would
    // then be taken over different text. "abc \r" becomes "abc"; leading spaces stay.
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' '))
        line.pop_back();
    return line;
}

// Guards the two commands that bring in an id of their own, creating a project and adding a
// promoted game: 0 and negatives are refused.
void RequireId(int32_t id, std::string_view what) {
    if (id <= 0) throw AdminError(std::string(what) + " ids are numbers from 1");
}

const char* Flag(bool on) {
    return on ? "1" : "0";
}

// Shared by SetRecordCommand and ListCommand, so a record reads the same after a change as in the
// listing.
std::string Describe(const ProjectFlags& flags) {
    std::ostringstream text;
    text << "TestAds=" << Flag(flags.TestAds) << " ShowAds=" << Flag(flags.ShowAds)
         << " ShowCrossPromo=" << Flag(flags.ShowCrossPromo) << " EnableLog=" << Flag(flags.EnableLog)
         << " CampaignType=" << flags.CampaignType << " CampaignOverride=" << flags.CampaignOverride;
    return text.str();
}

// Ad kinds whose rows the game reads; the others it skips.
bool GameReadsCreativeType(AdTypes type) {
    return type == AdTypes::ICON || type == AdTypes::INTERSTITIAL || type == AdTypes::VIDEO ||
           type == AdTypes::INTERSTITIALVIDEO;
}

} // namespace

// Keeps the last four characters so that keys can be told apart: "abcdefghij" gives "****ghij".
// With eight characters or fewer those four would be at least half the key, so nothing of it is
// shown, not even its length.
std::string MaskedKey(const std::string& key) {
    if (key.size() <= 8) return "****";
    return "****" + key.substr(key.size() - 4);
}

void CreateProjectCommand(ProjectStore& store, const NewProject& project, std::istream& input,
                          std::ostream& out) {
    RequireId(project.Id, "project");
    CheckProjectName(project.Name);
    std::vector<Platforms> platforms;
    for (const auto& name : project.Platforms)
        platforms.push_back(ParsePlatformName(name));
    // Naming no platform means Google, so the store is never asked to create a project on none.
    if (platforms.empty()) platforms.push_back(Platforms::Google);
    std::string signature;
    // An absent signature file asks for a new signature; "-" counts as a file given and reads the
    // input instead.
    const bool made = !project.SignatureFile;
    if (made) {
        signature = NewSignature();
    } else {
        signature = ReadSignature(*project.SignatureFile, input);
        CheckSignature(signature);
    }
    // Only the digest is handed to the store; the plain signature lives no longer than this call.
    store.CreateProject(project.Id, project.Name, SignatureDigest(signature), platforms);
    out << "created project " << project.Id << " on";
    for (Platforms platform : platforms)
        out << ' ' << Tamberworks::ToString(platform);
    out << '\n';
    out << "note: no placements yet; until set-placements the game gets an empty list and shows no "
           "placement's ads\n";
    // Comes after the store call, so a failed creation shows no signature. One the caller supplied
    // is not echoed.
    if (made) out << "its signature (shown only now; the server keeps a digest of it): " << signature << '\n';
}

// Reads the current flags, lays the given options over them and writes the whole set back. With
// CampaignType 2 stored and only ShowAds given, CampaignType is written back as 2.
void SetRecordCommand(ProjectStore& store, const RecordChange& change, std::ostream& out) {
    const Platforms platform = ParsePlatformName(change.Platform);
    for (auto campaign : {change.CampaignType, change.CampaignOverride}) {
        // The first test asks whether the option was given, not whether it is nonzero, so an
        // explicit 0 is still range-checked and accepted.
        if (campaign && (*campaign < 0 || *campaign > 3))
            throw AdminError("campaign values are 0 (local) to 3 (universal)");
    }
    auto project = store.FindProject(change.Id, platform);
    if (!project) throw AdminError("there is no project " + std::to_string(change.Id));
    // A project can exist without being on this platform; its record there then starts from the
    // default flags.
    ProjectFlags flags = project->OnPlatform ? project->Flags : ProjectFlags{};
    // value_or falls back only when the option is absent, so an explicit false does turn a flag
    // off.
    flags.TestAds = change.TestAds.value_or(flags.TestAds);
    flags.ShowAds = change.ShowAds.value_or(flags.ShowAds);
    flags.ShowCrossPromo = change.ShowCrossPromo.value_or(flags.ShowCrossPromo);
    flags.EnableLog = change.EnableLog.value_or(flags.EnableLog);
    flags.CampaignType = change.CampaignType.value_or(flags.CampaignType);
    flags.CampaignOverride = change.CampaignOverride.value_or(flags.CampaignOverride);
    store.SetFlags(change.Id, platform, flags);
    out << "project " << change.Id << " on " << change.Platform << ": " << Describe(flags) << '\n';
}

void SetPlacementsCommand(ProjectStore& store, int32_t id, const std::string& platform,
                          const std::vector<std::string>& placements, std::ostream& out) {
    const Platforms parsed = ParsePlatformName(platform);
    std::vector<PlacementEntry> entries;
    for (const auto& text : placements)
        entries.push_back(ParsePlacementArgument(text));
    // The entries go over in one call, after every argument has been parsed; with no arguments the
    // list is empty.
    store.SetPlacements(id, parsed, entries);
    out << "project " << id << " on " << platform << ": " << entries.size() << " placements\n";
}

void SetMediationCommand(ProjectStore& store, int32_t id, const std::vector<std::string>& banners,
                         const std::vector<std::string>& keys, std::ostream& out) {
    MediationRows rows;
    for (const auto& text : banners) {
        rows.Banners.push_back(ParseBannerArgument(text));
        // The row is still kept and stored; the note only tells the admin that it has no effect in
        // the game.
        if (rows.Banners.back().Platform == Platforms::UDP)
            out << "note: the game skips banner rows for UDP (a UDP build reads none)\n";
    }
    for (const auto& text : keys)
        rows.Keys.push_back(ParseKeyArgument(text));
    store.SetMediation(id, rows);
    out << "project " << id << ": " << rows.Banners.size() << " banner rows, " << rows.Keys.size()
        << " keys\n";
}

void AddPromotedCommand(ProjectStore& store, const PromotedChange& change, std::ostream& out) {
    RequireId(change.Id, "game");
    CheckReplyText("the game's name", change.Name, 200);
    PromotedGame game{change.Id, change.Name, {}};
    for (const auto& text : change.StoreLinks)
        game.StoreLinks.push_back(ParseStoreLinkArgument(text));
    // Absent texts leave the store's promo texts untouched, while a list that is given but empty
    // is still passed on.
    if (change.PromoTexts) {
        for (const auto& text : *change.PromoTexts)
            CheckReplyText("a promo text", text);
    }
    // The game is saved before its texts, which refer to it by id.
    store.SavePromoted(game);
    if (change.PromoTexts) store.SetPromoTexts(change.Id, *change.PromoTexts);
    out << "promoted game " << change.Id << " (" << change.Name << ") with " << game.StoreLinks.size()
        << " store links";
    if (change.PromoTexts) out << " and " << change.PromoTexts->size() << " promo texts";
    out << '\n';
    if (game.StoreLinks.empty()) out << "note: a game without a store link is offered on no platform\n";
}

void UploadCreativeCommand(ProjectStore& store, CreativeFolder& creatives, const CreativeUpload& upload,
                           std::ostream& out) {
    const AdTypes type = ParseAdTypeName(upload.Type);
    // Without a name of its own the creative takes the last part of the path: "art/icon.png" is
    // stored as "icon.png".
    const std::string name = upload.As.empty() ? upload.File.filename().string() : upload.As;
    if (const engine::Status named = CheckFileName(name); !named)
        throw AdminError("cannot name the creative '" + name + "': " + named.Reason());
    if (!std::filesystem::is_regular_file(upload.File)) throw AdminError("no file " + upload.File.string());
    std::ifstream in(upload.File, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // A file that could not be opened leaves the stream failed without being at its end, and is
    // refused here before anything is stored.
    if (!in && !in.eof()) throw AdminError("cannot read " + upload.File.string());
    bool known = false;
    for (const auto& game : store.ListPromoted())
        known = known || game.Id == upload.Game;
    // Checked before the file is copied, so an unknown game leaves no stray file in the creatives
    // folder.
    if (!known)
        throw AdminError("there is no promoted game " + std::to_string(upload.Game) + ": add it first");
    // The file goes first because the row needs the link that Store returns.
    const std::string link = creatives.Store(upload.Game, name, bytes.str());
    store.SaveCreative({upload.Game, type, link});
    out << "creative " << link << " (" << upload.Type << ", " << bytes.str().size() << " bytes)\n";
    if (!GameReadsCreativeType(type))
        out << "note: the game skips " << upload.Type
            << " rows; only ICON, INTERSTITIAL, VIDEO and INTERSTITIALVIDEO show\n";
}

void ListCommand(ProjectStore& store, const CreativeFolder& creatives, std::ostream& out) {
    out << "Store: " << store.Describe() << " (schema " << store.SchemaVersion() << ")\n";
    out << "Creatives folder: " << creatives.Root().string() << "\n\nProjects:\n";
    const auto projects = store.ListProjects();
    if (projects.empty()) out << "  none\n";
    for (const auto& project : projects) {
        out << "  " << project.Id << "  " << (project.Name.empty() ? "(no name)" : project.Name)
            << "  (signature kept as a digest)\n";
        for (const auto& [platform, flags] : project.OnPlatforms) {
            out << "    " << Tamberworks::ToString(platform) << ": " << Describe(flags) << '\n';
            std::string placements;
            // Each placement is written as placement=type:use, with a comma only between entries;
            // an empty result is printed as "none".
            for (const auto& placement : store.Placements(project.Id, platform))
                placements += (placements.empty() ? "" : ", ") + Tamberworks::ToString(placement.Placement) +
                              "=" + Tamberworks::ToString(placement.Type) + ":" +
                              std::to_string(placement.Use);
            out << "      placements: " << (placements.empty() ? "none" : placements) << '\n';
        }
        const auto mediation = store.Mediation(project.Id);
        for (const auto& banner : mediation.Banners)
            out << "    banner " << Tamberworks::ToString(banner.Platform) << ": size " << banner.BannerSize
                << ", position " << banner.BannerPosition << ", " << banner.AdTimer
                << " s between interstitials\n";
        for (const auto& key : mediation.Keys)
            out << "    key " << Tamberworks::ToString(key.Platform) << " " << key.Network << ": "
                << MaskedKey(key.AdKey) << '\n';
    }
    out << "\nPromoted games:\n";
    const auto games = store.ListPromoted();
    if (games.empty()) out << "  none\n";
    for (const auto& game : games) {
        out << "  " << game.Id << "  " << game.Name << '\n';
        for (const auto& [platform, link] : game.StoreLinks)
            out << "    store " << Tamberworks::ToString(platform) << ": " << link << '\n';
        // The call takes a list of ids; asking for one game at a time keeps the texts under their
        // own game.
        for (const auto& text : store.PromoTexts({game.Id}))
            out << "    promo: " << text.Message << '\n';
        for (const auto& creative : store.Creatives(game.Id)) {
            const auto file = creatives.Locate(creative.FileLink);
            // With an error code file_size does not throw, so one file that cannot be measured
            // does not end the listing.
            std::error_code error;
            out << "    " << Tamberworks::ToString(creative.Type) << " " << creative.FileLink << "  "
                << (file ? std::to_string(std::filesystem::file_size(*file, error)) + " bytes"
                         : "missing: " + file.Reason())
                << '\n';
        }
    }
}

} // namespace project_server
