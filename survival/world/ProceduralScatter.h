#pragma once
// Fills the InstancedMeshDrawer of its object when created: Rule's seeded
// scatter (trees, rocks, tufts), each instance set on the Terrain's ground
// (relative to this object) and raised by Lift times its scale (a tree's
// crown sits on its trunk). With RockShape the drawer shows a boulder made
// from the rule's seed instead of its built-in shape.

#include "survival/world/ScatterPlan.h"

#include "engine/core/Behaviour.h"

namespace Tamberworks::World {

class ProceduralTerrain;

class ProceduralScatter : public engine::Behaviour {
public:
    static constexpr const char* TypeName = "ProceduralScatter";

    ScatterRule Rule;
    engine::Ref<ProceduralTerrain> Terrain; // none: level ground at the object's height
    float Lift = 0.0f;
    bool RockShape = false;

    template <class V> void Fields(V& v) {
        v("Rule", Rule);
        v("Terrain", Terrain);
        v("Lift", Lift);
        v("RockShape", RockShape);
    }

    void OnCreate() override;
};

} // namespace Tamberworks::World
