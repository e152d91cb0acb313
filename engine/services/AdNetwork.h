#pragma once
// The ad network the mediation wrapper drives: started with an app key after
// consent and metadata flags are handed over; banners loaded, displayed,
// hidden and destroyed; interstitials loaded and shown; rewarded videos
// offered and shown; told when the application is paused. What it reports
// comes back as events, raised on the engine's thread during the frame
// (the network is a frame system so an implementation can deliver its
// callbacks there).
//
// The app key is a secret: an implementation keeps it in memory and never
// writes it to a log line or a file.

#include "engine/assets/EnumNames.h"
#include "engine/core/Event.h"
#include "engine/core/FrameSystem.h"

#include <string>
#include <string_view>

namespace engine {

enum class AdBannerSize { Large, Rectangle, Standard, Smart };

// Where a banner sits; the numbers are the ones settings carry.
inline constexpr int AdBannerTop = 1;
inline constexpr int AdBannerBottom = 2;

class AdNetwork : public FrameSystem {
public:
    ~AdNetwork() override = default;

    virtual void Start(std::string_view appKey) = 0;
    // Personalised ads allowed or not; handed over before Start.
    virtual void SetConsent(bool given) = 0;
    virtual void SetFlag(std::string_view name, std::string_view value) = 0;
    // Asks the network to check its own set-up and report what it finds in the log.
    virtual void CheckIntegration() = 0;

    // A banner of this size at this place (AdBannerTop or AdBannerBottom;
    // anything else is the bottom). It is visible once loaded.
    virtual void LoadBanner(AdBannerSize size, int position) = 0;
    virtual void DisplayBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void DestroyBanner() = 0;

    virtual void LoadInterstitial() = 0;
    virtual void ShowInterstitial() = 0;

    // Rewarded videos load by themselves once the network has started.
    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual void ShowRewardedVideo() = 0;

    virtual void SetApplicationPaused(bool paused) = 0;

    Event<> BannerLoaded;
    Event<std::string> BannerLoadFailed; // why, in the network's words
    Event<> InterstitialReady;
    Event<> InterstitialClosed;
    Event<bool> RewardedVideoAvailabilityChanged;
    Event<> RewardedVideoRewarded;
    Event<> RewardedVideoClosed;
};

} // namespace engine

ENGINE_ENUM_NAMES(engine::AdBannerSize, ENGINE_ENUM_VALUE(Large), ENGINE_ENUM_VALUE(Rectangle),
                  ENGINE_ENUM_VALUE(Standard), ENGINE_ENUM_VALUE(Smart))
