/*
 * Reads the region answer in stages, parse, object, then boolean, and leaves the region Unknown as
 * soon as one stage fails.
 */
#include "ads/RegionReply.h"

#include "engine/assets/JsonText.h"

namespace Tamberworks::Relay {

RegionReading ReadRegionReply(std::string_view text) {
    RegionReading reading;
    auto json = engine::ParseJson(text);
    if (!json) {
        reading.Error = json.Reason().empty() ? "the reply is not JSON" : json.Reason();
        return reading;
    }
    if (!json->is_object()) return reading;
    auto answer = json->find("is_request_in_eea_or_unknown");
    // A string "true" or a number 1 is no boolean, so it also leaves the region Unknown.
    if (answer == json->end() || !answer->is_boolean()) return reading;
    GoogleServiceResponse response;
    response.is_request_in_eea_or_unknown = answer->get<bool>();
    reading.Region = response.IsFromEEA() ? EEARegionStatus::InEEA : EEARegionStatus::NotInEEA;
    return reading;
}

} // namespace Tamberworks::Relay
