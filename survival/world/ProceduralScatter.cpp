#include "survival/world/ProceduralScatter.h"

#include "survival/world/ProceduralTerrain.h"
#include "survival/world/RockMesh.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/InstancedMeshDrawer.h"

namespace Tamberworks::World {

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
            return terrain->GroundHeight(origin.x + x, origin.z + z) - origin.y;
        };
    drawer->SetInstances(ScatterInstances(Rule, height, Lift));
    if (RockShape) drawer->Generated = engine::ShareGeneratedMesh(MakeRockMesh(Rule.Seed));
}

} // namespace Tamberworks::World
