/*
 * Splits a paid amount into level reward, time bonus and stars by finding the matching time
 * bracket and comparing it with the others.
 */
#include "session/RewardBreakdown.h"

#include <algorithm>

namespace Tamberworks::Playframe::Controllers {

RewardBreakdown BreakDownReward(const RewardData& reward, int32_t percentage, int32_t paid) {
    RewardBreakdown out;
    out.Paid = true;
    out.Total = paid;
    const RewardInfo* matched = nullptr;
    for (const RewardInfo& bracket : reward.RewardConditions) {
        const auto share = static_cast<float>(percentage);
        if (bracket.MinMaxTime.x <= share && share <= bracket.MinMaxTime.y) matched = &bracket;
    }
    if (!matched) {
        out.LevelReward = paid;
        return out;
    }
    int32_t smallest = matched->RewardAmount;
    int32_t above = 0; // brackets for more time left than the matched one
    for (const RewardInfo& bracket : reward.RewardConditions) {
        smallest = std::min(smallest, bracket.RewardAmount);
        if (bracket.MinMaxTime.x > matched->MinMaxTime.x) ++above;
    }
    // With brackets 0-30, 31-70 and 71-100 paying 10, 20 and 30, a share of 50 has one bracket
    // above it: 2 stars, level reward 10, bonus 10.
    out.Stars = std::clamp(3 - above, 1, 3);
    // Capped at the paid amount so the time bonus cannot go negative.
    out.LevelReward = std::min(smallest, paid);
    out.TimeBonus = paid - out.LevelReward;
    return out;
}

} // namespace Tamberworks::Playframe::Controllers
