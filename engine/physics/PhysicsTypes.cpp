#include "engine/physics/PhysicsTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/FirstPersonBody.h"
#include "engine/physics/FirstPersonInput.h"
#include "engine/physics/RigidBody.h"

namespace engine {

void RegisterPhysicsTypes() {
    RegisterType<Collider>();
    RegisterType<RigidBody>();
    RegisterType<FirstPersonBody>();
    RegisterType<FirstPersonInput>();
}

} // namespace engine
