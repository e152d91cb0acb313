#pragma once
// Moves an ad view's layout rectangle so that its pivot sits at a point of the
// screen, as a position given in screen pixels (origin at the lower left, the
// UI layout's convention) asks. The rectangle keeps its size on screen; it is
// re-anchored at its parent's lower-left corner so the point holds whatever
// anchors the template gave it.

#include <glm/vec2.hpp>

namespace engine {
class UiRect;
}

namespace Tamberworks::TamberAds {

// False (and nothing moved) when the rectangle is not laid out on the screen:
// inactive, or not under a screen canvas.
bool PlaceViewAt(engine::UiRect& rect, glm::vec2 screenPoint);

} // namespace Tamberworks::TamberAds
