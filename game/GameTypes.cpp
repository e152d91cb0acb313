/*
 * Makes the game's component types known to the engine in one call, which has to run before a
 * scene that names them is loaded. The subsystems register their own sets, while the sample and
 * demo types are both defined and registered here.
 */
#include "game/GameTypes.h"

#include "ads/AdsTypes.h"
#include "crosspromo/views/CrossPromoViewTypes.h"
#include "frontend/FrontendTypes.h"
#include "kit/KitTypes.h"
#include "session/SessionTypes.h"
#include "survival/SurvivalTypes.h"
#include "survival/world/WorldTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/demo/DemoMeadow.h"
#include "game/demo/DemoOverlay.h"
#include "game/sample/Beacon.h"
#include "game/sample/Orbiter.h"
#include "game/sample/SampleSession.h"

ENGINE_DEFINE_TYPE(game::Beacon)
ENGINE_DEFINE_TYPE(game::Orbiter)
ENGINE_DEFINE_TYPE(game::SampleSession)
ENGINE_DEFINE_TYPE(game::DemoOverlay)
ENGINE_DEFINE_TYPE(game::DemoMeadow)

namespace game {

void RegisterGameTypes() {
    Tamberworks::Playframe::RegisterKitTypes();
    Tamberworks::Relay::RegisterAdsTypes();
    Tamberworks::TamberAds::RegisterCrossPromoViewTypes();
    Tamberworks::Playframe::RegisterSessionTypes();
    Tamberworks::Survival::RegisterSurvivalTypes();
    Tamberworks::World::RegisterWorldTypes();
    Tamberworks::Playframe::RegisterFrontendTypes();
    // A new sample or demo type needs a line here as well as its ENGINE_DEFINE_TYPE above.
    engine::RegisterType<Beacon>();
    engine::RegisterType<Orbiter>();
    engine::RegisterType<SampleSession>();
    engine::RegisterType<DemoOverlay>();
    engine::RegisterType<DemoMeadow>();
}

} // namespace game
