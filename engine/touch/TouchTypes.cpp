/*
 * Applies the engine's type definition macro to both touch components and registers them when
 * RegisterTouchTypes is called.
 */
#include "engine/touch/TouchTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/touch/TouchButton.h"
#include "engine/touch/TouchStick.h"

ENGINE_DEFINE_TYPE(engine::TouchButton)
ENGINE_DEFINE_TYPE(engine::TouchStick)

namespace engine {

void RegisterTouchTypes() {
    RegisterType<TouchButton>();
    RegisterType<TouchStick>();
}

} // namespace engine
