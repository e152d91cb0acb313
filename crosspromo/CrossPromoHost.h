#pragma once
// What the cross-promotion manager needs from the mediation wrapper that
// owns it, given as calls so this layer includes nothing of the wrapper: the
// per-type switches of the mediation settings, the shared interstitial
// interval, and the analytics reports. Unset calls read as "off": a manager
// no wrapper has set up shows nothing and reports nothing.

#include "kit/SharedTypes.h"

#include <functional>
#include <string>

namespace Tamberworks::TamberAds {

struct CrossPromoHost {
    std::function<bool(Shared::AdTypes)> IsTypeEnabled; // RelaySettings.EnableIconAd() and siblings
    std::function<bool()> CanShowInterstitial;          // the wrapper's interval has passed
    std::function<void()> RestartInterval;              // a house interstitial was closed
    std::function<void(Shared::AdTypes, const std::string&)> AdDisplayed;
    std::function<void(Shared::AdTypes, const std::string&)> AdClicked;
};

} // namespace Tamberworks::TamberAds
