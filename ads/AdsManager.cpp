/*
 * Turns a scene's request for an ad into calls on the AdRelay instance, after checking the project
 * settings and the wrapper's state. ShowAds looks up the placement and sends it to a network
 * interstitial, a house ad or a mix of the two; house ads fall back to the network when none is
 * ready. The class holds no state of its own: the mix is counted in the save data, and the
 * interval between interstitials is kept by the wrapper. A request made before the wrapper is
 * initialised is dropped, not queued, though it does prompt the initialisation.
 */
#include "ads/AdsManager.h"

#include "ads/AdRelay.h"
#include "kit/PFKSettings.h"
#include "kit/PFK_SaveSystem.h"
#include "kit/SaveData.h"
#include "kit/SharedUtils.h"

namespace Tamberworks::Relay {
namespace {

using Playframe::PFKSettings;
using Shared::PlacementNames;
using Shared::SharedUtils;

// Callers use AdRelay::Instance() unchecked after this returns true. Existence is tested first, so
// a missing wrapper gives one warning and not two.
bool Guarded() {
    return AdsManager::IsRelayAvailable() && AdsManager::IsRelayInitialized();
}

} // namespace

bool AdsManager::IsRelayAvailable() {
    if (AdRelay::Instance()) return true;
    SharedUtils::ShowWarning_PFK("AdRelay Instance Not Available !");
    return false;
}

bool AdsManager::IsRelayInitialized() {
    AdRelay* relay = AdRelay::Instance();
    if (relay && relay->IsInitialized) return true;
    SharedUtils::ShowWarning_PFK("AdRelay Instance Not Initialized !");
    // Initialisation ends later, after consent and the key fetch, so this call still answers false
    // and the caller must ask again.
    if (relay) relay->Initialize();
    return false;
}

bool AdsManager::ShowAds(PlacementNames placementName) {
    auto placement = PFKSettings::GetPlacementByName(placementName);
    if (!placement) {
        SharedUtils::ShowWarning_PFK("Placement not defined for " + ToString(placementName) +
                                     " in PFKSettings !");
        return false;
    }
    if (!PFKSettings::IsAdvertisementsEnabled()) {
        SharedUtils::ShowWarning_PFK("Ads are turned off for this Project !");
        // Switched-off ads still answer true, because the result speaks of the placement being
        // defined.
        return true;
    }
    if (!placement->Use) {
        SharedUtils::ShowMessage_PFK("Ads are turned off for this Placement !");
        return true;
    }
    switch (placement->PlacementType) {
    case Shared::PlacementTypes::Network:
        ShowAdvertisement(placement->PlacementName);
        break;
    case Shared::PlacementTypes::CrossPromo:
        ShowHouseAdvertisement(placement->PlacementName);
        break;
    case Shared::PlacementTypes::Both:
        ShowHouseAdvertisementConditional(placement->PlacementName);
        break;
    }
    return true;
}

void AdsManager::ShowAdvertisement(PlacementNames placementName) {
    if (!Guarded()) return;
    SharedUtils::ShowMessage_PFK("Show Advertisement Called ----------> Placement Name : " +
                                 ToString(placementName));
    // The result is not used: if the interval is closed or nothing is loaded, the placement passes
    // without an ad.
    AdRelay::Instance()->ShowInterstitial();
}

void AdsManager::ShowHouseAdvertisement(PlacementNames placementName) {
    // With cross-promotion off nothing is shown, not even a network ad.
    // ShowHouseAdvertisementConditional tests the switch itself first, to go to the network in
    // that case.
    if (!PFKSettings::IsCrossPromoEnabled() || !Guarded()) return;
    AdRelay& relay = *AdRelay::Instance();
    if (relay.ShowCrosspromoInterstitialVideo()) {
        // The banner gives way to the full-screen house ad, and the wrapper at once loads a new
        // one that stays hidden until ShowBanner.
        HideBanner();
        SharedUtils::ShowMessage_PFK(
            "Show CrossPromo Interstitial Video Called ----------> Placement Name : " +
            ToString(placementName));
        return;
    }
    if (relay.ShowCrosspromoInterstitial()) {
        HideBanner();
        SharedUtils::ShowMessage_PFK("Show CrossPromo Interstitial Called ----------> Placement Name : " +
                                     ToString(placementName));
        return;
    }
    // Reached when neither house ad was ready or the interval is closed. In the second case the
    // wrapper refuses the network ad as well, since both use the same gate.
    ShowAdvertisement(placementName);
}

void AdsManager::ShowHouseAdvertisementConditional(PlacementNames placementName) {
    if (!PFKSettings::IsCrossPromoEnabled()) {
        ShowAdvertisement(placementName);
        return;
    }
    // The counter lives in the save data, so without a save there is nothing to alternate by and
    // no ad is shown.
    if (!Guarded() || !Playframe::SaveData::Instance) return;
    auto& save = *Playframe::SaveData::Instance;
    const int32_t counter = save.TamberAdsConditionalCounter;
    // House ads come at 0 and 5. From a new counter of 0 the calls run house, four network, house
    // at 5, network at 6.
    if (counter % 5 == 0) {
        ShowHouseAdvertisement(placementName);
    } else {
        ShowAdvertisement(placementName);
    }
    // After 6 the count returns to 1, not 0, so from then on one call in six is a house ad. It
    // advances whether or not an ad appeared.
    save.TamberAdsConditionalCounter = counter >= 6 ? 1 : counter + 1;
    Playframe::PFK_SaveSystem::SaveProgress();
}

void AdsManager::ShowBanner(PlacementNames placementName) {
    if (!Guarded()) return;
    SharedUtils::ShowMessage_PFK("Show Banner Called ----------> Placement Name : " +
                                 ToString(placementName));
    AdRelay::Instance()->ShowBanner();
}

void AdsManager::HideBanner() {
    if (!Guarded()) return;
    SharedUtils::ShowMessage_PFK("Hide Banner Called ---------->");
    AdRelay::Instance()->HideBanner();
}

void AdsManager::ShowCrosspromoNativeAd() {
    if (!PFKSettings::IsCrossPromoEnabled() || !IsRelayAvailable() || !IsRelayInitialized()) return;
    SharedUtils::ShowMessage_PFK("Show Crosspromo NativeAd Called ---------->");
    AdRelay* relay = AdRelay::Instance();
    // The still ad is tried just when no native video was ready, so one call does not show both.
    if (!relay->ShowCrosspromoNativeVideoAd()) relay->ShowCrosspromoNativeAd();
}

// The icon and video ads: the guards first, then the project's cross-promotion switch.
void AdsManager::ShowCrosspromoIcon() {
    if (!Guarded() || !PFKSettings::IsCrossPromoEnabled()) return;
    SharedUtils::ShowMessage_PFK("Show Crosspromo Icon Called ---------->");
    AdRelay::Instance()->ShowCrosspromoIcon();
}

void AdsManager::HideCrosspromoIcon() {
    if (!Guarded() || !PFKSettings::IsCrossPromoEnabled()) return;
    SharedUtils::ShowMessage_PFK("Hide Crosspromo Icon Called ---------->");
    AdRelay::Instance()->HideCrosspromoIcon();
}

void AdsManager::ShowCrosspromoVideo() {
    if (!Guarded() || !PFKSettings::IsCrossPromoEnabled()) return;
    SharedUtils::ShowMessage_PFK("Show Crosspromo Video Called ---------->");
    AdRelay::Instance()->ShowCrosspromoVideo();
}

void AdsManager::HideCrosspromoVideo() {
    if (!Guarded() || !PFKSettings::IsCrossPromoEnabled()) return;
    SharedUtils::ShowMessage_PFK("Hide Crosspromo Video Called ---------->");
    AdRelay::Instance()->HideCrosspromoVideo();
}

bool AdsManager::IsRewardVideoAvailable() {
    // Asks without Guarded, so a screen may poll this without filling the log with warnings or
    // starting the initialisation.
    AdRelay* relay = AdRelay::Instance();
    return relay && relay->IsRewardedVideoAvailable();
}

void AdsManager::ShowRewardedVideo() {
    if (!Guarded()) return;
    SharedUtils::ShowMessage_PFK("Rewarded Video Called ----------> Generic");
    AdRelay::Instance()->ShowRewardedVideo();
}

void AdsManager::SceneLoadEvent(std::string_view CurrentScene) {
    if (Guarded()) AdRelay::Instance()->SceneLoadEvent(std::string(CurrentScene));
}

void AdsManager::LevelStartEvent(int levelIndex) {
    if (Guarded()) AdRelay::Instance()->LevelStartEvent(levelIndex);
}

void AdsManager::LevelCompletedEvent(int levelIndex) {
    // A completed level is reported to analytics as a win.
    if (Guarded()) AdRelay::Instance()->LevelWinEvent(levelIndex);
}

void AdsManager::LevelFailedEvent(int levelIndex) {
    if (Guarded()) AdRelay::Instance()->LevelFailedEvent(levelIndex);
}

} // namespace Tamberworks::Relay
