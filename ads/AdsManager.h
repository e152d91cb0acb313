#pragma once
// The one place scenes ask for advertising: per placement it reads the kit
// settings and drives the mediation wrapper (network interstitials, house
// ads, or an alternation of both by a counter in the save data), shows and
// hides the banner, plays rewarded videos and forwards scene and level events.
// Guarded operations do nothing while no wrapper exists or it is not
// initialised yet (asking it to initialise in the second case).

#include "kit/SharedTypes.h"

#include <string_view>

namespace Tamberworks::Relay {

class AdsManager {
public:
    static bool IsRelayAvailable();
    static bool IsRelayInitialized();

    // True when the placement is defined (not whether an ad was shown).
    static bool ShowAds(Shared::PlacementNames placementName);
    static void ShowAdvertisement(Shared::PlacementNames placementName);
    static void ShowHouseAdvertisement(Shared::PlacementNames placementName);
    static void ShowHouseAdvertisementConditional(Shared::PlacementNames placementName);

    static void ShowBanner(Shared::PlacementNames placementName);
    static void HideBanner();
    // The native cross-promotion ad: the video one when ready, else the still one.
    static void ShowCrosspromoNativeAd();
    // Leaves any native ad on screen (it goes with its scene).
    static void HideCrosspromoNativeAd() {}
    // The cross-promotion icon and video ads, shown and taken down through the wrapper.
    static void ShowCrosspromoIcon();
    static void HideCrosspromoIcon();
    static void ShowCrosspromoVideo();
    static void HideCrosspromoVideo();
    static bool IsRewardVideoAvailable();
    static void ShowRewardedVideo();

    static void SceneLoadEvent(std::string_view CurrentScene);
    static void LevelStartEvent(int levelIndex);
    static void LevelCompletedEvent(int levelIndex);
    static void LevelFailedEvent(int levelIndex);
};

} // namespace Tamberworks::Relay
