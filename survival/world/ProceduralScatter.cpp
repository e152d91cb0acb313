/*
 * At creation turns Rule into a list of mesh instances, gives them colliders through AddSolids,
 * hands the list to the drawer and last picks the mesh. Instance positions are relative to this
 * object, so the same numbers place the colliders as its children. Without a drawer nothing is
 * made, colliders included.
 */
#include "survival/world/private/ProceduralScatter.h"

#include "survival/world/RockMesh.h"
#include "survival/world/TreeMesh.h"
#include "survival/world/private/ProceduralTerrain.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/InstancedMeshDrawer.h"

#include <algorithm>
#include <string>

namespace Tamberworks::World {

void ProceduralScatter::AddSolids(const std::vector<engine::MeshInstance>& instances) {
    // A radius of 0 turns colliders off: the instances are drawn but nothing solid is created for
    // them.
    if (SolidRadius <= 0.0f) return;
    if (SolidHeight < 0.0f || SolidWithin < 0.0f) {
        engine::Log::Error("ProceduralScatter on '" + Owner().Name() +
                           "': SolidHeight and SolidWithin must not be negative; no colliders made");
        return;
    }
    // Squared once so the loop can compare without a square root. A SolidWithin of 0 means no
    // limit; otherwise the distance is measured from this object across the ground, ignoring
    // height.
    const float reach2 = SolidWithin * SolidWithin;
    for (size_t i = 0; i < instances.size(); ++i) {
        const engine::MeshInstance& instance = instances[i];
        const glm::vec2 flat{instance.Position.x, instance.Position.z};
        if (SolidWithin > 0.0f && glm::dot(flat, flat) > reach2) continue;
        engine::SceneObject& solid = GetWorld().CreateObject("Solid" + std::to_string(i), &GetTransform());
        solid.SetLayer(Owner().Layer());
        solid.GetTransform().SetLocalPosition(instance.Position);
        auto& collider = solid.Add<engine::Collider>();
        const float radius = SolidRadius * instance.Scale;
        if (SolidHeight > 0.0f) {
            // A capsule cannot be shorter than its two round ends: SolidRadius 0.5, SolidHeight
            // 0.8 and scale 2 give radius 1 and a wanted 1.6, raised to 2.
            const float tall = std::max(SolidHeight * instance.Scale, 2.0f * radius);
            collider.SetCapsule(radius, tall);
            // Lifted by half its height so the capsule's foot, not its middle, stands at the
            // instance's position.
            collider.SetOffset({0.0f, tall * 0.5f, 0.0f});
        } else {
            collider.SetSphere(radius);
        }
    }
}

void ProceduralScatter::OnCreate() {
    auto* drawer = Owner().Get<engine::InstancedMeshDrawer>();
    if (!drawer) {
        engine::Log::Warning("ProceduralScatter on '" + Owner().Name() +
                             "' has no InstancedMeshDrawer to fill");
        return;
    }
    const glm::vec3 origin = GetTransform().Position();
    HeightAt height;
    if (const ProceduralTerrain* terrain = Terrain.Get())
        height = [terrain, origin](float x, float z) {
            // The scatter works relative to this object and the terrain in world coordinates, so
            // the origin is added going in and taken off coming out: ground at 12 under an object
            // at 10 gives 2.
            return terrain->GroundHeight(origin.x + x, origin.z + z) - origin.y;
        };
    std::vector<engine::MeshInstance> instances = ScatterInstances(Rule, height, Lift);
    // Has to come before the list is moved into the drawer.
    AddSolids(instances);
    drawer->SetInstances(std::move(instances));
    switch (Mesh) {
    case ScatterMesh::Shape:
        break;
    case ScatterMesh::Rock:
        drawer->Generated = engine::ShareGeneratedMesh(MakeRockMesh(Rule.Seed));
        break;
    case ScatterMesh::Trunk:
        drawer->Generated = engine::ShareGeneratedMesh(MakeTrunkMesh());
        break;
    case ScatterMesh::Crown:
        drawer->Generated = engine::ShareGeneratedMesh(MakeCrownMesh());
        break;
    }
}

} // namespace Tamberworks::World
