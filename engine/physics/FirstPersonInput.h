#pragma once
// Drives the FirstPersonBody on its object from the engine's input each
// frame: the movement axis (WASD, the arrows or a stick) as the move vector,
// look motion (a drag, or a touch swipe) in pixels times LookDegreesPerPixel
// as the look delta. Game code that steers the body itself leaves this off.

#include "engine/core/Behaviour.h"

namespace engine {

class FirstPersonInput : public Behaviour {
public:
    static constexpr const char* TypeName = "FirstPersonInput";

    float LookDegreesPerPixel = 0.15f;

    template <class V> void Fields(V& v) { v("LookDegreesPerPixel", LookDegreesPerPixel); }

    void OnFrame(double dt) override;
};

} // namespace engine
