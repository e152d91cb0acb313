/*
 * Builds a ray mask from layer names, giving none at the first name that is not a layer.
 */
#include "engine/physics/LayerMask.h"

namespace engine {

std::optional<LayerMask> MaskOfLayers(std::initializer_list<std::string_view> names) {
    LayerMask mask = 0;
    for (std::string_view name : names) {
        auto layer = LayerByName(name);
        if (!layer) return std::nullopt;
        mask |= LayerBit(*layer);
    }
    return mask;
}

} // namespace engine
