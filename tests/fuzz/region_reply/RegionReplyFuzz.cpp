// Fuzz target for the region lookup's reply: whatever the text, the reading
// is one of the three regions, an unreadable text gives Unknown with a reason,
// and only a true or false answer gives a region other than Unknown. It needs
// the ads library and no world.

#include "ads/RegionReply.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

void Check(bool promise) {
    if (!promise) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Tamberworks::Relay::EEARegionStatus;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto reading = Tamberworks::Relay::ReadRegionReply(text);
    Check(reading.Region == EEARegionStatus::Unknown || reading.Region == EEARegionStatus::InEEA ||
          reading.Region == EEARegionStatus::NotInEEA);
    if (!reading.Error.empty()) Check(reading.Region == EEARegionStatus::Unknown);
    if (reading.Region != EEARegionStatus::Unknown)
        Check(text.find("is_request_in_eea_or_unknown") != std::string_view::npos);
    return 0;
}
