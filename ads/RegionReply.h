#pragma once
// The region lookup's reply read: a JSON object whose one member read here,
// "is_request_in_eea_or_unknown", says whether the request came from the
// European Economic Area (or from a place the service cannot tell).

#include "engine/assets/EnumNames.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Tamberworks::Relay {

enum class EEARegionStatus : int32_t { Unknown = 0, InEEA = 1, NotInEEA = 2 };

struct GoogleServiceResponse {
    bool is_request_in_eea_or_unknown = false;
    bool IsFromEEA() const { return is_request_in_eea_or_unknown; }
};

struct RegionReading {
    EEARegionStatus Region = EEARegionStatus::Unknown;
    std::string Error; // why the text could not be read at all; empty otherwise
};

// A reply that is not JSON gives Unknown with the reader's error; a JSON reply
// without a true or false answer gives Unknown without one.
RegionReading ReadRegionReply(std::string_view text);

} // namespace Tamberworks::Relay

ENGINE_ENUM_NAMES(Tamberworks::Relay::EEARegionStatus, ENGINE_ENUM_VALUE(Unknown), ENGINE_ENUM_VALUE(InEEA),
                  ENGINE_ENUM_VALUE(NotInEEA))
