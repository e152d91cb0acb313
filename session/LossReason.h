#pragma once
// Why a level was lost: the index gameplay reports with GameManager::GameLoose
// and the level controller looks up in its Reasons list, so each cause shows
// its own text and icon on the loss panel. The scene's Reasons list is laid
// out in this order.

#include <cstdint>

namespace Tamberworks::Playframe {

enum class LossReason : int32_t { Starved = 0, Froze = 1, OutOfTime = 2 };

constexpr int32_t ReasonIndex(LossReason reason) { return static_cast<int32_t>(reason); }

} // namespace Tamberworks::Playframe
