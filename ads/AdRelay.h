#pragma once
// The mediation wrapper: one persistent object per process that owns the
// connection to the ad network (world.GetServices().Ads()), keeps the minimum
// interval between interstitials, starts the privacy-consent flow, fetches
// the mediation keys from the project server, starts analytics and
// cross-promotion (TamberAds) on its own object, and forwards analytics events. Scenes
// never talk to the network: the ads gate (AdsManager) goes through here.
//
// Start-up: Initialize() -> consent (Relay_PrivacyConsent) -> StartMediation()
// -> FetchMediationData() -> InitializeMediation() -> StartAnalytics() and
// StartCrosspromo(). Analytics starts there, once consent is settled and the
// analytics keys have arrived, so no event leaves the device before the
// player has answered (or was not asked).
//
// Secrets: the app key and the signature never reach a log line; replies
// logged on refusal go through MaskSecrets first.

#include "crosspromo/TamberAds.h"
#include "kit/PersistentService.h"
#include "kit/SharedTypes.h"

#include "engine/core/Event.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <string>

namespace engine {
class AdNetwork;
}

namespace Tamberworks::Relay {

class Relay_GameAnalytics;
class Relay_PrivacyConsent;

class AdRelay : public Playframe::PersistentService<AdRelay> {
public:
    static constexpr const char* TypeName = "AdRelay";

    static inline engine::Event<> OnMediationInitialized;
    static inline engine::Event<> OnBannerAdLoaded;
    static inline engine::Event<> OnRewardedVideoCompleted;

    bool IsInitialized = false;
    bool ConsentGiven = false;

    static void Methods(engine::MethodTable& m);

    // Start-up and state.
    void Initialize();
    void StartMediation();
    engine::Routine FetchMediationData();
    void InitializeMediation();
    void SetGDPRConsent();
    void ResetAdTimer();
    static bool CanShowAd();
    bool IsCrossPromoInitialized() const;
    void ShowConsentDialogue();
    void HideConsentDialogue();
    void StartAnalytics();

    // Network ads.
    void RequestBanner();
    bool IsBannerAvailable();
    void ShowBanner();
    void HideBanner();
    void RequestInterstitial();
    bool IsInterstitialAvailable();
    bool ShowInterstitial();
    bool IsRewardedVideoAvailable();
    void ShowRewardedVideo();

    // Cross-promotion forwards to the manager; before cross-promotion has
    // started each does nothing and the ones with an answer answer false.
    void ShowCrosspromoIcon();
    void HideCrosspromoIcon();
    void ShowCrosspromoBanner();
    void HideCrosspromoBanner();
    bool ShowCrosspromoInterstitial();
    bool ShowCrosspromoInterstitialVideo();
    void ShowCrosspromoVideo();
    void ShowCrosspromoVideoWithPosition(float PosX, float PosY);
    void HideCrosspromoVideo();
    bool ShowCrosspromoNativeAd();
    bool ShowCrosspromoNativeAdWithPosition(float PosX, float PosY);
    bool ShowCrosspromoNativeVideoAd();
    // The manager has no positioned native video: a ready native video shows
    // the still native ad at the position.
    bool ShowCrosspromoNativeVideoAdWithPosition(float PosX, float PosY);
    void HideCrosspromoNativeAd();
    void HideCrosspromoNativeVideoAd();
    void DestroyCrossPromo(Shared::AdTypes adtype);

    // Analytics forwards: dropped while analytics has not started.
    void SceneLoadEvent(const std::string& LevelName);
    void SceneLoadEvent(const std::string& LevelName, int LevelIndex);
    void LevelStartEvent(int LevelIndex);
    void LevelWinEvent(int LevelIndex);
    void LevelFailedEvent(int LevelIndex);
    void CrossPromoAdDisplayed(Shared::AdTypes adType, const std::string& ApplicationName);
    void CrossPromoAdClicked(Shared::AdTypes adType, const std::string& ApplicationName);

    // The network's events.
    void BannerAdLoadedEvent();
    void BannerAdLoadFailedEvent(std::string error);
    void InterstitialAdReadyEvent();
    void InterstitialAdClosedEvent();
    void RewardedVideoAvailabilityChangedEvent(bool available);
    void RewardedVideoAdRewardedEvent();

    void OnAppSuspend(bool paused) override;
    // Routines end with a deactivated object: a fetch cut short is no longer on its way.
    void OnDeactivated() override { fetching_ = false; }

    // State for tests and diagnostics (never the key itself).
    bool BannerLoaded() const { return isBannerLoaded; }
    bool InterstitialLoaded() const { return isInterstitialLoaded; }
    bool LastRewardedAvailability() const { return isRewardedVideoAvailable; }
    float AdTimer() const { return adTimer; }
    bool HasMediationKey() const { return !MED_KEY.empty(); }
    bool IsFetchingMediationData() const { return fetching_; }
    bool CrossPromoStarted() const { return crossPromoStarted_; }
    Relay_PrivacyConsent* Privacy() const { return _Privacy.Get(); }
    Relay_GameAnalytics* Analytics() const { return _GameAnalytics.Get(); }

    // The cross-promotion manager on this object, once cross-promotion started.
    engine::Ref<TamberAds::TamberAds> _TamberAds;

protected:
    void OnServiceCreate() override;

private:
    engine::AdNetwork& Network();
    // What the manager reads of this wrapper: the type switches, the interval, the reports.
    TamberAds::CrossPromoHost CrossPromoHost();
    TamberAds::TamberAds* CrossPromo() const { return _TamberAds.Get(); }
    void SetMediationKey();
    void LoadConsentView();
    void StartCrosspromo();
    void StartIntervalWait();
    engine::Routine IntervalWait(float seconds, uint64_t generation);
    bool CanShowCrosspromoInterstitial();
    void HoldIntervalForHouseInterstitial();

    bool isBannerLoaded = false;
    bool isInterstitialLoaded = false;
    bool isRewardedVideoAvailable = false;
    std::string MED_KEY;
    float adTimer = 0.0f;
    bool canShowAd = false;
    engine::Ref<Relay_PrivacyConsent> _Privacy;
    engine::Ref<Relay_GameAnalytics> _GameAnalytics;

    uint64_t intervalGeneration_ = 0; // only the latest wait may end the interval
    bool fetching_ = false;
    bool crossPromoStarted_ = false;
};

} // namespace Tamberworks::Relay
