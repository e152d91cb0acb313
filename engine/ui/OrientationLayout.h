#pragma once
// Gives a UI element a second placement for screens taller than wide. The
// element's own UiRect, as the scene wrote it, is its landscape placement;
// Portrait is used while the screen's height exceeds its width. The choice
// follows the screen every frame, so a window turned on its side or resized
// re-lays the screen at once, and one set of objects (the ones behaviours are
// wired to) serves both orientations.

#include "engine/core/Behaviour.h"

#include <glm/vec2.hpp>

namespace engine {

struct UiPlacement {
    glm::vec2 AnchorLow{0.5f, 0.5f};
    glm::vec2 AnchorHigh{0.5f, 0.5f};
    glm::vec2 Pivot{0.5f, 0.5f};
    glm::vec2 PivotOffset{0.0f, 0.0f};
    glm::vec2 SizeOverAnchors{100.0f, 100.0f};

    template <class V> void Fields(V& v) {
        v("AnchorLow", AnchorLow);
        v("AnchorHigh", AnchorHigh);
        v("Pivot", Pivot);
        v("PivotOffset", PivotOffset);
        v("SizeOverAnchors", SizeOverAnchors);
    }
};

class OrientationLayout : public Behaviour {
public:
    static constexpr const char* TypeName = "OrientationLayout";

    UiPlacement Portrait;

    template <class V> void Fields(V& v) { v("Portrait", Portrait); }

    void OnCreate() override;
    void OnFrame(double dt) override;

    // Places the element for the screen as it is now.
    void Apply();
    bool ShowsPortrait() const { return portraitShown_; }

private:
    UiPlacement landscape_;
    bool portraitShown_ = false;
};

} // namespace engine
