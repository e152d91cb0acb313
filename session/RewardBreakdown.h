#pragma once
// How a won level's coins came about, for the win panel: the stars the
// matched time bracket is worth (the top bracket 3, the one below it 2, the
// rest 1), the level reward every win pays (the smallest bracket amount),
// the time bonus on top of it, and their total, which is the amount paid.

#include "session/LevelData.h"

#include <cstdint>

namespace Tamberworks::Playframe::Controllers {

struct RewardBreakdown {
    bool Paid = false; // false until a win has paid a coin reward
    int32_t Stars = 0; // 1 to 3; 0 when no bracket matched
    int32_t LevelReward = 0;
    int32_t TimeBonus = 0;
    int32_t Total = 0;

    template <class V> void Fields(V& v) {
        v("Paid", Paid);
        v("Stars", Stars);
        v("LevelReward", LevelReward);
        v("TimeBonus", TimeBonus);
        v("Total", Total);
    }
};

// The breakdown of `paid`, the amount the brackets of `reward` gave for the
// whole `percentage` of the clock left (the last matching bracket decides,
// as in the payment). Without a matching bracket, what was paid is shown
// as the level reward with no stars.
RewardBreakdown BreakDownReward(const RewardData& reward, int32_t percentage, int32_t paid);

} // namespace Tamberworks::Playframe::Controllers
