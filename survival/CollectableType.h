#pragma once
// The kind of a collected material: the one key by which inventory stacks,
// their icons and recipe ingredients are matched.

#include "engine/assets/EnumNames.h"

#include <cstdint>

namespace Tamberworks::Survival {

enum class CollectableType : int32_t { Wood = 0, Stone = 1, Fish = 2 };

// Not a kind: what a record holds until its data names one. Scene data that
// leaves the kind out, or misspells it, keeps this value, so the mistake can
// be reported instead of being read as wood.
inline constexpr CollectableType NoCollectableType = static_cast<CollectableType>(-1);

inline bool IsCollectableType(CollectableType kind) {
    return kind == CollectableType::Wood || kind == CollectableType::Stone || kind == CollectableType::Fish;
}

} // namespace Tamberworks::Survival

ENGINE_ENUM_NAMES(Tamberworks::Survival::CollectableType, ENGINE_ENUM_VALUE(Wood), ENGINE_ENUM_VALUE(Stone),
                  ENGINE_ENUM_VALUE(Fish))
