#pragma once
// A perspective camera. The first live camera in the world renders.
//
// Axes follow the engine's Transform: an object looks along its Forward()
// (local +Z), with Up() (local +Y) up and Right() (local +X) to the right of
// the picture. That is a left-handed frame; view space keeps it (+X right,
// +Y up, +Z into the screen) and the projection maps it onto OpenGL's clip
// space with depth -1 at Near and +1 at Far. The transform's scale does not
// affect the view.

#include "engine/core/Behaviour.h"

#include <glm/mat4x4.hpp>

namespace engine {

class World;

class Camera : public Behaviour {
public:
    static constexpr const char* TypeName = "Camera";

    float FieldOfView = 60.0f; // vertical, degrees
    float Near = 0.1f;
    float Far = 500.0f;

    // World to view space, from the object's world position and rotation.
    glm::mat4 ViewMatrix() const;
    // View to clip space for a picture `aspect` = width / height wide. Values
    // out of range (a zero field of view, Far before Near) are clamped to
    // usable ones rather than producing a singular matrix.
    glm::mat4 ProjectionMatrix(float aspect) const;

    template <class V> void Fields(V& v) {
        v("FieldOfView", FieldOfView);
        v("Near", Near);
        v("Far", Far);
    }
};

// The camera that renders: the first live (active and enabled) one, or none.
Camera* FindRenderingCamera(const World& world);

} // namespace engine
