#pragma once
// The directional light's view of the part of the scene that casts and
// receives shadows: a sphere holding the camera's view out to
// ShadowDistance, seen along the light, with room towards the light for
// casters up to 60 units beyond it. The map's texel grid stays fixed in the
// world as the camera moves (whole-texel steps), so shadow edges do not crawl.
// Beyond it surfaces are lit as if unshadowed.

#include "engine/render/RenderFrame.h"

#include <glm/mat4x4.hpp>

namespace engine {

inline constexpr float ShadowDistance = 40.0f;

// World to the light's clip space, for a map `mapSize` texels square.
glm::mat4 ShadowViewProjection(const FrameCamera& camera, const glm::vec3& lightDirection, int mapSize);

} // namespace engine
