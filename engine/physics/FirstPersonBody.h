#pragma once
// A first-person character: the capsule Collider on its object walks on the
// ground and up slopes no steeper than MaxSlope, climbs steps up to
// StepHeight, is stopped by solid colliders, falls with gravity and comes to
// rest on what is below it. Game code steers it: SetMove with a stick-like
// vector (x strafes right, y walks forward, relative to where it faces; held
// until changed) and Look with degrees (x turns right on this object; y
// pitches the Head object, positive y looking up as a drag upwards does,
// within MaxPitch).
//
// The object's origin is the capsule's placement (its Offset included) as
// for any collider; the physics step writes the walked position back to the
// object. Moving the object from code puts the character there. Without a
// live capsule Collider on its object the body stands still and an error
// says so.

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

#include <glm/vec2.hpp>

namespace engine {

class FirstPersonBody : public Behaviour {
public:
    static constexpr const char* TypeName = "FirstPersonBody";

    float WalkSpeed = 4.0f;  // metres per second at full stick
    float MaxSlope = 45.0f;  // degrees from level that can still be walked up
    float StepHeight = 0.3f; // metres
    float MaxPitch = 80.0f;  // degrees either way
    Ref<SceneObject> Head;   // pitches with Look; usually the camera
    // The view, in degrees: yaw turns right, positive pitch looks down.
    float Yaw = 0.0f;
    float Pitch = 0.0f;

    // Held until changed; a vector longer than 1 is shortened to 1.
    void SetMove(const glm::vec2& move);
    const glm::vec2& Move() const { return move_; }
    void Look(const glm::vec2& degrees);

    // Standing on something after the last physics step.
    bool IsOnGround() const;
    // Whether the physics world walks this body now.
    bool InWorld() const { return inWorld_; }

    template <class V> void Fields(V& v) {
        v("WalkSpeed", WalkSpeed);
        v("MaxSlope", MaxSlope);
        v("StepHeight", StepHeight);
        v("MaxPitch", MaxPitch);
        v("Head", Head);
        v("Yaw", Yaw);
        v("Pitch", Pitch);
    }

    void OnActivated() override;
    void OnDeactivated() override;

private:
    friend class PhysicsSystem;
    friend struct PhysicsBuild;
    void ApplyView();

    glm::vec2 move_{0.0f};
    bool inWorld_ = false;
};

} // namespace engine
