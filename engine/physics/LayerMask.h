#pragma once
// Layer masks for ray queries: bit n stands for layer n (engine/assets/LayerNames.h).

#include "engine/assets/LayerNames.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace engine {

using LayerMask = uint32_t;

inline constexpr LayerMask AllLayers = 0xFFFFFFFFu;

constexpr LayerMask LayerBit(int layer) {
    return layer >= 0 && layer < LayerCount ? (LayerMask{1} << layer) : LayerMask{0};
}

// What a ray query tests when it names no mask: every layer but "RaysPassThrough".
inline constexpr LayerMask DefaultRayMask = AllLayers & ~LayerBit(RaysPassThroughLayer);

// The mask of the named layers; none when a name is not a layer.
std::optional<LayerMask> MaskOfLayers(std::initializer_list<std::string_view> names);

} // namespace engine
