// The progress record's constructors and its digest copy.

#include "kit/SaveData.h"

#include "engine/base/Assert.h"

#include <utility>

namespace Tamberworks::Playframe {

// Members without a parameter keep their in-class defaults, such as DayCount 1; SaveObjectCreator
// relies on this.
SaveData::SaveData(int32_t level, int32_t coins, std::vector<PlayerData> playersData,
                   int32_t tamberAdsCounter, int32_t tamberAdsConditionalCounter)
    : Level(level), Coins(coins), PlayersData(std::move(playersData)), TamberAdsCounter(tamberAdsCounter),
      TamberAdsConditionalCounter(tamberAdsConditionalCounter) {}

SaveData SaveData::SaveObjectCreator() const {
    ENGINE_ASSERT(Instance != nullptr,
                  "the digest copy is made from SaveData::Instance, which is not loaded");
    const SaveData& source = *Instance;
    SaveData copy(source.Level, source.Coins, source.PlayersData, source.TamberAdsCounter,
                  source.TamberAdsConditionalCounter);
    // Must be set before the copy is written out, because Fields consults it to skip the look
    // settings. Copies of this record carry the flag too, so it should not become Instance.
    copy.digestCopy_ = true;
    return copy;
}

} // namespace Tamberworks::Playframe
