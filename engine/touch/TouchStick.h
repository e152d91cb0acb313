#pragma once
// An on-screen movement stick. A press on it takes the pointer; from then on
// until the pointer is let go, the pointer's offset from the stick's centre,
// over its radius (half the shorter side of its rectangle), is the stick's
// deflection, at most 1 long. Within DeadZone of the centre it reads 0. The
// deflection joins Input's movement axis (with WASD and the arrows), and the
// Knob, a child element anchored at the stick's centre, is moved to show it.
// Disable it as any behaviour; a disabled stick lets go and is drawn dimmed.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/UiRect.h"

#include <glm/vec2.hpp>

namespace engine {

struct UiNode;

class TouchStick : public Behaviour {
public:
    static constexpr const char* TypeName = "TouchStick";

    float DeadZone = 0.1f; // fraction of the radius
    Ref<UiRect> Knob;

    // This frame's deflection, each axis -1..1 (x right, y forward).
    glm::vec2 Deflection() const { return deflection_; }

    template <class V> void Fields(V& v) {
        v("DeadZone", DeadZone);
        v("Knob", Knob);
    }

private:
    friend class TouchControls;
    glm::vec2 deflection_{0.0f};
};

// The stick's radius in screen pixels as laid out.
float StickRadius(const UiNode& node);
// The screen point whose offset from the centre gives this deflection.
glm::vec2 StickPoint(const UiNode& node, glm::vec2 deflection);
// The deflection a pointer at this screen point gives (dead zone applied).
glm::vec2 StickDeflection(const UiNode& node, float deadZone, glm::vec2 point);

} // namespace engine
