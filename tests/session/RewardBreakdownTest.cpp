// The win panel's account of a reward: stars by the matched bracket, and
// level reward + time bonus adding up to the amount paid.

#include "session/RewardBreakdown.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Tamberworks::Playframe::Controllers::BreakDownReward;
using Tamberworks::Playframe::Controllers::RewardData;
using Tamberworks::Playframe::Controllers::RewardInfo;

RewardInfo Bracket(float from, float to, int32_t amount) {
    RewardInfo info;
    info.MinMaxTime = {from, to};
    info.RewardAmount = amount;
    return info;
}

RewardData Coins(std::vector<RewardInfo> brackets) {
    RewardData data;
    data.RewardConditions = std::move(brackets);
    return data;
}

struct BreakdownCase {
    const char* Name;
    RewardData Reward;
    int32_t Percentage;
    int32_t Paid;
    int32_t Stars;
    int32_t LevelReward;
    int32_t TimeBonus;
};

// A level's usual three brackets, lowest first as the levels list them.
const RewardData kThree = Coins({Bracket(0, 49, 10), Bracket(50, 84, 20), Bracket(85, 100, 30)});

const BreakdownCase kCases[] = {
    {"TopBracketIsThreeStars", kThree, 94, 30, 3, 10, 20},
    {"MiddleBracketIsTwoStars", kThree, 60, 20, 2, 10, 10},
    {"LowestBracketIsOneStarAndNoBonus", kThree, 10, 10, 1, 10, 0},
    {"TheTopBracketsLowerEdgeIsTop", kThree, 85, 30, 3, 10, 20},
    {"BracketsListedTopFirstRankTheSame",
     Coins({Bracket(85, 100, 30), Bracket(50, 84, 20), Bracket(0, 49, 10)}), 60, 20, 2, 10, 10},
    // The last match decides, as in the payment: 90-100 is the top here.
    {"OverlapsRankTheLastMatch", Coins({Bracket(0, 100, 5), Bracket(50, 100, 20), Bracket(90, 100, 50)}), 100,
     50, 3, 5, 45},
    {"OneBracketForEveryWinIsThreeStars", Coins({Bracket(0, 100, 75)}), 0, 75, 3, 75, 0},
    // The controller pays its previous amount then; the panel shows no stars.
    {"NoMatchShowsWhatWasPaidWithoutStars", Coins({Bracket(50, 60, 99)}), 100, 42, 0, 42, 0},
};

class RewardBreakdownCases : public ::testing::TestWithParam<BreakdownCase> {};

TEST_P(RewardBreakdownCases, StarsAndPartsAddUpToThePay) {
    const BreakdownCase& c = GetParam();
    const auto shown = BreakDownReward(c.Reward, c.Percentage, c.Paid);
    EXPECT_TRUE(shown.Paid);
    EXPECT_EQ(shown.Stars, c.Stars);
    EXPECT_EQ(shown.LevelReward, c.LevelReward);
    EXPECT_EQ(shown.TimeBonus, c.TimeBonus);
    EXPECT_EQ(shown.Total, c.Paid);
}

INSTANTIATE_TEST_SUITE_P(RewardBreakdown, RewardBreakdownCases, ::testing::ValuesIn(kCases),
                         [](const auto& testCase) { return std::string(testCase.param.Name); });

} // namespace
