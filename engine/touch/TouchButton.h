#pragma once
// An on-screen button that game code asks about by name ("Interact" clicked
// this frame, held, let go) rather than wiring a click. It is a UI element:
// give its object a UiRect and a graphic that catches taps (an Image), so it
// is drawn and hit as any element is. Enable and disable it as any behaviour
// (SetEnabled, or TouchControls::SetEnabled by name); a disabled one ignores
// taps and is drawn dimmed.

#include "engine/core/Behaviour.h"

#include <string>

namespace engine {

class TouchButton : public Behaviour {
public:
    static constexpr const char* TypeName = "TouchButton";

    std::string ControlName;

    template <class V> void Fields(V& v) { v("ControlName", ControlName); }
};

} // namespace engine
