/*
 * Makes the level controller known to the engine: the macro defines its type and
 * RegisterSessionTypes registers it.
 */
#include "session/SessionTypes.h"

#include "session/PFK_GameController.h"

#include "engine/core/TypeRegistry.h"

ENGINE_DEFINE_TYPE(Tamberworks::Playframe::Controllers::PFK_GameController)

namespace Tamberworks::Playframe {

void RegisterSessionTypes() {
    engine::RegisterType<Controllers::PFK_GameController>();
}

} // namespace Tamberworks::Playframe
