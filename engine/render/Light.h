#pragma once
// A directional light (the sun): its light travels along the object's
// Forward(). The renderer uses the first live light; more are ignored. On the
// High quality level it casts shadows (when Shadows is set).

#include "engine/core/Behaviour.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

class World;

class Light : public Behaviour {
public:
    static constexpr const char* TypeName = "Light";

    glm::vec4 Color{1.0f, 1.0f, 1.0f, 1.0f};
    float Intensity = 1.0f;
    bool Shadows = true;

    // Unit vector the light travels along, in world space.
    glm::vec3 Direction() const;

    template <class V> void Fields(V& v) {
        v("Color", Color);
        v("Intensity", Intensity);
        v("Shadows", Shadows);
    }
};

// The light that renders: the first live one, or none.
Light* FindRenderingLight(const World& world);

} // namespace engine
