#pragma once
// Where a UI element sits inside its parent's rectangle: anchors (fractions of
// the parent rectangle), a pivot (fraction of its own), the pivot's offset from
// the anchor point and the size beyond the anchors' span, all in the canvas's
// reference units. The offsets are the same placement seen as the distances
// of the lower-left and upper-right corners from their anchors.
//
// Rotation and scale of the object's transform are not applied to UI layout.

#include "engine/core/Component.h"

#include <glm/vec2.hpp>

namespace engine {

class UiRect : public Component {
public:
    static constexpr const char* TypeName = "UiRect";

    glm::vec2 AnchorLow{0.5f, 0.5f};
    glm::vec2 AnchorHigh{0.5f, 0.5f};
    glm::vec2 Pivot{0.5f, 0.5f};
    glm::vec2 PivotOffset{0.0f, 0.0f};
    glm::vec2 SizeOverAnchors{100.0f, 100.0f};

    glm::vec2 LowCornerOffset() const { return PivotOffset - SizeOverAnchors * Pivot; }
    glm::vec2 HighCornerOffset() const { return PivotOffset + SizeOverAnchors * (glm::vec2(1.0f) - Pivot); }
    // Moves the corners and keeps the pivot where it is within the element.
    void SetCornerOffsets(glm::vec2 offsetMin, glm::vec2 offsetMax) {
        SizeOverAnchors = offsetMax - offsetMin;
        PivotOffset = offsetMin + SizeOverAnchors * Pivot;
    }

    template <class V> void Fields(V& v) {
        v("AnchorLow", AnchorLow);
        v("AnchorHigh", AnchorHigh);
        v("Pivot", Pivot);
        v("PivotOffset", PivotOffset);
        v("SizeOverAnchors", SizeOverAnchors);
    }
};

} // namespace engine
