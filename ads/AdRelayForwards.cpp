// What the wrapper passes on: the cross-promotion forwards (with the shared
// interval for the two house interstitials), and the analytics events.

#include "ads/AdRelay.h"

#include "ads/RelaySettings.h"
#include "ads/Relay_GameAnalytics.h"
#include "kit/SharedUtils.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

namespace Tamberworks::Relay {

using Shared::AdTypes;

// Builds the callbacks through which the manager reaches the settings, the interval and analytics
// without knowing this class. StartCrosspromo hands the result over before it initialises the
// manager.
TamberAds::CrossPromoHost AdRelay::CrossPromoHost() {
    TamberAds::CrossPromoHost host;
    // The settings are read at each question and not copied into the host, so a switch that
    // changes later is seen the next time the manager asks. An ad type without a case here counts
    // as off.
    host.IsTypeEnabled = [](AdTypes type) {
        switch (type) {
        case AdTypes::ICON:
            return RelaySettings::EnableIconAd();
        case AdTypes::BANNER:
            return RelaySettings::EnableBannerAd();
        case AdTypes::INTERSTITIAL:
            return RelaySettings::EnableInterstitialAd();
        case AdTypes::INTERSTITIALVIDEO:
            return RelaySettings::EnableIntersitialVideoAd();
        case AdTypes::VIDEO:
            return RelaySettings::EnableVideoAd();
        case AdTypes::NATIVE:
            return RelaySettings::EnableNativeAd();
        case AdTypes::NATIVEVIDEO:
            return RelaySettings::EnableNativeVideoAd();
        default:
            return false;
        }
    };
    host.CanShowInterstitial = [] { return AdRelay::CanShowAd(); };
    // The manager lives on this object, so the wrapper outlives every call.
    host.RestartInterval = [this] { ResetAdTimer(); };
    // Both reports pass through this wrapper's analytics forwards, so they are dropped while
    // _GameAnalytics is empty.
    host.AdDisplayed = [this](AdTypes type, const std::string& name) { CrossPromoAdDisplayed(type, name); };
    host.AdClicked = [this](AdTypes type, const std::string& name) { CrossPromoAdClicked(type, name); };
    return host;
}

// House and network interstitials share the one canShowAd gate, so showing either kind holds back
// the other.
bool AdRelay::CanShowCrosspromoInterstitial() {
    if (canShowAd) return true;
    Shared::SharedUtils::ShowMessage_Relay("Cannot show crosspromo interstitial before 30 seconds !");
    return false;
}

void AdRelay::ShowCrosspromoIcon() {
    if (auto* manager = CrossPromo()) manager->ShowIconAd();
}

void AdRelay::HideCrosspromoIcon() {
    // The Hide methods for cross-promotion have no path of their own: they go through
    // DestroyCrossPromo with their ad type, so a change there touches them all.
    DestroyCrossPromo(AdTypes::ICON);
}

void AdRelay::ShowCrosspromoBanner() {
    if (auto* manager = CrossPromo()) manager->ShowBannerAd();
}

void AdRelay::HideCrosspromoBanner() {
    DestroyCrossPromo(AdTypes::BANNER);
}

// True tells AdsManager that a house ad was ready and the request is dealt with, so it looks no
// further. False, for a closed interval, no manager or no ready ad, lets it try the next kind.
bool AdRelay::ShowCrosspromoInterstitial() {
    if (!CanShowCrosspromoInterstitial()) return false;
    auto* manager = CrossPromo();
    if (!manager || !manager->isInterstitialAdReady) return false;
    // The interval restarts just when the manager reports a show; a ready ad that was not shown
    // leaves the gate open.
    if (manager->ShowInterstitialAd()) HoldIntervalForHouseInterstitial();
    return true;
}

bool AdRelay::ShowCrosspromoInterstitialVideo() {
    if (!CanShowCrosspromoInterstitial()) return false;
    auto* manager = CrossPromo();
    if (!manager || !manager->isInterstitialVideoAdReady) return false;
    if (manager->ShowInterstitialVideoAd()) HoldIntervalForHouseInterstitial();
    return true;
}

// A house interstitial on screen is not yet closed, so the interval would
// still let a second one (or a network one) come over it, as a placement
// asked twice in a row would do. The interval starts at the show, and again
// at the close; it is never left closed, should the view go with its scene.
void AdRelay::HoldIntervalForHouseInterstitial() {
    // With a 30 s interval and a show at 0, the gate would open at 30. If the close at 12 calls
    // ResetAdTimer, the wait from the show becomes stale and the gate opens at 42 instead.
    canShowAd = false;
    if (!RelaySettings::IsAdTimerEnabled()) {
        // With the timer switched off no wait will come to reopen the gate, so it has to be opened
        // here.
        canShowAd = true;
        return;
    }
    engine::Log::Info(
        fmt::format("AdRelay: no interstitial for {} s: a house interstitial is on screen", adTimer));
    // This takes a new generation number, so a wait that was still running cannot open the gate
    // while the house ad is up.
    StartIntervalWait();
}

void AdRelay::ShowCrosspromoVideo() {
    if (auto* manager = CrossPromo()) manager->ShowVideoAd();
}

void AdRelay::ShowCrosspromoVideoWithPosition(float PosX, float PosY) {
    if (auto* manager = CrossPromo()) manager->ShowVideoWithPosition(PosX, PosY);
}

void AdRelay::HideCrosspromoVideo() {
    DestroyCrossPromo(AdTypes::VIDEO);
}

// Native ads stand outside the interstitial interval: they neither ask canShowAd nor restart the
// wait. The answer says whether one was ready, which AdsManager uses to choose between the video
// and the still ad.
bool AdRelay::ShowCrosspromoNativeAd() {
    auto* manager = CrossPromo();
    if (!manager || !manager->isNativeAdReady) return false;
    manager->ShowNativeAd();
    return true;
}

bool AdRelay::ShowCrosspromoNativeAdWithPosition(float PosX, float PosY) {
    auto* manager = CrossPromo();
    if (!manager || !manager->isNativeAdReady) return false;
    manager->ShowNativeAdWithPosition(PosX, PosY);
    return true;
}

bool AdRelay::ShowCrosspromoNativeVideoAd() {
    auto* manager = CrossPromo();
    if (!manager || !manager->isNativeVideoAdReady) return false;
    manager->ShowNativeVideoAd();
    return true;
}

bool AdRelay::ShowCrosspromoNativeVideoAdWithPosition(float PosX, float PosY) {
    auto* manager = CrossPromo();
    if (!manager || !manager->isNativeVideoAdReady) return false;
    manager->ShowNativeAdWithPosition(PosX, PosY);
    return true;
}

void AdRelay::HideCrosspromoNativeAd() {
    DestroyCrossPromo(AdTypes::NATIVE);
}

void AdRelay::HideCrosspromoNativeVideoAd() {
    DestroyCrossPromo(AdTypes::NATIVEVIDEO);
}

void AdRelay::DestroyCrossPromo(AdTypes adtype) {
    // Before StartCrosspromo has run the reference is empty, so hiding or destroying an ad at that
    // time has no effect.
    if (auto* manager = CrossPromo()) manager->DestroyAd(adtype);
}

void AdRelay::SceneLoadEvent(const std::string& LevelName) {
    if (Relay_GameAnalytics* analytics = _GameAnalytics.Get()) analytics->SceneLoadEvent(LevelName);
}

void AdRelay::SceneLoadEvent(const std::string& LevelName, int LevelIndex) {
    if (Relay_GameAnalytics* analytics = _GameAnalytics.Get())
        analytics->SceneLoadEvent(LevelName, LevelIndex);
}

void AdRelay::LevelStartEvent(int LevelIndex) {
    // Analytics takes the level as text, so level 7 is passed on as "7". The win and fail events
    // do the same.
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

// Reached from the host's AdDisplayed callback, so the manager's reports and the level events
// share one route into analytics.
void AdRelay::CrossPromoAdDisplayed(Shared::AdTypes adType, const std::string& ApplicationName) {
    if (Relay_GameAnalytics* analytics = _GameAnalytics.Get())
        analytics->CrossPromoAdDisplayed(adType, ApplicationName);
}

void AdRelay::CrossPromoAdClicked(Shared::AdTypes adType, const std::string& ApplicationName) {
    if (Relay_GameAnalytics* analytics = _GameAnalytics.Get())
        analytics->CrossPromoAdClicked(adType, ApplicationName);
}

} // namespace Tamberworks::Relay
