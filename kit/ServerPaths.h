#pragma once
// The paths the game asks the maker's project server for, under its one base
// address (a setting). The game and the local reference server both read
// them from here, so the two cannot drift apart.

namespace Tamberworks::Playframe::ServerPaths {

inline constexpr char ProjectRecord[] = "/pfk/fetchproject.php";
inline constexpr char AdPlacements[] = "/pfk/fetchadplacements.php";
inline constexpr char MediationData[] = "/ar/fetchServerAdIds.php";
inline constexpr char PromotedProjects[] = "/tamberads/scripts/fetchcpproject.php";
inline constexpr char CreativeList[] = "/tamberads/scripts/fetchcpadurl.php";
// + "<game id>/<file name>"
inline constexpr char CreativeFiles[] = "/tamberads/ads/";

} // namespace Tamberworks::Playframe::ServerPaths
