/*
 * Makes the front end's component types known to the engine's type registry. The macros at file
 * scope define the types by their full names, and RegisterFrontendTypes then registers the same
 * set, one call per type.
 */
#include "frontend/FrontendTypes.h"

#include "frontend/AlertPanel.h"
#include "frontend/OrientedTemplate.h"
#include "frontend/PFK_Initializer.h"
#include "frontend/PFK_LevelSelection.h"
#include "frontend/PFK_LoadingScreen.h"
#include "frontend/PFK_MainMenu.h"
#include "frontend/PFK_NotificationManager.h"
#include "frontend/PFK_PlayerSelection.h"
#include "frontend/PFK_SplashScreen.h"
#include "frontend/PFK_StoreManager.h"

#include "engine/core/TypeRegistry.h"

ENGINE_DEFINE_TYPE(Tamberworks::Playframe::AlertPanel)
ENGINE_DEFINE_TYPE(Tamberworks::Playframe::OrientedTemplate)
ENGINE_DEFINE_TYPE(Tamberworks::Playframe::PFK_Initializer)
ENGINE_DEFINE_TYPE(Tamberworks::Playframe::PFK_LevelSelection)
ENGINE_DEFINE_TYPE(Tamberworks::Playframe::PFK_LoadingScreen)
ENGINE_DEFINE_TYPE(Tamberworks::Playframe::PFK_MainMenu)
ENGINE_DEFINE_TYPE(Tamberworks::Playframe::PFK_NotificationManager)
ENGINE_DEFINE_TYPE(Tamberworks::Playframe::PFK_PlayerSelection)
ENGINE_DEFINE_TYPE(Tamberworks::Playframe::PFK_SplashScreen)
ENGINE_DEFINE_TYPE(Tamberworks::Playframe::PFK_StoreManager)

namespace Tamberworks::Playframe {

void RegisterFrontendTypes() {
    // A new front-end component needs three edits in this file: its header, a definition line
    // above and a call here. The list follows the order of the definitions, which makes a missing
    // entry easy to spot. The type names need no qualification inside this namespace, but
    // RegisterType belongs to the engine.
    engine::RegisterType<AlertPanel>();
    engine::RegisterType<OrientedTemplate>();
    engine::RegisterType<PFK_Initializer>();
    engine::RegisterType<PFK_LevelSelection>();
    engine::RegisterType<PFK_LoadingScreen>();
    engine::RegisterType<PFK_MainMenu>();
    engine::RegisterType<PFK_NotificationManager>();
    engine::RegisterType<PFK_PlayerSelection>();
    engine::RegisterType<PFK_SplashScreen>();
    engine::RegisterType<PFK_StoreManager>();
}

} // namespace Tamberworks::Playframe
