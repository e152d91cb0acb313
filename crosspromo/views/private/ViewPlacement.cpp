#include "crosspromo/views/private/ViewPlacement.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRect.h"

namespace Tamberworks::TamberAds {

bool PlaceViewAt(engine::UiRect& rect, glm::vec2 screenPoint) {
    const engine::Screen& screen = rect.GetWorld().GetScreen();
    engine::UiNode own;
    if (!engine::FindUiNode(screen, rect.Owner(), own) || own.Scale <= 0.0f) return false;

    // The parent's rectangle: the canvas covers the whole screen, any other
    // element has its own layout.
    glm::vec2 parentLow{0.0f};
    if (engine::Transform* parent = rect.GetTransform().Parent()) {
        engine::UiNode parentNode;
        if (engine::FindUiNode(screen, parent->Owner(), parentNode)) parentLow = parentNode.Rect.Min;
    }
    rect.SizeOverAnchors = own.Rect.Size() / own.Scale;
    rect.AnchorLow = rect.AnchorHigh = glm::vec2(0.0f);
    rect.PivotOffset = (screenPoint - parentLow) / own.Scale;
    return true;
}

} // namespace Tamberworks::TamberAds
