#include "survival/world/ProceduralScatter.h"

#include "survival/world/ProceduralTerrain.h"
#include "survival/world/RockMesh.h"
#include "survival/world/TreeMesh.h"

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
