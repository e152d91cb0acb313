#pragma once
// The label an interactable carries in the designers' data. No logic branches
// on it; it only says what kind of thing the object is meant to be.

#include "engine/assets/EnumNames.h"

#include <cstdint>

namespace Tamberworks::Survival {

enum class ItemType : int32_t { Consumable = 0, Collectable = 1, Pickable = 2, Interaction = 3 };

} // namespace Tamberworks::Survival

ENGINE_ENUM_NAMES(Tamberworks::Survival::ItemType, ENGINE_ENUM_VALUE(Consumable),
                  ENGINE_ENUM_VALUE(Collectable), ENGINE_ENUM_VALUE(Pickable), ENGINE_ENUM_VALUE(Interaction))
