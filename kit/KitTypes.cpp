/*
 * Defines the engine type data for five kit components and registers them in one call, which must
 * run before a scene naming one of them is loaded.
 */
#include "kit/KitTypes.h"

#include "kit/FadeSystem.h"
#include "kit/HideUnderModals.h"
#include "kit/PFK_GameSettings.h"
#include "kit/PFK_SFXController.h"

#include "engine/core/TypeRegistry.h"

// A new component needs both a line here and a RegisterType call below.
ENGINE_DEFINE_TYPE(Tamberworks::Playframe::FadeSystem)
ENGINE_DEFINE_TYPE(Tamberworks::Playframe::FadeEvents)
ENGINE_DEFINE_TYPE(Tamberworks::Playframe::HideUnderModals)
ENGINE_DEFINE_TYPE(Tamberworks::Playframe::PFK_GameSettings)
ENGINE_DEFINE_TYPE(Tamberworks::Playframe::PFK_SFXController)

namespace Tamberworks::Playframe {

void RegisterKitTypes() {
    engine::RegisterType<FadeSystem>();
    engine::RegisterType<FadeEvents>();
    engine::RegisterType<HideUnderModals>();
    engine::RegisterType<PFK_GameSettings>();
    engine::RegisterType<PFK_SFXController>();
}

} // namespace Tamberworks::Playframe
