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

class RectTransform : public Component {
public:
    static constexpr const char* TypeName = "RectTransform";

    glm::vec2 AnchorMin{0.5f, 0.5f};
    glm::vec2 AnchorMax{0.5f, 0.5f};
    glm::vec2 Pivot{0.5f, 0.5f};
    glm::vec2 AnchoredPosition{0.0f, 0.0f};
    glm::vec2 SizeDelta{100.0f, 100.0f};

    glm::vec2 OffsetMin() const { return AnchoredPosition - SizeDelta * Pivot; }
    glm::vec2 OffsetMax() const { return AnchoredPosition + SizeDelta * (glm::vec2(1.0f) - Pivot); }
    // Moves the corners and keeps the pivot where it is within the element.
    void SetOffsets(glm::vec2 offsetMin, glm::vec2 offsetMax) {
        SizeDelta = offsetMax - offsetMin;
        AnchoredPosition = offsetMin + SizeDelta * Pivot;
    }

    template <class V> void Fields(V& v) {
        v("AnchorMin", AnchorMin);
        v("AnchorMax", AnchorMax);
        v("Pivot", Pivot);
        v("AnchoredPosition", AnchoredPosition);
        v("SizeDelta", SizeDelta);
    }
};

} // namespace engine
