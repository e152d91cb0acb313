#pragma once
// The native ad: a card with the promoted game's still image, icon, name,
// promo text and rating, laid out by the template or placed at a screen point.
// It has no close of its own; the manager removes it.

#include "crosspromo/AdViewContracts.h"
#include "crosspromo/CrossPromoRecords.h"

#include "engine/core/Behaviour.h"
#include "engine/ui/UiRect.h"

#include <string>

namespace Tamberworks::TamberAds {

class TamberAdsNative : public engine::Behaviour, public NativeAdContract {
public:
    static constexpr const char* TypeName = "TamberAdsNative";

    TamberAdData Components;
    engine::Ref<engine::UiRect> NativeObject; // the card the template names, else the root's own rectangle
    engine::Ref<TamberAds> _tamberAds;
    std::string appURL;
    std::string appName;

    static void Methods(engine::MethodTable& m);
    template <class V> void Fields(V& v) {
        v("Components", Components);
        v("NativeObject", NativeObject);
    }

    void CreateAd(TamberAds& tamberAds, const std::string& name, const std::string& promo,
                  const std::string& url) override;
    // PosX, PosY: screen pixels from the lower-left corner, where the view's pivot goes.
    void CreateAdWithPosition(TamberAds& tamberAds, float PosX, float PosY, const std::string& name,
                              const std::string& promo, const std::string& url) override;
    void OpenURL();

private:
    // False when the screen has no room for the ad (nothing shown or counted).
    bool BuildAd(const std::string& name, const std::string& promo, const std::string& url);
    void SetAppRating();
};

} // namespace Tamberworks::TamberAds
