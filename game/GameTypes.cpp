#include "game/GameTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/demo/DemoOverlay.h"
#include "game/sample/Beacon.h"
#include "game/sample/Orbiter.h"
#include "game/sample/SampleSession.h"

namespace game {

void RegisterGameTypes() {
    engine::RegisterType<Beacon>();
    engine::RegisterType<Orbiter>();
    engine::RegisterType<SampleSession>();
    engine::RegisterType<DemoOverlay>();
}

} // namespace game
