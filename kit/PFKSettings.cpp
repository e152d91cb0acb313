/*
 * Holds one settings record in instance_ and answers the kit's static getters from it, loading it
 * on first use. Platform-dependent getters choose by a switch on the platform, with a fallback
 * after the switch for a number that is no known platform. The Override methods change the record
 * in memory only; OverrideSharedData then copies the identity and some switches out to SharedUtils
 * and the forwarder, so it has to run after the other overrides for them to be seen there.
 */
#include "kit/PFKSettings.h"

#include "kit/SettingsRecord.h"
#include "kit/SharedUtils.h"

#include "engine/assets/JsonText.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <fmt/format.h>

namespace Tamberworks::Playframe {

using Shared::Platforms;

// The returned reference is to the object instance_ owns, so it must not be kept across
// LoadFromFile or ResetInstance, which destroy that object.
PFKSettings& PFKSettings::Instance() {
    if (!instance_) instance_ = Shared::LoadSettingsRecord<PFKSettings>(ResourcePath);
    return *instance_;
}

bool PFKSettings::LoadFromFile(const std::filesystem::path& file) {
    const engine::FileRead read = engine::ReadWholeFile(file, engine::RecordFileLimit);
    if (!read) {
        engine::Log::Error(fmt::format("Settings file '{}' {}", file.string(), read.Reason()));
        return false;
    }
    // Parsed into a separate pointer first; instance_ is replaced only once the whole read has
    // succeeded.
    auto settings = Shared::ReadSettingsRecord<PFKSettings>(*read, file.string());
    if (!settings) return false;
    instance_ = std::move(settings);
    return true;
}

void PFKSettings::ResetInstance() {
    instance_.reset();
}

// Returns a copy, so changing the result does not alter the stored record.
ProjectInfo PFKSettings::GetProjectInfoExplicit(Platforms platform) {
    const auto& s = Instance();
    switch (platform) {
    case Platforms::Google:
        return s.ProjectData_Google;
    case Platforms::Apple:
        return s.ProjectData_Apple;
    case Platforms::Amazon:
        return s.ProjectData_Amazon;
    case Platforms::UDP:
        return s.ProjectData_UDP;
    }
    return ProjectInfo();
}

ProjectInfo PFKSettings::GetProjectInfo() {
    return GetProjectInfoExplicit(Instance().Platform);
}

Shared::Brands PFKSettings::GetBrand() {
    switch (Instance().Platform) {
    case Platforms::Google:
    case Platforms::Apple:
    case Platforms::Amazon:
    case Platforms::UDP:
        return GetProjectInfo().Brand;
    }
    // Reached only when Platform holds a number outside the cases above, where GetProjectInfo
    // would give just an empty record's brand.
    return Shared::Brands::SilverreedGames;
}

std::shared_ptr<const engine::Texture> PFKSettings::GetBrandLogo() {
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    return world->Assets().Load<engine::Texture>("Tamberworks/BrandLogo/" + ToString(GetBrand()));
}

std::string PFKSettings::GetRateUsURL() {
    const auto& s = Instance();
    switch (s.Platform) {
    case Platforms::Google:
        return s.RateUs_Google;
    case Platforms::Apple:
        return s.RateUs_Apple;
    case Platforms::Amazon:
        return s.RateUs_Amazon;
    case Platforms::UDP:
        return "UPD RateUs";
    }
    return {};
}

std::optional<std::string> PFKSettings::GetMoreGamesURL() {
    const auto& s = Instance();
    switch (s.Platform) {
    case Platforms::Google:
        return s.MoreGames_Google;
    case Platforms::Apple:
        return s.MoreGames_Apple;
    case Platforms::Amazon:
        return s.MoreGames_Amazon;
    case Platforms::UDP:
        // Unlike a link left at its default, which comes back as the text "Not Fetched", this
        // platform has no value at all.
        return std::nullopt;
    }
    return std::nullopt;
}

// The match is returned as a copy, so it stays valid after OverridePlacements replaces the list.
std::optional<AdPlacements> PFKSettings::GetPlacementByName(Shared::PlacementNames placementName) {
    for (const auto& placement : Instance().AdPlacement) {
        if (placement.PlacementName == placementName) return placement;
    }
    return std::nullopt;
}

engine::Status PFKSettings::ValidateSignature(std::string_view signature) {
    if (signature.empty()) return engine::Failure("Please provide your user signature !");
    const size_t length = signature.size();
    // Only the length in bytes is judged: 35 and 55 pass, 34 and 56 do not.
    if (length >= 35 && length <= 55) return engine::Ok();
    return engine::Failure("Please provide a valid user signature !");
}

void PFKSettings::CopyGoogleSettingstoOthers() {
    auto& s = Instance();
    const auto& google = s.ProjectData_Google;
    // Only these four fields carry over; anything else in the target's ProjectInfo is replaced by
    // what this constructor leaves it with.
    ProjectInfo copy(google.ProjectName, google.Brand, google.Category, google.BundleIdentifier);
    switch (s.Platform) {
    case Platforms::Apple:
        s.ProjectData_Apple = copy;
        break;
    case Platforms::Amazon:
        s.ProjectData_Amazon = copy;
        break;
    case Platforms::UDP:
        s.ProjectData_UDP = copy;
        break;
    case Platforms::Google:
        break;
    }
}

// Clears just the four per-platform identities; the signature, project number, switches, links and
// placements stay.
void PFKSettings::ResetAllSettings() {
    auto& s = Instance();
    s.ProjectData_Google = ProjectInfo();
    s.ProjectData_Apple = ProjectInfo();
    s.ProjectData_Amazon = ProjectInfo();
    s.ProjectData_UDP = ProjectInfo();
}

void PFKSettings::OverrideProjectSettings(bool enableTestAds, bool enableAdvertismenets,
                                          bool enableCrosspromo, bool enableLogs,
                                          Playframe::CampaignType campaignType,
                                          Playframe::CampaignType campaignOverride) {
    auto& s = Instance();
    s.EnableTestAds = enableTestAds;
    s.EnableAdvertisements = enableAdvertismenets;
    s.EnableCrossPromo = enableCrosspromo;
    s.EnableLogs = enableLogs;
    s.CampaignType = campaignType;
    s.ReceiveUniversalAds = campaignOverride;
}

void PFKSettings::OverridePlacements(std::vector<AdPlacements> placements) {
    Instance().AdPlacement = std::move(placements);
}

void PFKSettings::OverrideSharedData() {
    auto& s = Instance();
    // Looked up by the record's own platform, not the mapped one below, so a UDP build shares its
    // own brand and category alongside the platform Google.
    const ProjectInfo project = GetProjectInfo();
    Shared::SharedUtils::ProjectID = s.ProjectID;
    Shared::SharedUtils::Signature = s.UserSignature;
    Shared::SharedUtils::EnableLogs = s.EnableLogs;
    Shared::SharedUtils::TestAds = s.EnableTestAds;
    Shared::SharedUtils::Brand = project.Brand;
    Shared::SharedUtils::GameOrientation = s.ProjectOrientation;
    // The shared platform never holds UDP: cross-promotion requests send Google for such builds.
    Shared::SharedUtils::Platform = s.Platform == Platforms::UDP ? Platforms::Google : s.Platform;
    Shared::SharedUtils::Category = project.Category;
    // The mediation settings keep the unmapped platform (a UDP build stays UDP there).
    if (forwarder_) forwarder_(s.Platform, s.EnableLogs, project.Brand);
}

void PFKSettings::SetTotalPlayers(int32_t PlayersCount) {
    Instance().TotalPlayers = PlayersCount;
}

void PFKSettings::ResetAdvertisementsData() {
    auto& s = Instance();
    s.Icon.clear();
    // Swapping with an empty temporary also releases the vector's storage, which clear() would
    // keep.
    std::vector<std::string>().swap(s.InterstitialAds);
    std::vector<std::string>().swap(s.VideoAds);
    std::vector<std::string>().swap(s.InterstitialVideoAds);
}

} // namespace Tamberworks::Playframe
