#include "engine/touch/TouchTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/touch/TouchButton.h"
#include "engine/touch/TouchStick.h"

namespace engine {

void RegisterTouchTypes() {
    RegisterType<TouchButton>();
    RegisterType<TouchStick>();
}

} // namespace engine
