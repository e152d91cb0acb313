#include "ads/AdsTypes.h"

#include "ads/AdRelay.h"
#include "ads/RelaySettings.h"
#include "kit/PFKSettings.h"

#include "engine/core/TypeRegistry.h"

ENGINE_DEFINE_TYPE(Tamberworks::Relay::AdRelay)

namespace Tamberworks::Relay {

void RegisterAdsTypes() {
    engine::RegisterType<AdRelay>();
    // The kit copies the project identity into the mediation settings too, but
    // knows nothing of them: this subsystem hands it the way in.
    Playframe::PFKSettings::SetIdentityForwarder(
        [](Shared::Platforms platform, bool logs, Shared::Brands brand) {
            RelaySettings::SetPlatform(platform);
            RelaySettings::SetLogs(logs);
            RelaySettings::SetBrand(brand);
        });
}

} // namespace Tamberworks::Relay
