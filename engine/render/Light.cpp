/*
 * Picks the first live light in the order FindAll gives, and turns a light's forward axis into a
 * unit vector.
 */
#include "engine/render/Light.h"

#include "engine/core/World.h"

#include <glm/geometric.hpp>

namespace engine {

glm::vec3 Light::Direction() const {
    return glm::normalize(GetTransform().Forward());
}

Light* FindRenderingLight(const World& world) {
    for (Light* light : world.FindAll<Light>())
        if (light->IsLive()) return light;
    return nullptr;
}

} // namespace engine
