#pragma once
// The ad network that runs on the machine itself: test ads that load after a
// delay and fill at a rate (its settings), shown as the engine's own UI over
// the game (the test ad overlay draws what this class says is on screen) and
// closed by the player's tap. Every call made to it is recorded, in order,
// for tests and scripted sessions to read; the app key is kept apart and
// never recorded or logged.
//
// Timing runs on the engine's real time (ads do not slow with the game's time
// scale); a rewarded video's countdown stands still while the application is
// paused. Load answers arrive in the frame's input phase, never inside the
// call that asked; closing an ad reports at once, in the order its settings
// give.

#include "engine/core/Random.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/LocalAdNetworkSettings.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class LocalAdNetwork final : public AdNetwork {
public:
    enum class FullScreen { None, Interstitial, RewardedVideo };

    // One full-screen ad as it was shown, for tests to check the pacing.
    struct ShownAd {
        FullScreen Kind = FullScreen::None;
        double ShownAt = 0.0;   // engine real time
        double ClosedAt = -1.0; // -1 while on screen
        int RewardsSent = 0;
    };

    explicit LocalAdNetwork(LocalAdNetworkSettings settings = {});

    // Takes effect for requests made from now on.
    void Configure(const LocalAdNetworkSettings& settings);
    const LocalAdNetworkSettings& Settings() const { return settings_; }

    const std::vector<std::string>& Calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }
    bool Started() const { return started_; }
    const std::string& AppKey() const { return appKey_; }
    std::optional<bool> Consent() const { return consent_; }
    // The value last set for a flag, or none.
    std::optional<std::string> Flag(std::string_view name) const;
    bool ApplicationPaused() const { return applicationPaused_; }

    // What the player sees.
    bool BannerShown() const { return bannerLoaded_ && bannerVisible_; }
    AdBannerSize BannerSize() const { return bannerSize_; }
    int BannerPosition() const { return bannerPosition_; }
    FullScreen OnScreen() const { return onScreen_; }
    // Seconds of the rewarded video still to play (0 once its reward is earned).
    double VideoSecondsLeft() const { return videoLeft_; }
    const std::vector<ShownAd>& History() const { return history_; }

    // The player taps the full-screen ad's close button. A rewarded video
    // closed before its end earns nothing. False when nothing is on screen.
    bool Close();

    // Moves loads and the video on to engine real time `now`.
    void Poll(double now);
    void OnInput(World& world) override;

    void Start(std::string_view appKey) override;
    void SetConsent(bool given) override;
    void SetFlag(std::string_view name, std::string_view value) override;
    void CheckIntegration() override;
    void LoadBanner(AdBannerSize size, int position) override;
    void DisplayBanner() override;
    void HideBanner() override;
    void DestroyBanner() override;
    void LoadInterstitial() override;
    void ShowInterstitial() override;
    bool IsRewardedVideoAvailable() const override { return started_ && rewardedLoaded_; }
    void ShowRewardedVideo() override;
    void SetApplicationPaused(bool paused) override;

private:
    enum class Kind { Banner, Interstitial, RewardedVideo };
    struct PendingLoad {
        Kind What;
        double Due;
    };

    void Record(std::string call);
    bool Refuse(std::string_view what, std::string_view why);
    void Schedule(Kind what, double delay);
    void Answer(Kind what);
    bool Fills();
    void Send(AdEventKind kind);
    void SendAvailability(bool available);

    LocalAdNetworkSettings settings_;
    Random random_;
    std::vector<std::string> calls_;
    std::string appKey_;
    bool started_ = false;
    std::optional<bool> consent_;
    std::vector<std::pair<std::string, std::string>> flags_;
    bool applicationPaused_ = false;
    double now_ = 0.0;

    std::vector<PendingLoad> pending_;
    bool bannerLoaded_ = false;
    bool bannerVisible_ = false;
    AdBannerSize bannerSize_ = AdBannerSize::Smart;
    int bannerPosition_ = AdBannerBottom;
    bool interstitialLoaded_ = false;
    bool rewardedLoaded_ = false;
    std::optional<bool> availabilitySent_;

    FullScreen onScreen_ = FullScreen::None;
    double videoLeft_ = 0.0;
    std::vector<ShownAd> history_;
};

} // namespace engine

ENGINE_ENUM_NAMES(engine::LocalAdNetwork::FullScreen, ENGINE_ENUM_VALUE(None),
                  ENGINE_ENUM_VALUE(Interstitial), ENGINE_ENUM_VALUE(RewardedVideo))
