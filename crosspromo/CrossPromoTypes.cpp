/*
 * Defines the engine type for the TamberAds class and registers it when RegisterCrossPromoTypes is
 * called.
 */
#include "crosspromo/CrossPromoTypes.h"

#include "crosspromo/TamberAds.h"

#include "engine/core/TypeRegistry.h"

ENGINE_DEFINE_TYPE(Tamberworks::TamberAds::TamberAds)

namespace Tamberworks::TamberAds {

void RegisterCrossPromoTypes() {
    engine::RegisterType<TamberAds>();
}

} // namespace Tamberworks::TamberAds
