/*
 * Turns the project server's reply text into a PFKVariables record or a reason for refusing it.
 * FromReply parses the text, then passes each known member to ReadSwitch or ReadCampaign, which
 * write into the record only when the member is present and well formed.
 */
#include "kit/PFKVariables.h"

#include "kit/PFKSettings.h"

#include "engine/assets/JsonText.h"

namespace Tamberworks::Playframe {
namespace {

// A present member must be a JSON boolean.
bool ReadSwitch(const engine::Json& object, const char* name, bool& value, std::string& why) {
    const auto it = object.find(name);
    // Absent is not an error: value keeps the default it came in with.
    if (it == object.end()) return true;
    if (!it->is_boolean()) {
        why = std::string(name) + " is not true or false";
        return false;
    }
    value = it->get<bool>();
    return true;
}

// A present member must be a whole number naming a campaign type.
bool ReadCampaign(const engine::Json& object, const char* name, int32_t& value, std::string& why) {
    const auto it = object.find(name);
    if (it == object.end()) return true;
    if (!it->is_number_integer()) {
        why = std::string(name) + " is not a whole number";
        return false;
    }
    // Non-negative numbers read as unsigned; a huge one must not wrap into range.
    const bool inRange =
        it->is_number_unsigned()
            ? it->get<uint64_t>() <= static_cast<uint64_t>(CampaignType::UniversalCampaign)
            : it->get<int64_t>() >= static_cast<int64_t>(CampaignType::LocalCampaign) &&
                  it->get<int64_t>() <= static_cast<int64_t>(CampaignType::UniversalCampaign);
    // So 3 is accepted, 4 fails the unsigned test and -1 fails the signed one.
    if (!inRange) {
        why = std::string(name) + " is not a campaign type (0 to 3)";
        return false;
    }
    value = static_cast<int32_t>(it->get<int64_t>());
    return true;
}

} // namespace

engine::Result<PFKVariables> PFKVariables::FromReply(std::string_view reply) {
    const auto json = engine::ParseJson(reply);
    if (!json) return engine::Failure("it is not JSON");
    if (!json->is_object()) return engine::Failure("it is not a JSON object");
    PFKVariables record;
    std::string why;
    // The chain stops at the first bad member, so why names that one alone: {"TestAds": 1,
    // "ShowAds": 0} gives "TestAds is not true or false". Members read before a bad one are
    // already in record, but record is dropped with the failure.
    const bool read = ReadSwitch(*json, "TestAds", record.TestAds, why) &&
                      ReadSwitch(*json, "ShowAds", record.ShowAds, why) &&
                      ReadSwitch(*json, "ShowCrossPromo", record.ShowCrossPromo, why) &&
                      ReadSwitch(*json, "EnableLog", record.EnableLog, why) &&
                      ReadCampaign(*json, "CampaignType", record.CampaignType, why) &&
                      ReadCampaign(*json, "CampaignOverride", record.CampaignOverride, why);
    if (!read) return engine::Failure(std::move(why));
    return record;
}

} // namespace Tamberworks::Playframe
