#pragma once
// A sky the level scripts can put over the scene (the rainy sky of level 3,
// the clear one of level 4): the sky part of the scene's Environment.

#include "engine/assets/Texture.h"
#include "engine/render/Environment.h"

#include <glm/vec4.hpp>

#include <memory>

namespace Tamberworks::Survival {

struct SkyLook {
    engine::SkyMode Sky = engine::SkyMode::Gradient;
    glm::vec4 SkyColor{0.45f, 0.62f, 0.85f, 1.0f};
    glm::vec4 SkyTopColor{0.22f, 0.42f, 0.78f, 1.0f};
    glm::vec4 SkyHorizonColor{0.75f, 0.84f, 0.92f, 1.0f};
    glm::vec4 GroundColor{0.36f, 0.34f, 0.3f, 1.0f};
    std::shared_ptr<const engine::Texture> SkyTexture;

    template <class V> void Fields(V& v) {
        v("Sky", Sky);
        v("SkyColor", SkyColor);
        v("SkyTopColor", SkyTopColor);
        v("SkyHorizonColor", SkyHorizonColor);
        v("GroundColor", GroundColor);
        v("SkyTexture", SkyTexture);
    }

    void ApplyTo(engine::Environment& environment) const;
    // Whether the environment shows this sky now.
    bool IsShownBy(const engine::Environment& environment) const;
};

} // namespace Tamberworks::Survival
