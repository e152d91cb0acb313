/*
 * Defines the StartCalls component type and registers it when RegisterCoreTypes is called.
 */
#include "engine/core/CoreTypes.h"

#include "engine/core/StartCalls.h"
#include "engine/core/TypeRegistry.h"

ENGINE_DEFINE_TYPE(engine::StartCalls)

namespace engine {

void RegisterCoreTypes() {
    RegisterType<StartCalls>();
}

} // namespace engine
