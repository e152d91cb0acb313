#pragma once
// The project record as the project server sends it: the advertising,
// cross-promotion and log switches and the two campaign scopes the start-up
// sync applies to the kit settings for the run. A member the reply leaves out
// keeps its default (ads shown, everything else off or 0).

#include "engine/base/Status.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Tamberworks::Playframe {

struct PFKVariables {
    bool TestAds = false;
    bool ShowAds = true;
    bool ShowCrossPromo = false;
    bool EnableLog = false;
    int32_t CampaignType = 0;     // a CampaignType value
    int32_t CampaignOverride = 0; // a CampaignType value

    template <class V> void Fields(V& v) {
        v("TestAds", TestAds);
        v("ShowAds", ShowAds);
        v("ShowCrossPromo", ShowCrossPromo);
        v("EnableLog", EnableLog);
        v("CampaignType", CampaignType);
        v("CampaignOverride", CampaignOverride);
    }

    // Reads a reply body. Strict, because the record switches the game's ads:
    // a text that is not one JSON object, a member of the wrong JSON type, or a
    // campaign number that is no campaign type refuses the whole reply, with
    // a reason (which never quotes the reply). Unknown members are ignored, so
    // the server may add some.
    static engine::Result<PFKVariables> FromReply(std::string_view reply);
};

} // namespace Tamberworks::Playframe
