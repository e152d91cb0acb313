#pragma once
// The banner ad: a strip with the promoted game's icon, name, promo text and
// rating. Its close (bound in the template) removes this view only: no
// interval restart, and the manager's banner texture stays.

#include "crosspromo/AdViewContracts.h"
#include "crosspromo/CrossPromoRecords.h"

#include "engine/assets/Texture.h"
#include "engine/core/Behaviour.h"

#include <memory>
#include <string>

namespace Tamberworks::TamberAds {

class TamberAdsBanner : public engine::Behaviour, public BannerAdContract {
public:
    static constexpr const char* TypeName = "TamberAdsBanner";

    TamberAdData Components;
    std::string appURL;
    std::string appName;

    static void Methods(engine::MethodTable& m);
    template <class V> void Fields(V& v) { v("Components", Components); }

    void CreateAd(std::shared_ptr<const engine::Texture> adIcon, const std::string& name,
                  const std::string& promo, const std::string& url);
    // As the manager builds it: the icon is its bannerIcon.
    void CreateAd(const std::string& name, const std::string& promo, const std::string& url) override;
    void OpenURL();
    void CloseInterstitial();

private:
    void SetAppRating();
};

} // namespace Tamberworks::TamberAds
