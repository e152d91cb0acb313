#pragma once
// Fills the InstancedMeshDrawer of its object when created: Rule's seeded
// scatter (trees, rocks, tufts), each instance set on the Terrain's ground
// (relative to this object) and raised by Lift times its scale (a tree's
// crown sits on its trunk). Mesh picks what the drawer shows: its own
// built-in shape, a boulder made from the rule's seed, a pine's trunk or crown.
//
// With SolidRadius above 0 every instance within SolidWithin of the object
// (0: every instance) also gets a fixed collider on a child object, sized by
// the instance's scale: an upright capsule SolidHeight tall, or a sphere when
// SolidHeight is 0. Only the instances the player can reach need one, which
// keeps a large scatter cheap for the physics world.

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
    float SolidRadius = 0.0f;
    float SolidHeight = 0.0f;
    float SolidWithin = 0.0f;

    template <class V> void Fields(V& v) {
        v("Rule", Rule);
        v("Terrain", Terrain);
        v("Lift", Lift);
        v("Mesh", Mesh);
        v("SolidRadius", SolidRadius);
        v("SolidHeight", SolidHeight);
        v("SolidWithin", SolidWithin);
    }

    void OnCreate() override;

private:
    void AddSolids(const std::vector<engine::MeshInstance>& instances);
};

} // namespace Tamberworks::World

ENGINE_ENUM_NAMES(Tamberworks::World::ScatterMesh, ENGINE_ENUM_VALUE(Shape), ENGINE_ENUM_VALUE(Rock),
                  ENGINE_ENUM_VALUE(Trunk), ENGINE_ENUM_VALUE(Crown))
