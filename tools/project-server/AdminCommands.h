#pragma once
// The admin commands: what each does to the store and the creatives folder,
// separate from how the command line spells it. Bad input throws AdminError
// before anything is written; each command prints one line per change.

#include "tools/project-server/AdminInput.h"
#include "tools/project-server/CreativeFolder.h"
#include "tools/project-server/ProjectStore.h"

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace project_server {

struct NewProject {
    int32_t Id = 0;
    std::string Name;
    std::vector<std::string> Platforms; // names; Google when none
    // Where to read the signature ("-": standard input). Without one a new
    // signature is made and printed once: the store keeps only its digest.
    std::optional<std::string> SignatureFile;
};
void CreateProjectCommand(ProjectStore& store, const NewProject& project, std::istream& input,
                          std::ostream& out);

// Members left unset keep their stored value.
struct RecordChange {
    int32_t Id = 0;
    std::string Platform;
    std::optional<bool> TestAds, ShowAds, ShowCrossPromo, EnableLog;
    std::optional<int32_t> CampaignType, CampaignOverride;
};
void SetRecordCommand(ProjectStore& store, const RecordChange& change, std::ostream& out);

void SetPlacementsCommand(ProjectStore& store, int32_t id, const std::string& platform,
                          const std::vector<std::string>& placements, std::ostream& out);
void SetMediationCommand(ProjectStore& store, int32_t id, const std::vector<std::string>& banners,
                         const std::vector<std::string>& keys, std::ostream& out);

struct PromotedChange {
    int32_t Id = 0;
    std::string Name;
    std::vector<std::string> StoreLinks;                // "PLATFORM=LINK"
    std::optional<std::vector<std::string>> PromoTexts; // replaces the texts when given
};
void AddPromotedCommand(ProjectStore& store, const PromotedChange& change, std::ostream& out);

struct CreativeUpload {
    int32_t Game = 0;
    std::string Type; // ICON, INTERSTITIAL, VIDEO, INTERSTITIALVIDEO, ...
    std::filesystem::path File;
    std::string As; // the name in the game's folder; the file's own name when empty
};
void UploadCreativeCommand(ProjectStore& store, CreativeFolder& creatives, const CreativeUpload& upload,
                           std::ostream& out);

// Everything stored, keys shown only by their last characters.
void ListCommand(ProjectStore& store, const CreativeFolder& creatives, std::ostream& out);

// "****abcd": enough to tell keys apart on screen.
std::string MaskedKey(const std::string& key);

} // namespace project_server
