#pragma once
// The project server's answer to the mediation-data request, read. A reply
// is a refusal when it says "Failed" or "Invalid" (exact case), says the
// server has nothing when it says "No Data", and otherwise is two lines: the
// banner rows and the key rows, each a list in the server's wrapped form.

#include "ads/RelaySettings.h"

#include <optional>
#include <string_view>
#include <vector>

namespace Tamberworks::Relay {

enum class MediationReplyKind { Refused, NoData, Data };

struct MediationReply {
    std::vector<BannerData> Banners;
    std::vector<AdIdData> Keys;
};

MediationReplyKind ClassifyMediationReply(std::string_view text);
// Both lists, or none when either line is missing or is not a wrapped list.
std::optional<MediationReply> ReadMediationReply(std::string_view text);

} // namespace Tamberworks::Relay
