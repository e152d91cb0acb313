#pragma once
// The icon ad: the promoted game's icon, name and rating on a small tappable
// tile. The view stays on screen and rotates by itself: every build restarts
// a wait of IconTime seconds of game time (so it slows and stops with the time
// scale), after which it asks the manager for the next icon. A rotation that
// finds no icon ready leaves the current one, and the timer has ended.

#include "crosspromo/AdViewContracts.h"
#include "crosspromo/CrossPromoRecords.h"

#include "engine/core/Behaviour.h"

#include <string>

namespace Tamberworks::TamberAds {

class TamberAdsIcon : public engine::Behaviour, public IconAdContract {
public:
    static constexpr const char* TypeName = "TamberAdsIcon";

    IconData Components;
    std::string appURL;
    std::string appName;
    float IconTime = 12.0f;
    engine::Ref<TamberAds> _tamberAds;

    static void Methods(engine::MethodTable& m);
    template <class V> void Fields(V& v) {
        v("Components", Components);
        v("IconTime", IconTime);
    }

    void CreateAd(TamberAds& tamberAds, const std::string& name, const std::string& url) override;
    void OpenURL();

private:
    void SetAppRating();
    engine::Routine IconTimer();

    engine::RoutineHandle iconTimer_;
};

} // namespace Tamberworks::TamberAds
