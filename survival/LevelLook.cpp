/*
 * Blends a level's sky, fog, sun and colour values over time and writes the result into the world.
 * OnFrame adds to the elapsed time, At turns that time into a LookState through Between, and
 * ApplyTo pushes the state out. The values are written again on every frame, so a change made
 * elsewhere to the same fields is soon overwritten. CurrentLevelLook and IsRaining answer which
 * look is live and whether it is wet.
 */
#include "survival/LevelLook.h"

#include "engine/core/World.h"
#include "engine/render/Environment.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"

#include <glm/common.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>

namespace Tamberworks::Survival {

LookState LookState::Between(const LookState& a, const LookState& b, float t) {
    // Holds the look at b once the turn is over: a t of 1.5 gives the same as 1.
    t = std::clamp(t, 0.0f, 1.0f);
    LookState out;
    out.SkyTopColor = glm::mix(a.SkyTopColor, b.SkyTopColor, t);
    out.SkyHorizonColor = glm::mix(a.SkyHorizonColor, b.SkyHorizonColor, t);
    out.GroundColor = glm::mix(a.GroundColor, b.GroundColor, t);
    out.AmbientColor = glm::mix(a.AmbientColor, b.AmbientColor, t);
    out.FogColor = glm::mix(a.FogColor, b.FogColor, t);
    out.FogStart = glm::mix(a.FogStart, b.FogStart, t);
    out.FogEnd = glm::mix(a.FogEnd, b.FogEnd, t);
    out.SunColor = glm::mix(a.SunColor, b.SunColor, t);
    out.SunIntensity = glm::mix(a.SunIntensity, b.SunIntensity, t);
    out.SunPitch = glm::mix(a.SunPitch, b.SunPitch, t);
    // Angles mix as plain numbers, not the shortest way round: halfway from -170 to 170 is 0, not
    // 180.
    out.SunYaw = glm::mix(a.SunYaw, b.SunYaw, t);
    out.Grade = glm::mix(a.Grade, b.Grade, t);
    out.TerrainColor = glm::mix(a.TerrainColor, b.TerrainColor, t);
    return out;
}

void LookState::ApplyTo(engine::World& world, engine::MeshDrawer* terrain) const {
    if (auto* environment = world.FindFirst<engine::Environment>()) {
        environment->Sky = engine::SkyMode::Gradient;
        environment->SkyTopColor = SkyTopColor;
        environment->SkyHorizonColor = SkyHorizonColor;
        environment->GroundColor = GroundColor;
        environment->AmbientColor = AmbientColor;
        environment->FogEnabled = true;
        environment->FogColor = FogColor;
        environment->FogStart = FogStart;
        environment->FogEnd = FogEnd;
    }
    if (auto* sun = engine::FindRenderingLight(world)) {
        sun->Color = SunColor;
        sun->Intensity = SunIntensity;
        sun->Owner().GetTransform().SetRotation(glm::quat(glm::radians(glm::vec3(SunPitch, SunYaw, 0.0f))));
    }
    // Outside the Environment check, so the grade is set in a world without one too.
    world.GetGraphics().SetSharedVector("_SceneTint", Grade);
    if (terrain) terrain->Color = TerrainColor;
}

LookState LevelLook::At(double seconds) const {
    // Also keeps a zero TurnSeconds out of the division below. With 60, 15 seconds gives t = 0.25,
    // so a FogEnd going from 170 to 90 stands at 150.
    if (TurnSeconds <= 0.0f) return Start;
    return LookState::Between(Start, End, static_cast<float>(seconds / TurnSeconds));
}

void LevelLook::OnFrame(double dt) {
    elapsed_ += dt;
    At(elapsed_).ApplyTo(GetWorld(), Terrain.Get());
}

void LevelLook::OnTeardown() {
    GetWorld().GetGraphics().SetSharedVector("_SceneTint", glm::vec4(1.0f));
}

const LevelLook* CurrentLevelLook(const engine::World& world) {
    for (const LevelLook* look : world.FindAll<LevelLook>())
        if (look->IsLive()) return look;
    return nullptr;
}

bool IsRaining(const engine::World& world) {
    const LevelLook* look = CurrentLevelLook(world);
    return look && look->Rain;
}

} // namespace Tamberworks::Survival
