#pragma once
// Fills the InstancedMeshDrawer of its object when created: Rule's seeded
// scatter (trees, rocks, tufts), each instance set on the Terrain's ground
// (relative to this object) and raised by Lift times its scale (a tree's
// crown sits on its trunk). Mesh picks what the drawer shows: its own
// built-in shape, a boulder made from the rule's seed, a pine's trunk or crown.

#include "survival/world/ScatterPlan.h"

#include "engine/assets/EnumNames.h"
#include "engine/core/Behaviour.h"

#include <cstdint>

namespace Tamberworks::World {

enum class ScatterMesh : int32_t { Shape = 0, Rock = 1, Trunk = 2, Crown = 3 };

class ProceduralTerrain;

class ProceduralScatter : public engine::Behaviour {
public:
    static constexpr const char* TypeName = "ProceduralScatter";

    ScatterRule Rule;
    engine::Ref<ProceduralTerrain> Terrain; // none: level ground at the object's height
    float Lift = 0.0f;
    ScatterMesh Mesh = ScatterMesh::Shape;

    template <class V> void Fields(V& v) {
        v("Rule", Rule);
        v("Terrain", Terrain);
        v("Lift", Lift);
        v("Mesh", Mesh);
    }

    void OnCreate() override;
};

} // namespace Tamberworks::World

ENGINE_ENUM_NAMES(Tamberworks::World::ScatterMesh, ENGINE_ENUM_VALUE(Shape), ENGINE_ENUM_VALUE(Rock),
                  ENGINE_ENUM_VALUE(Trunk), ENGINE_ENUM_VALUE(Crown))
