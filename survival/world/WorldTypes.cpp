/*
 * Puts five world behaviours into the engine's type registry in two steps: a define macro for each
 * at global scope, then a registration call for each inside RegisterWorldTypes. Both lists name
 * the same types in the same order.
 */
#include "survival/world/WorldTypes.h"

#include "survival/world/IdleMotion.h"
#include "survival/world/RainFall.h"
#include "survival/world/private/ProceduralScatter.h"
#include "survival/world/private/ProceduralSurface.h"
#include "survival/world/private/ProceduralTerrain.h"

#include "engine/core/TypeRegistry.h"

ENGINE_DEFINE_TYPE(Tamberworks::World::ProceduralTerrain)
ENGINE_DEFINE_TYPE(Tamberworks::World::ProceduralScatter)
ENGINE_DEFINE_TYPE(Tamberworks::World::ProceduralSurface)
ENGINE_DEFINE_TYPE(Tamberworks::World::RainFall)
ENGINE_DEFINE_TYPE(Tamberworks::World::IdleMotion)

namespace Tamberworks::World {

void RegisterWorldTypes() {
    engine::RegisterType<ProceduralTerrain>();
    engine::RegisterType<ProceduralScatter>();
    engine::RegisterType<ProceduralSurface>();
    engine::RegisterType<RainFall>();
    engine::RegisterType<IdleMotion>();
}

} // namespace Tamberworks::World
