#pragma once
// The mediation wrapper's persistent object: one per process, kept across
// scene loads, with the static rewarded-video notification scenes subscribe to.
//
// The ad network, consent and cross-promotion are not here yet. Until they
// are, this object answers as an uninitialised wrapper would and remembers
// what it was asked (Requests), and the network-facing state (IsInitialized,
// RewardedVideoReady) is plain data that the mediation work will drive.

#include "kit/PersistentService.h"

#include "engine/core/Event.h"

#include <string>
#include <vector>

namespace Tamberworks::Relay {

class AdRelay : public Playframe::PersistentService<AdRelay> {
public:
    static constexpr const char* TypeName = "AdRelay";

    // Fired when the network reports a watched rewarded video.
    static inline engine::Event<> OnRewardedVideoCompleted;

    bool IsInitialized = false;
    bool RewardedVideoReady = false;
    bool InitializationRequested = false;
    std::vector<std::string> Requests; // what the ads gate asked for, in order

    void Initialize() { InitializationRequested = true; }
    bool IsRewardedVideoAvailable() const { return IsInitialized && RewardedVideoReady; }
    bool ShowInterstitial() { return Record("ShowInterstitial"); }
    bool ShowCrosspromoInterstitialVideo() { return Record("ShowCrosspromoInterstitialVideo"); }
    bool ShowCrosspromoInterstitial() { return Record("ShowCrosspromoInterstitial"); }
    bool ShowCrosspromoNativeVideoAd() { return Record("ShowCrosspromoNativeVideoAd"); }
    bool ShowCrosspromoNativeAd() { return Record("ShowCrosspromoNativeAd"); }
    void ShowCrosspromoIcon() { Record("ShowCrosspromoIcon"); }
    void HideCrosspromoIcon() { Record("HideCrosspromoIcon"); }
    void ShowCrosspromoVideo() { Record("ShowCrosspromoVideo"); }
    void HideCrosspromoVideo() { Record("HideCrosspromoVideo"); }
    void ShowConsentDialogue() { Record("ShowConsentDialogue"); }
    void ShowBanner() { Record("ShowBanner"); }
    void HideBanner() { Record("HideBanner"); }
    void ShowRewardedVideo() { Record("ShowRewardedVideo"); }
    void SceneLoadEvent(const std::string& scene) { Record("SceneLoadEvent " + scene); }
    void LevelStartEvent(int level) { Record("LevelStartEvent " + std::to_string(level)); }
    void LevelWinEvent(int level) { Record("LevelWinEvent " + std::to_string(level)); }
    void LevelFailedEvent(int level) { Record("LevelFailedEvent " + std::to_string(level)); }

private:
    // Nothing is shown yet, so every show request answers false.
    bool Record(std::string request) {
        Requests.push_back(std::move(request));
        return false;
    }
};

} // namespace Tamberworks::Relay
