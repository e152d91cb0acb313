/*
 * Turns store records into the JSON text of each reply. The list builders fill an array and hand
 * it to Wrapped, which makes one line of it; the mediation and promoted-list replies join two such
 * lines with a newline. Those two also have a plain-text answer for the case of nothing to send.
 * The JSON type keeps members in insertion order, so the order of the code is the order in the
 * text.
 */
#include "tools/project-server/ReplyText.h"

#include <nlohmann/json.hpp>

namespace project_server {
namespace {

using Json = nlohmann::ordered_json;

std::string Wrapped(Json array) {
    Json wrapper = Json::object();
    // The array is moved in, so callers pass theirs with std::move and don't use it again.
    wrapper["Data"] = std::move(array);
    // Replacing invalid UTF-8 keeps a stray byte in stored text from making
    // the whole reply unwritable.
    return wrapper.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace

std::string ProjectRecordText(const ProjectFlags& flags) {
    Json record = Json::object();
    record["TestAds"] = flags.TestAds;
    record["ShowAds"] = flags.ShowAds;
    record["ShowCrossPromo"] = flags.ShowCrossPromo;
    record["EnableLog"] = flags.EnableLog;
    record["CampaignType"] = flags.CampaignType;
    record["CampaignOverride"] = flags.CampaignOverride;
    return record.dump();
}

std::string PlacementsText(const std::vector<PlacementEntry>& placements) {
    Json array = Json::array();
    for (const auto& placement : placements)
        array.push_back(Json{{"Placement", Tamberworks::ToString(placement.Placement)},
                             {"PlacementType", Tamberworks::ToString(placement.Type)},
                             {"Use", placement.Use}});
    return Wrapped(std::move(array));
}

std::string MediationText(const MediationRows& rows) {
    if (rows.Banners.empty() && rows.Keys.empty()) return std::string(kNoMediationData);
    Json banners = Json::array();
    for (const auto& banner : rows.Banners)
        banners.push_back(Json{{"Platform", Tamberworks::ToString(banner.Platform)},
                               {"BannerSize", banner.BannerSize},
                               {"BannerPosition", banner.BannerPosition},
                               {"AdTimer", banner.AdTimer}});
    Json keys = Json::array();
    for (const auto& key : rows.Keys)
        keys.push_back(Json{{"Platform", Tamberworks::ToString(key.Platform)},
                            {"Network", key.Network},
                            {"AdKey", key.AdKey}});
    // A newline inside a stored string is written as an escape by dump, so the one added here is
    // the only real line break and splitting on it gives exactly two objects.
    return Wrapped(std::move(banners)) + "\n" + Wrapped(std::move(keys));
}

std::string PromotedListText(const std::vector<int32_t>& games, const std::vector<PromoMessage>& texts) {
    // Only the game list decides this. Games without any texts still give two lines, the second
    // being {"Data":[]}.
    if (games.empty()) return std::string(kNothingToPromote);
    Json ids = Json::array();
    for (int32_t game : games)
        ids.push_back(Json{{"Id", game}});
    Json messages = Json::array();
    for (const auto& text : texts)
        messages.push_back(Json{{"Project", text.Project}, {"PromoMessage", text.Message}});
    return Wrapped(std::move(ids)) + "\n" + Wrapped(std::move(messages));
}

std::string CreativeListText(const std::vector<CreativeRow>& rows) {
    Json array = Json::array();
    for (const auto& row : rows)
        array.push_back(Json{{"Name", row.Name},
                             {"Project", row.Project},
                             {"AdType", row.AdType},
                             {"FileLink", row.FileLink},
                             {"DownloadLink", row.DownloadLink}});
    // There is no special text for an empty list here: no rows give {"Data":[]}.
    return Wrapped(std::move(array));
}

std::string RegionText(bool inEea) {
    // A braced list of name and value pairs becomes an object, so true gives
    // {"is_request_in_eea_or_unknown":true}.
    return Json{{"is_request_in_eea_or_unknown", inEea}}.dump();
}

} // namespace project_server
