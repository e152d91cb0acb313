/*
 * Measures the element's screen rectangle before the move and the new parent's after it, then
 * solves for the corner offsets that give the same rectangle again.
 */
#include "survival/private/UiReparent.h"

#include "engine/core/World.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRect.h"

namespace Tamberworks::Survival {

void ReparentKeepingPlace(engine::SceneObject& object, engine::Transform* parent) {
    const engine::Screen& screen = object.GetWorld().GetScreen();
    auto* rect = object.Get<engine::UiRect>();
    engine::UiNode before;
    const bool placed = rect && engine::FindUiNode(screen, object, before);
    object.GetTransform().SetParent(parent, true);
    engine::UiNode after;
    if (!placed || !parent || !engine::FindUiNode(screen, parent->Owner(), after) || after.Scale <= 0.0f)
        return;
    const glm::vec2 size = after.Rect.Size();
    // A parent spanning x 100 to 500 with AnchorLow.x 0.25 puts the anchor at 200; a left edge at
    // 260 then needs an offset of 60, or 30 at Scale 2.
    const glm::vec2 anchorLow = after.Rect.Min + rect->AnchorLow * size;
    const glm::vec2 anchorHigh = after.Rect.Min + rect->AnchorHigh * size;
    rect->SetCornerOffsets((before.Rect.Min - anchorLow) / after.Scale,
                           (before.Rect.Max - anchorHigh) / after.Scale);
}

} // namespace Tamberworks::Survival
