/*
 * Sorts a reply by marker words and parses its first two lines as lists; ReadMediationReply does
 * not look for those words itself, so classify the text first.
 */
#include "ads/private/MediationReply.h"

#include "kit/JsonHelper.h"

#include <string>

namespace Tamberworks::Relay {

MediationReplyKind ClassifyMediationReply(std::string_view text) {
    const auto says = [text](std::string_view word) { return text.find(word) != std::string_view::npos; };
    // Refusal is tested first: a text holding both "Failed" and "No Data" is Refused.
    if (says("Failed") || says("Invalid")) return MediationReplyKind::Refused;
    if (says("No Data")) return MediationReplyKind::NoData;
    return MediationReplyKind::Data;
}

std::optional<MediationReply> ReadMediationReply(std::string_view text) {
    // Lines break at "\n"; a "\r" before it is white space to the JSON reader.
    const size_t end = text.find('\n');
    if (end == std::string_view::npos) return std::nullopt;
    std::string_view second = text.substr(end + 1);
    // Without a second '\n' the rest of the text is taken; lines after the second are ignored.
    second = second.substr(0, second.find('\n'));
    auto banners = Shared::JsonHelper::FromJson<BannerData>(text.substr(0, end));
    auto keys = Shared::JsonHelper::FromJson<AdIdData>(second);
    if (!banners || !keys) return std::nullopt;
    return MediationReply{std::move(*banners), std::move(*keys)};
}

} // namespace Tamberworks::Relay
