#pragma once
// The bodies of the server's replies. Every list goes out wrapped in an
// object whose one member "Data" holds the array, written on one line, since
// several replies put one such object per line.

#include "tools/project-server/StoreRecords.h"

#include <string>
#include <vector>

namespace project_server {

// {"TestAds":..,"ShowAds":..,"ShowCrossPromo":..,"EnableLog":..,"CampaignType":..,"CampaignOverride":..}
std::string ProjectRecordText(const ProjectFlags& flags);
// {"Data":[{"Placement":"MainMenu","PlacementType":"Both","Use":1},...]}
std::string PlacementsText(const std::vector<PlacementEntry>& placements);
// Line 1 the banner rows, line 2 the key rows.
std::string MediationText(const MediationRows& rows);
// Line 1 {"Data":[{"Id":101},...]}, line 2 {"Data":[{"Project":101,"PromoMessage":".."},...]}.
std::string PromotedListText(const std::vector<int32_t>& games, const std::vector<PromoMessage>& texts);
// {"Data":[{"Name":..,"Project":..,"AdType":..,"FileLink":..,"DownloadLink":..},...]}
std::string CreativeListText(const std::vector<CreativeRow>& rows);
// {"is_request_in_eea_or_unknown":true|false}
std::string RegionText(bool inEea);

inline constexpr std::string_view kNoMediationData = "No Data";
inline constexpr std::string_view kNothingToPromote = "No Promo Message Synced";

} // namespace project_server
