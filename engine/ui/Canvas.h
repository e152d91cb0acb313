#pragma once
// The root of a UI tree: it covers the whole screen, and its scale factor maps
// reference units to pixels so one layout fits every window and phone size.
// The scale blends the width and height ratios to the reference resolution
// (geometrically, by WidthHeightBlend: 0 follows the width, 1 the height). Canvases draw
// in ascending SortOrder, later ones on top; ties keep creation order.
//
// A canvas InWorld is instead a flat panel in the 3D world (a label over a
// trap, a sign): DesignSize reference units across, one world unit per unit
// times its object's scale, centred on its object in the object's XY plane.
// Its picture reads right when seen along the object's Forward (a Billboard
// keeps it turned that way). The 3D view draws it among the blended
// surfaces; taps never reach it, and the screen's UI walk leaves it out.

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
    bool InWorld = false;

    float ScaleFactor(const Screen& screen) const;

    template <class V> void Fields(V& v) {
        v("DesignSize", DesignSize);
        v("WidthHeightBlend", WidthHeightBlend);
        v("SortOrder", SortOrder);
        v("InWorld", InWorld);
    }
};

} // namespace engine
