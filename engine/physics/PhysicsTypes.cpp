/*
 * Defines the type data of the four physics components and registers them in one call; a component
 * listed here appears twice, in a define line and in a RegisterType call.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/FirstPersonBody.h"
#include "engine/physics/FirstPersonInput.h"
#include "engine/physics/RigidBody.h"

ENGINE_DEFINE_TYPE(engine::Collider)
ENGINE_DEFINE_TYPE(engine::RigidBody)
ENGINE_DEFINE_TYPE(engine::FirstPersonBody)
ENGINE_DEFINE_TYPE(engine::FirstPersonInput)

namespace engine {

void RegisterPhysicsTypes() {
    RegisterType<Collider>();
    RegisterType<RigidBody>();
    RegisterType<FirstPersonBody>();
    RegisterType<FirstPersonInput>();
}

} // namespace engine
