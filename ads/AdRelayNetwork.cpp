// The wrapper over the ad network: its initialisation with the key and the
// consent, banners, interstitials, rewarded videos and the network's events.

#include "ads/AdRelay.h"

#include "ads/RelaySettings.h"
#include "kit/SharedUtils.h"

#include "engine/core/World.h"
#include "engine/services/EngineServices.h"

namespace Tamberworks::Relay {
namespace {

using Shared::SharedUtils;

// Translates the settings' banner size into the engine's own enum, so the settings need not depend
// on the ad network's types.
engine::AdBannerSize NetworkSize(BannerSizes size) {
    switch (size) {
    case BannerSizes::LARGE:
        return engine::AdBannerSize::Large;
    case BannerSizes::RECTANGLE:
        return engine::AdBannerSize::Rectangle;
    case BannerSizes::BANNER:
        return engine::AdBannerSize::Standard;
    case BannerSizes::SMART:
        return engine::AdBannerSize::Smart;
    }
    // Reached when the value matches none of the cases, as a number cast to the enum might; the
    // banner then falls back to the smart size.
    return engine::AdBannerSize::Smart;
}

} // namespace

void AdRelay::InitializeMediation() {
    // The key is chosen anew on each run, so a run after a fetch uses what the server sent.
    SetMediationKey();
    if (MED_KEY.empty()) {
        // Without a key the AdsManager guards stay shut, but analytics and cross-promotion are
        // still started below.
        IsInitialized = false;
        SharedUtils::ShowError_Relay("Mediation key is empty. Aborting initialization !");
    } else {
        IsInitialized = true;
        OnMediationInitialized.Raise();
        // Consent is read from the preferences at this point, so the answer must be stored before
        // mediation starts. It has to be in ConsentGiven before the next lines pass it on.
        SetGDPRConsent();
        engine::AdNetwork& network = Network();
        network.SetConsent(ConsentGiven);
        // This flag is the reverse of consent: a player who agreed gives "false", one who did not
        // gives "true". Consent and flags are set before Start, so the network has them when it
        // begins.
        network.SetFlag("do_not_sell", ConsentGiven ? "false" : "true");
        network.SetFlag("is_child_directed", "false");
        network.SetFlag("AdColony_COPPA", "false");
        network.SetFlag("AppLovin_AgeRestrictedUser", "false");
        if (RelaySettings::GetValidation()) network.CheckIntegration();
        network.Start(MED_KEY);
        // Unsubscribing first keeps one subscription each, however often this runs.
        network.BannerLoaded.Unsubscribe(this, &AdRelay::BannerAdLoadedEvent);
        network.BannerLoaded.Subscribe(this, &AdRelay::BannerAdLoadedEvent);
        network.BannerLoadFailed.Unsubscribe(this, &AdRelay::BannerAdLoadFailedEvent);
        network.BannerLoadFailed.Subscribe(this, &AdRelay::BannerAdLoadFailedEvent);
        network.InterstitialReady.Unsubscribe(this, &AdRelay::InterstitialAdReadyEvent);
        network.InterstitialReady.Subscribe(this, &AdRelay::InterstitialAdReadyEvent);
        network.InterstitialClosed.Unsubscribe(this, &AdRelay::InterstitialAdClosedEvent);
        network.InterstitialClosed.Subscribe(this, &AdRelay::InterstitialAdClosedEvent);
        network.RewardedVideoAvailabilityChanged.Unsubscribe(this,
                                                             &AdRelay::RewardedVideoAvailabilityChangedEvent);
        network.RewardedVideoAvailabilityChanged.Subscribe(this,
                                                           &AdRelay::RewardedVideoAvailabilityChangedEvent);
        network.RewardedVideoRewarded.Unsubscribe(this, &AdRelay::RewardedVideoAdRewardedEvent);
        network.RewardedVideoRewarded.Subscribe(this, &AdRelay::RewardedVideoAdRewardedEvent);
    }
    // Analytics comes before cross-promotion, so the manager's reports of shown and clicked ads
    // find a receiver. Both calls do nothing harmful on a repeat, as they check what the owner
    // already has.
    StartAnalytics();
    StartCrosspromo();
}

// ------------------------------------------------------------------ banner

void AdRelay::RequestBanner() {
    // Cleared before loading, so a ShowBanner during the load asks again and does not display a
    // banner that is not there yet.
    isBannerLoaded = false;
    SharedUtils::ShowMessage_Relay("Requesting Banner.");
    Network().LoadBanner(NetworkSize(RelaySettings::GetBannerSize()), RelaySettings::GetBannerPosition());
}

bool AdRelay::IsBannerAvailable() {
    if (isBannerLoaded) return true;
    RequestBanner();
    return false;
}

// With no banner loaded this just requests one. The load does not bring it on screen by itself, so
// the caller has to ask again, for instance on OnBannerAdLoaded.
void AdRelay::ShowBanner() {
    if (!isBannerLoaded) {
        RequestBanner();
        return;
    }
    SharedUtils::ShowMessage_Relay("Showing Banner.");
    Network().DisplayBanner();
}

void AdRelay::HideBanner() {
    SharedUtils::ShowMessage_Relay("Destroying Banner.");
    Network().DestroyBanner();
    // The destroyed banner cannot be shown again, so a new one is requested at once. It clears
    // isBannerLoaded and waits hidden, once loaded, for the next ShowBanner.
    RequestBanner();
}

// ------------------------------------------------------------ interstitial

void AdRelay::RequestInterstitial() {
    isInterstitialLoaded = false;
    SharedUtils::ShowMessage_Relay("Requesting Interstitial.");
    Network().LoadInterstitial();
}

bool AdRelay::IsInterstitialAvailable() {
    if (isInterstitialLoaded) return true;
    RequestInterstitial();
    return false;
}

bool AdRelay::ShowInterstitial() {
    // The interval is checked first, so a call that comes too early neither shows nor requests an
    // ad.
    if (!canShowAd) {
        SharedUtils::ShowMessage_Relay("Cannot show interstitial before 30 seconds !");
        return false;
    }
    if (!isInterstitialLoaded) {
        // The request serves a later call; this one answers false and shows nothing when the load
        // completes.
        RequestInterstitial();
        return false;
    }
    SharedUtils::ShowMessage_Relay("Showing Interstitial.");
    // A shown interstitial is used up: until the next one loads, a request
    // must not answer that one is on its way.
    isInterstitialLoaded = false;
    Network().ShowInterstitial();
    return true;
}

// ---------------------------------------------------------- rewarded video

bool AdRelay::IsRewardedVideoAvailable() {
    return Network().IsRewardedVideoAvailable();
}

void AdRelay::ShowRewardedVideo() {
    if (!Network().IsRewardedVideoAvailable()) return;
    SharedUtils::ShowMessage_Relay("Showing RewardedVideo.");
    Network().ShowRewardedVideo();
}

// ------------------------------------------------------------------ events

void AdRelay::BannerAdLoadedEvent() {
    SharedUtils::ShowMessage_Relay("Banner Loaded.");
    // Set before the event is raised, so a listener that calls ShowBanner displays the banner and
    // does not request another.
    isBannerLoaded = true;
    // A loaded banner stays out of sight until it is asked for.
    Network().HideBanner();
    OnBannerAdLoaded.Raise();
}

void AdRelay::BannerAdLoadFailedEvent(std::string error) {
    // isBannerLoaded stays false after a failure and no retry starts here; the next ShowBanner or
    // IsBannerAvailable requests again.
    SharedUtils::ShowMessage_Relay("Banner Failed to load: " + error);
}

void AdRelay::InterstitialAdReadyEvent() {
    SharedUtils::ShowMessage_Relay("Interstitial Loaded.");
    isInterstitialLoaded = true;
}

void AdRelay::InterstitialAdClosedEvent() {
    // The interval runs from the close, not from the show, and the next interstitial loads while
    // it runs.
    ResetAdTimer();
    RequestInterstitial();
}

void AdRelay::RewardedVideoAvailabilityChangedEvent(bool available) {
    // Kept for LastRewardedAvailability alone; IsRewardedVideoAvailable asks the network directly.
    isRewardedVideoAvailable = available;
    SharedUtils::ShowMessage_Relay("RewardedVideo Loaded.");
}

void AdRelay::RewardedVideoAdRewardedEvent() {
    SharedUtils::ShowMessage_Relay("RewardedVideo completed.");
    OnRewardedVideoCompleted.Raise();
}

} // namespace Tamberworks::Relay
