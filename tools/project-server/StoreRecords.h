#pragma once
// What the project server keeps: projects per platform with their record and
// placements, a project's mediation banner rows and keys, and the promoted
// games with their store links, promo texts and creative rows.

#include "kit/SharedTypes.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace project_server {

using Tamberworks::Shared::AdTypes;
using Tamberworks::Shared::PlacementNames;
using Tamberworks::Shared::PlacementTypes;
using Tamberworks::Shared::Platforms;

// The project record a game applies at start-up. A platform entry that was
// never given a record answers these defaults (ads on, the rest off).
struct ProjectFlags {
    bool TestAds = false;
    bool ShowAds = true;
    bool ShowCrossPromo = false;
    bool EnableLog = false;
    int32_t CampaignType = 0;     // a campaign scope, 0..3
    int32_t CampaignOverride = 0; // likewise
    bool operator==(const ProjectFlags&) const = default;
};

// A project as a request sees it: the digest of its signature, and its record
// on the asked platform when the project is published there.
struct ProjectAccess {
    std::string SignatureDigest;
    bool OnPlatform = false;
    ProjectFlags Flags;
};

struct PlacementEntry {
    PlacementNames Placement = PlacementNames::MainMenu;
    PlacementTypes Type = PlacementTypes::Network;
    int32_t Use = 0; // 0 off, anything else on
    bool operator==(const PlacementEntry&) const = default;
};

struct BannerRow {
    Platforms Platform = Platforms::Google;
    int32_t BannerSize = 4;     // 1 large, 2 rectangle, 3 banner, 4 smart
    int32_t BannerPosition = 2; // 1 top, 2 bottom
    double AdTimer = 20.0;      // seconds between interstitials
    bool operator==(const BannerRow&) const = default;
};

struct KeyRow {
    Platforms Platform = Platforms::Google;
    std::string Network; // which key: ISKey, AdmobAppId, FBAppId, GAGameKey, GASecretKey, FPGameId, FPAPIKey
    std::string AdKey;
    bool operator==(const KeyRow&) const = default;
};

struct MediationRows {
    std::vector<BannerRow> Banners;
    std::vector<KeyRow> Keys;
    bool operator==(const MediationRows&) const = default;
};

struct ProjectSummary {
    int32_t Id = 0;
    std::string Name;
    std::vector<std::pair<Platforms, ProjectFlags>> OnPlatforms;
};

// A game of the maker's that other games promote. It is offered on the
// platforms it has a store link for.
struct PromotedGame {
    int32_t Id = 0;
    std::string Name;
    std::vector<std::pair<Platforms, std::string>> StoreLinks;
    bool operator==(const PromotedGame&) const = default;
};

struct PromoMessage {
    int32_t Project = 0;
    std::string Message;
    bool operator==(const PromoMessage&) const = default;
};

// A creative file of a promoted game: "<game id>/<file name>" under the
// creatives folder, and the kind of ad it feeds.
struct CreativeEntry {
    int32_t Project = 0;
    AdTypes Type = AdTypes::ICON;
    std::string FileLink;
    bool operator==(const CreativeEntry&) const = default;
};

// One creative row as the game receives it, with the promoted game's name and
// its store link on the asked platform.
struct CreativeRow {
    std::string Name;
    int32_t Project = 0;
    int32_t AdType = 0;
    std::string FileLink;
    std::string DownloadLink;
    bool operator==(const CreativeRow&) const = default;
};

} // namespace project_server
