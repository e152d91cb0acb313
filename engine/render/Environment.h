#pragma once
// The scene's render settings: ambient light, distance fog and the sky. The
// first live Environment in the world is used; with none, the defaults of
// EnvironmentSettings apply. Its fields may change at run time (a day/night
// switch), and the next frame shows them.
//
// Sky modes:
//   Color     the whole background is SkyColor
//   Gradient  by the view direction's elevation: HorizonColor at the horizon
//             blending to TopColor straight up and to GroundColor straight down
//   Texture   SkyTexture as an equirectangular panorama (2:1, the horizon
//             across the middle row); without a texture it falls back to Color

#include "engine/assets/EnumNames.h"
#include "engine/assets/Texture.h"
#include "engine/core/Behaviour.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <string_view>

namespace engine {

class World;

enum class SkyMode { Color, Gradient, Texture };

struct EnvironmentSettings {
    glm::vec4 AmbientColor{0.35f, 0.37f, 0.42f, 1.0f};
    bool FogEnabled = false;
    glm::vec4 FogColor{0.7f, 0.75f, 0.8f, 1.0f};
    float FogStart = 20.0f; // world units from the camera
    float FogEnd = 150.0f;
    SkyMode Sky = SkyMode::Gradient;
    glm::vec4 SkyColor{0.45f, 0.62f, 0.85f, 1.0f};
    glm::vec4 SkyTopColor{0.22f, 0.42f, 0.78f, 1.0f};
    glm::vec4 SkyHorizonColor{0.75f, 0.84f, 0.92f, 1.0f};
    glm::vec4 GroundColor{0.36f, 0.34f, 0.3f, 1.0f};
    std::shared_ptr<const Texture> SkyTexture;

    // How much of the fog colour covers a surface this far from the camera:
    // 0 before FogStart, 1 from FogEnd on, linear between; always 0 with the
    // fog off. A FogEnd at or before FogStart is a hard edge at FogStart.
    float FogAmount(float distance) const;
    // The gradient sky's colour for a view direction of this elevation
    // (-1 straight down .. 1 straight up).
    glm::vec3 GradientColor(float elevation) const;
    // The sky mode that can actually be drawn (Texture without a texture is Color).
    SkyMode EffectiveSky() const;
};

class Environment : public Behaviour, public EnvironmentSettings {
public:
    static constexpr const char* TypeName = "Environment";

    template <class V> void Fields(V& v) {
        v("AmbientColor", AmbientColor);
        v("FogEnabled", FogEnabled);
        v("FogColor", FogColor);
        v("FogStart", FogStart);
        v("FogEnd", FogEnd);
        v("Sky", Sky);
        v("SkyColor", SkyColor);
        v("SkyTopColor", SkyTopColor);
        v("SkyHorizonColor", SkyHorizonColor);
        v("GroundColor", GroundColor);
        v("SkyTexture", SkyTexture);
    }
};

// The settings in force: the first live Environment's, or the defaults.
EnvironmentSettings ActiveEnvironment(const World& world);

} // namespace engine

ENGINE_ENUM_NAMES(engine::SkyMode, ENGINE_ENUM_VALUE(Color), ENGINE_ENUM_VALUE(Gradient),
                  ENGINE_ENUM_VALUE(Texture))
