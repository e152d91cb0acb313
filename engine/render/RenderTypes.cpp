/*
 * Pairs a definition with a registration for five render components; a component added here goes
 * in both lists, and RegisterRenderTypes has to run before a scene naming one is loaded.
 */
#include "engine/render/RenderTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/InstancedMeshDrawer.h"
#include "engine/render/Light.h"
#include "engine/render/MeshDrawer.h"

ENGINE_DEFINE_TYPE(engine::Camera)
ENGINE_DEFINE_TYPE(engine::MeshDrawer)
ENGINE_DEFINE_TYPE(engine::InstancedMeshDrawer)
ENGINE_DEFINE_TYPE(engine::Light)
ENGINE_DEFINE_TYPE(engine::Environment)

namespace engine {

void RegisterRenderTypes() {
    RegisterType<Camera>();
    RegisterType<MeshDrawer>();
    RegisterType<InstancedMeshDrawer>();
    RegisterType<Light>();
    RegisterType<Environment>();
}

} // namespace engine
