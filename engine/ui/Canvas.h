#pragma once
// The root of a UI tree: it covers the whole screen, and its scale factor maps
// reference units to pixels so one layout fits every window and phone size.
// The scale blends the width and height ratios to the reference resolution
// (geometrically, by WidthHeightBlend: 0 follows the width, 1 the height). Canvases draw
// in ascending SortOrder, later ones on top; ties keep creation order.

#include "engine/core/Component.h"
#include "engine/core/Screen.h"

#include <glm/vec2.hpp>

namespace engine {

class Canvas : public Component {
public:
    static constexpr const char* TypeName = "Canvas";

    glm::vec2 DesignSize{1280.0f, 720.0f};
    float WidthHeightBlend = 0.5f;
    int SortOrder = 0;

    float ScaleFactor(const Screen& screen) const;

    template <class V> void Fields(V& v) {
        v("DesignSize", DesignSize);
        v("WidthHeightBlend", WidthHeightBlend);
        v("SortOrder", SortOrder);
    }
};

} // namespace engine
