#include "engine/render/RenderTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/InstancedMeshDrawer.h"
#include "engine/render/Light.h"
#include "engine/render/MeshDrawer.h"

namespace engine {

void RegisterRenderTypes() {
    RegisterType<Camera>();
    RegisterType<MeshDrawer>();
    RegisterType<InstancedMeshDrawer>();
    RegisterType<Light>();
    RegisterType<Environment>();
}

} // namespace engine
