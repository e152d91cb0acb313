#pragma once
// The paths the server answers. The game's paths are fixed by the game; the
// probe and the region lookup stand in for the outside addresses the game
// reads from its settings.

#include <array>
#include <string_view>

namespace project_server::paths {

inline constexpr std::string_view kProjectRecord = "/pfk/fetchproject.php";
inline constexpr std::string_view kAdPlacements = "/pfk/fetchadplacements.php";
inline constexpr std::string_view kMediationData = "/ar/fetchServerAdIds.php";
inline constexpr std::string_view kPromotedProjects = "/tamberads/scripts/fetchcpproject.php";
inline constexpr std::string_view kCreativeList = "/tamberads/scripts/fetchcpadurl.php";
inline constexpr std::string_view kCreativeFiles = "/tamberads/ads/"; // + "<game id>/<file name>"
inline constexpr std::string_view kProbe = "/probe";
inline constexpr std::string_view kRegion = "/getconfig/pubvendors";

// Each can carry an injected fault; the creative files share one.
inline constexpr std::array<std::string_view, 8> kFaultable = {
    kProjectRecord, kAdPlacements,  kMediationData, kPromotedProjects,
    kCreativeList,  kCreativeFiles, kProbe,         kRegion};

inline constexpr std::string_view kAdminFaults = "/admin/faults";

} // namespace project_server::paths
