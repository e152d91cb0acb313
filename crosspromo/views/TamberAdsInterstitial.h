#pragma once
// The still interstitial: the promoted game's still image over the screen,
// its icon, name, promo text and rating. The close button is shown from the
// start but usable only after a countdown of 5 seconds of real time (the game
// may be paused under it), its fill growing by a fifth each second. Closing
// restarts the wrapper's interstitial interval and removes the view.

#include "crosspromo/AdViewContracts.h"
#include "crosspromo/CrossPromoRecords.h"

#include "engine/core/Behaviour.h"

#include <string>

namespace Tamberworks::TamberAds {

class TamberAdsInterstitial : public engine::Behaviour, public InterstitialAdContract {
public:
    static constexpr const char* TypeName = "TamberAdsInterstitial";
    static constexpr int CloseDelaySeconds = 5;

    TamberAdData Components;
    float Timer = 0.0f;
    std::string appURL;
    std::string appName;
    engine::Ref<TamberAds> _tamberAds;
    bool adStarted = false;

    static void Methods(engine::MethodTable& m);
    template <class V> void Fields(V& v) { v("Components", Components); }

    void CreateAd(const std::string& name, const std::string& promo, const std::string& url,
                  TamberAds& tamberAds) override;
    void OpenURL();
    void CloseInterstitial();

private:
    engine::Routine StartTimer();
    void SetAppRating();
};

} // namespace Tamberworks::TamberAds
