/*
 * Builds the ground mesh and its texture once at creation and answers height queries from the same
 * Shape, so the visible ground and the queries share one description.
 */
#include "survival/world/private/ProceduralTerrain.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshDrawer.h"

namespace Tamberworks::World {

void ProceduralTerrain::OnCreate() {
    auto* drawer = Owner().Get<engine::MeshDrawer>();
    if (!drawer) {
        engine::Log::Warning("ProceduralTerrain on '" + Owner().Name() +
                             "' has no MeshDrawer to show the ground");
        return;
    }
    drawer->Generated = engine::ShareGeneratedMesh(MakeTerrainMesh(Shape));
    drawer->Texture = engine::MakeGeneratedTexture("Terrain", TextureSize, TextureSize,
                                                   MakeNoiseTexture(Surface, Shape.Seed, TextureSize));
    drawer->Tiling = {1.0f, 1.0f}; // the mesh's own coordinates carry the tiling
}

// Reads only Shape and the transform, not the mesh, so it can answer before OnCreate has run. With
// the origin at x 100 and y 5, asking for x 110 samples Shape at 10 and adds 5.
float ProceduralTerrain::GroundHeight(float worldX, float worldZ) const {
    const glm::vec3 origin = GetTransform().Position();
    return origin.y + TerrainHeight(Shape, worldX - origin.x, worldZ - origin.z);
}

} // namespace Tamberworks::World
