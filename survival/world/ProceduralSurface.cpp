/*
 * Paints a noise texture at creation and gives it to the drawer on the same object.
 */
#include "survival/world/private/ProceduralSurface.h"

#include "engine/assets/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/InstancedMeshDrawer.h"
#include "engine/render/MeshDrawer.h"

#include <string>

namespace Tamberworks::World {

void ProceduralSurface::OnCreate() {
    auto texture = engine::MakeGeneratedTexture(engine::EnumName(Surface), TextureSize, TextureSize,
                                                MakeNoiseTexture(Surface, Seed, TextureSize));
    // A MeshDrawer wins when the object carries both kinds; the instanced one is looked up only
    // without it.
    if (auto* drawer = Owner().Get<engine::MeshDrawer>())
        drawer->Texture = texture;
    else if (auto* instanced = Owner().Get<engine::InstancedMeshDrawer>())
        instanced->Texture = texture;
    else
        engine::Log::Warning("ProceduralSurface on '" + Owner().Name() + "' has no mesh drawer to paint");
}

} // namespace Tamberworks::World
