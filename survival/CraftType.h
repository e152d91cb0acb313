#pragma once
// What a recipe makes.

#include "engine/assets/EnumNames.h"

#include <cstdint>

namespace Tamberworks::Survival {

enum class CraftType : int32_t { Fire = 0, Fish = 1 };

// Not a craft: what a recipe holds until its data names one (see NoCollectableType).
inline constexpr CraftType NoCraftType = static_cast<CraftType>(-1);

inline bool IsCraftType(CraftType craft) {
    return craft == CraftType::Fire || craft == CraftType::Fish;
}

} // namespace Tamberworks::Survival

ENGINE_ENUM_NAMES(Tamberworks::Survival::CraftType, ENGINE_ENUM_VALUE(Fire), ENGINE_ENUM_VALUE(Fish))
