/*
 * Answers what the scene's fog, gradient and sky settings amount to, and picks the settings in
 * force. Nothing is cached, so a changed field counts at the next call.
 */
#include "engine/render/Environment.h"

#include "engine/core/World.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

float EnvironmentSettings::FogAmount(float distance) const {
    if (!FogEnabled) return 0.0f;
    // This also keeps a zero or negative span out of the division below.
    if (FogEnd <= FogStart) return distance >= FogStart ? 1.0f : 0.0f;
    // With 20 and 150, a distance of 85 gives 0.5.
    return std::clamp((distance - FogStart) / (FogEnd - FogStart), 0.0f, 1.0f);
}

glm::vec3 EnvironmentSettings::GradientColor(float elevation) const {
    // The same curve as the sky shader: a square-root ease keeps the horizon band narrow.
    const float e = std::clamp(elevation, -1.0f, 1.0f);
    const glm::vec3 horizon(SkyHorizonColor);
    if (e >= 0.0f) return glm::mix(horizon, glm::vec3(SkyTopColor), std::sqrt(e));
    return glm::mix(horizon, glm::vec3(GroundColor), std::sqrt(-e));
}

SkyMode EnvironmentSettings::EffectiveSky() const {
    if (Sky == SkyMode::Texture && !SkyTexture) return SkyMode::Color;
    // Catches a value outside the enum, such as one cast from an integer.
    if (Sky != SkyMode::Color && Sky != SkyMode::Gradient && Sky != SkyMode::Texture) return SkyMode::Color;
    return Sky;
}

// Returns a copy, which shares ownership of the sky texture.
EnvironmentSettings ActiveEnvironment(const World& world) {
    for (Environment* environment : world.FindAll<Environment>())
        if (environment->IsLive()) return static_cast<const EnvironmentSettings&>(*environment);
    return EnvironmentSettings{};
}

} // namespace engine
