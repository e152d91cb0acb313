#pragma once
// The paths the server answers. The game's paths are the game's own
// (kit/ServerPaths.h); the probe and the region lookup stand in for the
// outside addresses the game reads from its settings.

#include "kit/ServerPaths.h"

#include <array>
#include <string_view>

namespace project_server::paths {

namespace client = Tamberworks::Playframe::ServerPaths;

inline constexpr std::string_view kProjectRecord = client::ProjectRecord;
inline constexpr std::string_view kAdPlacements = client::AdPlacements;
inline constexpr std::string_view kMediationData = client::MediationData;
inline constexpr std::string_view kPromotedProjects = client::PromotedProjects;
inline constexpr std::string_view kCreativeList = client::CreativeList;
inline constexpr std::string_view kCreativeFiles = client::CreativeFiles; // + "<game id>/<file name>"
inline constexpr std::string_view kProbe = "/probe";
inline constexpr std::string_view kRegion = "/getconfig/pubvendors";

// Each can carry an injected fault; the creative files share one.
inline constexpr std::array<std::string_view, 8> kFaultable = {
    kProjectRecord, kAdPlacements,  kMediationData, kPromotedProjects,
    kCreativeList,  kCreativeFiles, kProbe,         kRegion};

inline constexpr std::string_view kAdminFaults = "/admin/faults";

} // namespace project_server::paths
