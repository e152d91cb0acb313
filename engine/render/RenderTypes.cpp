#include "engine/render/RenderTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/InstancedMeshRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

void RegisterRenderTypes() {
    RegisterType<Camera>();
    RegisterType<MeshRenderer>();
    RegisterType<InstancedMeshRenderer>();
    RegisterType<Light>();
    RegisterType<Environment>();
}

} // namespace engine
