#pragma once
// How a level looks: its sky, ambient light, fog, sun and colour grade,
// placed on a level's object so that only the played level's look is live.
// Start is put over the scene on the first frame; with TurnSeconds above 0
// the look then turns towards End over that many seconds of game time (dusk
// into night, rain clearing), and stays at End. Rain says the level is wet:
// the rain's streaks and sounds follow it (IsRaining).

#include "engine/core/Behaviour.h"
#include "engine/render/MeshDrawer.h"

#include <glm/vec4.hpp>

namespace engine {
class MeshDrawer;
class World;
} // namespace engine

namespace Tamberworks::Survival {

struct LookState {
    glm::vec4 SkyTopColor{0.22f, 0.45f, 0.82f, 1.0f};
    glm::vec4 SkyHorizonColor{0.75f, 0.84f, 0.92f, 1.0f};
    glm::vec4 GroundColor{0.36f, 0.34f, 0.3f, 1.0f};
    glm::vec4 AmbientColor{0.42f, 0.44f, 0.48f, 1.0f};
    glm::vec4 FogColor{0.72f, 0.8f, 0.88f, 1.0f};
    float FogStart = 60.0f;
    float FogEnd = 170.0f;
    glm::vec4 SunColor{1.0f, 0.96f, 0.88f, 1.0f};
    float SunIntensity = 1.0f;
    // The sun's placement as the scene writes a rotation: degrees below the
    // horizon the light points (its height in the sky) and its heading.
    float SunPitch = 48.0f;
    float SunYaw = -35.0f;
    // Multiplies every lit surface: the level's colour grade.
    glm::vec4 Grade{1.0f, 1.0f, 1.0f, 1.0f};
    // The ground's own colour (its texture times this): darker when wet.
    glm::vec4 TerrainColor{1.0f, 1.0f, 1.0f, 1.0f};

    template <class V> void Fields(V& v) {
        v("SkyTopColor", SkyTopColor);
        v("SkyHorizonColor", SkyHorizonColor);
        v("GroundColor", GroundColor);
        v("AmbientColor", AmbientColor);
        v("FogColor", FogColor);
        v("FogStart", FogStart);
        v("FogEnd", FogEnd);
        v("SunColor", SunColor);
        v("SunIntensity", SunIntensity);
        v("SunPitch", SunPitch);
        v("SunYaw", SunYaw);
        v("Grade", Grade);
        v("TerrainColor", TerrainColor);
    }

    // Every value a share t (0..1) of the way from a to b.
    static LookState Between(const LookState& a, const LookState& b, float t);
    // Puts this look over the world: its Environment (a gradient sky, fog
    // on), its first light, the shared grade and the terrain's colour.
    void ApplyTo(engine::World& world, engine::MeshDrawer* terrain) const;
};

class LevelLook : public engine::Behaviour {
public:
    static constexpr const char* TypeName = "LevelLook";

    LookState Start;
    LookState End;
    float TurnSeconds = 0.0f; // 0: Start for the whole level
    bool Rain = false;
    engine::Ref<engine::MeshDrawer> Terrain;

    template <class V> void Fields(V& v) {
        v("Start", Start);
        v("End", End);
        v("TurnSeconds", TurnSeconds);
        v("Rain", Rain);
        v("Terrain", Terrain);
    }

    // The look at this many seconds into the level.
    LookState At(double seconds) const;
    double Elapsed() const { return elapsed_; }

    void OnFrame(double dt) override;
    // The grade is the world's, not the scene's: a scene after this one
    // starts ungraded.
    void OnTeardown() override;

private:
    double elapsed_ = 0.0;
};

// The live level look, if any.
const LevelLook* CurrentLevelLook(const engine::World& world);
// Whether the played level is a wet one.
bool IsRaining(const engine::World& world);

} // namespace Tamberworks::Survival
