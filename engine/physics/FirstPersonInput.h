#pragma once
// Drives the FirstPersonBody on its object from the engine's input each
// frame: the movement axis (WASD, the arrows or a stick) as the move vector,
// look motion (a drag, or a touch swipe) in pixels times LookDegreesPerPixel
// as the look delta, scaled by the player's LookSensitivity and, with
// InvertLook, with the vertical motion reversed. Game code that steers the
// body itself leaves this off.

#include "engine/core/Behaviour.h"

namespace engine {

class FirstPersonInput : public Behaviour {
public:
    static constexpr const char* TypeName = "FirstPersonInput";

    float LookDegreesPerPixel = 0.15f;
    float LookSensitivity = 1.0f;
    bool InvertLook = false;

    template <class V> void Fields(V& v) {
        v("LookDegreesPerPixel", LookDegreesPerPixel);
        v("LookSensitivity", LookSensitivity);
        v("InvertLook", InvertLook);
    }

    void OnFrame(double dt) override;
};

} // namespace engine
