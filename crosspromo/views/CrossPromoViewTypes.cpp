/*
 * Makes the cross-promotion views known to the engine's type registry, first by defining each type
 * and then by registering them all in one call.
 */
#include "crosspromo/views/CrossPromoViewTypes.h"

#include "crosspromo/views/TamberAdsBanner.h"
#include "crosspromo/views/TamberAdsIcon.h"
#include "crosspromo/views/TamberAdsInterstitial.h"
#include "crosspromo/views/TamberAdsInterstitialVideo.h"
#include "crosspromo/views/TamberAdsNative.h"
#include "crosspromo/views/TamberAdsNativeVideo.h"
#include "crosspromo/views/TamberAdsVideo.h"

#include "engine/core/TypeRegistry.h"

// These stand outside the namespace, so the type names are written in full.
ENGINE_DEFINE_TYPE(Tamberworks::TamberAds::TamberAdsIcon)
ENGINE_DEFINE_TYPE(Tamberworks::TamberAds::TamberAdsBanner)
ENGINE_DEFINE_TYPE(Tamberworks::TamberAds::TamberAdsInterstitial)
ENGINE_DEFINE_TYPE(Tamberworks::TamberAds::TamberAdsInterstitialVideo)
ENGINE_DEFINE_TYPE(Tamberworks::TamberAds::TamberAdsVideo)
ENGINE_DEFINE_TYPE(Tamberworks::TamberAds::TamberAdsNative)
ENGINE_DEFINE_TYPE(Tamberworks::TamberAds::TamberAdsNativeVideo)

namespace Tamberworks::TamberAds {

// The list matches the definitions above; a new view type needs its include, its definition and
// its registration here, or templates cannot name it.
void RegisterCrossPromoViewTypes() {
    engine::RegisterType<TamberAdsIcon>();
    engine::RegisterType<TamberAdsBanner>();
    engine::RegisterType<TamberAdsInterstitial>();
    engine::RegisterType<TamberAdsInterstitialVideo>();
    engine::RegisterType<TamberAdsVideo>();
    engine::RegisterType<TamberAdsNative>();
    engine::RegisterType<TamberAdsNativeVideo>();
}

} // namespace Tamberworks::TamberAds
