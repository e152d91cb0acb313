#include "ads/AdsTypes.h"

#include "ads/AdRelay.h"
#include "ads/ConsentDialogue.h"
#include "ads/RelaySettings.h"
#include "ads/Relay_Facebook.h"
#include "ads/Relay_GameAnalytics.h"
#include "ads/Relay_PrivacyConsent.h"
#include "ads/private/SecretMask.h"
#include "crosspromo/CrossPromoTypes.h"
#include "kit/PFKSettings.h"
#include "kit/SharedUtils.h"

#include "engine/core/TypeRegistry.h"

ENGINE_DEFINE_TYPE(Tamberworks::Relay::AdRelay)
ENGINE_DEFINE_TYPE(Tamberworks::Relay::Relay_PrivacyConsent)
ENGINE_DEFINE_TYPE(Tamberworks::Relay::ConsentDialogue)
ENGINE_DEFINE_TYPE(Tamberworks::Relay::Relay_GameAnalytics)
ENGINE_DEFINE_TYPE(Tamberworks::Relay::Relay_Facebook)

namespace Tamberworks::Relay {

void RegisterAdsTypes() {
    engine::RegisterType<AdRelay>();
    engine::RegisterType<Relay_PrivacyConsent>();
    engine::RegisterType<ConsentDialogue>();
    engine::RegisterType<Relay_GameAnalytics>();
    engine::RegisterType<Relay_Facebook>();
    TamberAds::RegisterCrossPromoTypes();
    // The kit copies the project identity into the mediation settings too, but
    // knows nothing of them: this subsystem hands it the way in.
    Playframe::PFKSettings::SetIdentityForwarder(
        [](Shared::Platforms platform, bool logs, Shared::Brands brand) {
            RelaySettings::SetPlatform(platform);
            RelaySettings::SetLogs(logs);
            RelaySettings::SetBrand(brand);
        });
    // Server words the kit and cross-promotion log are masked with every key these settings hold.
    Shared::SharedUtils::SetReplyMask(&MaskSecrets);
}

} // namespace Tamberworks::Relay
