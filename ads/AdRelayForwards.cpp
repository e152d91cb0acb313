// What the wrapper passes on: the cross-promotion interstitials' interval
// check, and the analytics events.

#include "ads/AdRelay.h"

#include "ads/Relay_GameAnalytics.h"
#include "kit/SharedUtils.h"

namespace Tamberworks::Relay {

bool AdRelay::CanShowCrosspromoInterstitial() {
    if (canShowAd) return true;
    Shared::SharedUtils::ShowMessage_Relay("Cannot show crosspromo interstitial before 30 seconds !");
    return false;
}

// Until the cross-promotion manager exists no house interstitial is ever
// ready, so past the interval check both answer false.
bool AdRelay::ShowCrosspromoInterstitial() {
    if (!CanShowCrosspromoInterstitial()) return false;
    return false;
}

bool AdRelay::ShowCrosspromoInterstitialVideo() {
    if (!CanShowCrosspromoInterstitial()) return false;
    return false;
}

void AdRelay::SceneLoadEvent(const std::string& LevelName) {
    if (Relay_GameAnalytics* analytics = _GameAnalytics.Get()) analytics->SceneLoadEvent(LevelName);
}

void AdRelay::SceneLoadEvent(const std::string& LevelName, int LevelIndex) {
    if (Relay_GameAnalytics* analytics = _GameAnalytics.Get())
        analytics->SceneLoadEvent(LevelName, LevelIndex);
}

void AdRelay::LevelStartEvent(int LevelIndex) {
    if (Relay_GameAnalytics* analytics = _GameAnalytics.Get())
        analytics->LevelStartEvent(std::to_string(LevelIndex));
}

void AdRelay::LevelWinEvent(int LevelIndex) {
    if (Relay_GameAnalytics* analytics = _GameAnalytics.Get())
        analytics->LevelWinEvent(std::to_string(LevelIndex));
}

void AdRelay::LevelFailedEvent(int LevelIndex) {
    if (Relay_GameAnalytics* analytics = _GameAnalytics.Get())
        analytics->LevelFailedEvent(std::to_string(LevelIndex));
}

void AdRelay::CrossPromoAdDisplayed(Shared::AdTypes adType, const std::string& ApplicationName) {
    if (Relay_GameAnalytics* analytics = _GameAnalytics.Get())
        analytics->CrossPromoAdDisplayed(adType, ApplicationName);
}

void AdRelay::CrossPromoAdClicked(Shared::AdTypes adType, const std::string& ApplicationName) {
    if (Relay_GameAnalytics* analytics = _GameAnalytics.Get())
        analytics->CrossPromoAdClicked(adType, ApplicationName);
}

} // namespace Tamberworks::Relay
