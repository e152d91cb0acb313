#pragma once
// Square RGBA textures painted from seeded noise for the world's surfaces:
// grass, rock, bark, sand and water. Each tiles seamlessly (the noise wraps
// at the texture's edge) and is the same for the same kind, seed and size.

#include "engine/assets/EnumNames.h"

#include <cstdint>
#include <vector>

namespace Tamberworks::World {

enum class SurfaceKind : int32_t { Grass = 0, Rock = 1, Bark = 2, Sand = 3, Water = 4, Foliage = 5 };

// `size` x `size` pixels, four bytes each, top row first; size is clamped to 4..1024.
std::vector<uint8_t> MakeNoiseTexture(SurfaceKind kind, uint32_t seed, int size);

} // namespace Tamberworks::World

ENGINE_ENUM_NAMES(Tamberworks::World::SurfaceKind, ENGINE_ENUM_VALUE(Grass), ENGINE_ENUM_VALUE(Rock),
                  ENGINE_ENUM_VALUE(Bark), ENGINE_ENUM_VALUE(Sand), ENGINE_ENUM_VALUE(Water),
                  ENGINE_ENUM_VALUE(Foliage))
