/*
 * Finds the first reason a tap would miss an element, checking outwards from the element itself:
 * its active state, its canvas, the screen bounds, then whatever the hit test returns at that
 * point.
 */
#include "engine/ui/UiTapReach.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UiHitTest.h"

namespace engine {

std::string WhyTapMisses(const World& world, const Screen& screen, const SceneObject& object,
                         glm::vec2 point) {
    if (!object.IsActive()) return "it is inactive";
    UiNode node;
    if (!FindUiNode(screen, object, node)) return "it is not under an active canvas";
    const ScreenRect screenRect{{0.0f, 0.0f},
                                {static_cast<float>(screen.Width), static_cast<float>(screen.Height)}};
    if (!screenRect.Contains(point)) return "the point to tap is outside the screen";
    const auto hit = HitTest(world, screen, point);
    if (!hit)
        return node.BlocksInput ? "nothing under it catches taps" : "its control group does not catch taps";
    // Walks up from the object that was hit, so a tap landing on a child still counts as reaching
    // the element above it.
    for (auto* t = &hit->Object->GetTransform(); t; t = t->Parent())
        if (&t->Owner() == &object) return {};
    return "it is covered by \"" + hit->Object->Path() + "\"";
}

} // namespace engine
