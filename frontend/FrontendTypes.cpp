#include "frontend/FrontendTypes.h"

#include "frontend/PFK_LevelSelection.h"
#include "frontend/PFK_LoadingScreen.h"

#include "engine/core/TypeRegistry.h"

ENGINE_DEFINE_TYPE(Tamberworks::Playframe::PFK_LevelSelection)
ENGINE_DEFINE_TYPE(Tamberworks::Playframe::PFK_LoadingScreen)

namespace Tamberworks::Playframe {

void RegisterFrontendTypes() {
    engine::RegisterType<PFK_LevelSelection>();
    engine::RegisterType<PFK_LoadingScreen>();
}

} // namespace Tamberworks::Playframe
