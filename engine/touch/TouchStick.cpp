/*
 * Converts between screen points and stick deflections, using the stick's radius as the unit.
 * StickPoint undoes StickDeflection for deflections that are outside the dead zone and at most 1
 * long.
 */
#include "engine/touch/TouchStick.h"

#include "engine/ui/UiLayout.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace engine {

float StickRadius(const UiNode& node) {
    const glm::vec2 size = node.Rect.Size();
    return 0.5f * std::min(size.x, size.y);
}

glm::vec2 StickPoint(const UiNode& node, glm::vec2 deflection) {
    return node.Rect.Centre() + deflection * StickRadius(node);
}

glm::vec2 StickDeflection(const UiNode& node, float deadZone, glm::vec2 point) {
    const float radius = StickRadius(node);
    // The negated test also catches a NaN radius, not just zero or negative ones.
    if (!(radius > 0.0f)) return glm::vec2(0.0f);
    glm::vec2 deflection = (point - node.Rect.Centre()) / radius;
    const float length = glm::length(deflection);
    if (length < deadZone) return glm::vec2(0.0f);
    if (length > 1.0f) deflection /= length;
    return deflection;
}

} // namespace engine
