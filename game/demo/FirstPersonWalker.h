#pragma once
// The demo's first-person player: walks on the ground plane with the movement
// axis (WASD, arrows or a stick) relative to where it faces, turns with look
// motion (yaw on this object, pitch on the camera child), and keeps its eye
// height and the area's bounds. There is no physics yet, so the ground is
// flat and nothing blocks the way.

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

namespace game {

class FirstPersonWalker : public engine::Behaviour {
public:
    static constexpr const char* TypeName = "FirstPersonWalker";

    float WalkSpeed = 4.0f; // metres per game second
    float LookDegreesPerPixel = 0.15f;
    float EyeHeight = 1.7f;
    float BoundsRadius = 45.0f; // the walkable square's half size
    float MaxPitch = 80.0f;
    engine::Ref<engine::SceneObject> Head; // the camera; pitches with look motion
    // The view, in degrees: yaw turns right, positive pitch looks down.
    float Yaw = 0.0f;
    float Pitch = 0.0f;

    template <class V> void Fields(V& v) {
        v("WalkSpeed", WalkSpeed);
        v("LookDegreesPerPixel", LookDegreesPerPixel);
        v("EyeHeight", EyeHeight);
        v("BoundsRadius", BoundsRadius);
        v("MaxPitch", MaxPitch);
        v("Head", Head);
        v("Yaw", Yaw);
        v("Pitch", Pitch);
    }

    void OnFrame(double dt) override;
};

} // namespace game
