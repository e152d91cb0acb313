// Fuzz target for the reader of the project record the project server sends
// (the switches and campaign scopes the start-up sync applies for the run).
// Any bytes must either read into a record that keeps the reader's promises
// (campaign numbers that name campaign types; the same text read twice gives
// the same record) or be refused with a reason that never quotes the reply.
// It needs the kit_server library (and so the kit settings and the engine's
// JSON reading) and nothing else.

#include "kit/PFKVariables.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

void Require(bool holds) {
    if (!holds) __builtin_trap();
}

bool Same(const Tamberworks::Playframe::PFKVariables& a, const Tamberworks::Playframe::PFKVariables& b) {
    return a.TestAds == b.TestAds && a.ShowAds == b.ShowAds && a.ShowCrossPromo == b.ShowCrossPromo &&
           a.EnableLog == b.EnableLog && a.CampaignType == b.CampaignType &&
           a.CampaignOverride == b.CampaignOverride;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view reply(reinterpret_cast<const char*>(data), size);
    const auto record = Tamberworks::Playframe::PFKVariables::FromReply(reply);
    if (record) {
        Require(record->CampaignType >= 0 && record->CampaignType <= 3);
        Require(record->CampaignOverride >= 0 && record->CampaignOverride <= 3);
        const auto twice = Tamberworks::Playframe::PFKVariables::FromReply(reply);
        Require(twice && Same(*record, *twice));
    } else {
        Require(!record.Reason().empty());
        // The reasons are the reader's own words; a reply of any length never shows through.
        Require(record.Reason().size() < 100);
    }
    return 0;
}
