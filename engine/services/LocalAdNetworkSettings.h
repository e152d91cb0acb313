#pragma once
// How the local ad network behaves: how long a load takes, how often it fills,
// what a failed load says, the order of a rewarded video's reward and close
// events, events it never sends, a faulty double reward, the video's length.
// A plain record (read from JSON over the defaults, like every record), and
// named presets a QA run picks on the command line (--ad-network no-fill).

#include "engine/assets/EnumNames.h"
#include "engine/base/Status.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class RewardOrder { RewardBeforeClose, CloseBeforeReward };

// The events the network can be told never to send.
enum class AdEventKind {
    BannerLoaded,
    BannerLoadFailed,
    InterstitialReady,
    InterstitialClosed,
    RewardedVideoAvailabilityChanged,
    RewardedVideoRewarded,
    RewardedVideoClosed,
};

struct LocalAdNetworkSettings {
    float LoadDelay = 1.0f;   // real seconds from a load request to its answer
    float FillRate = 1.0f;    // the chance a load fills, 0 to 1
    float RetryDelay = 10.0f; // real seconds before a rewarded video that did not fill is asked for again
    std::string NoFillText = "No fill";
    RewardOrder Order = RewardOrder::RewardBeforeClose;
    std::vector<AdEventKind> MissingEvents;
    bool DoubleReward = false; // a watched video reports its reward twice (a faulty network)
    float VideoSeconds = 5.0f; // how long a rewarded video plays before its reward is earned
    uint32_t Seed = 1;         // of the fill draws, so a run is the same every time

    template <class V> void Fields(V& v) {
        v("LoadDelay", LoadDelay);
        v("FillRate", FillRate);
        v("RetryDelay", RetryDelay);
        v("NoFillText", NoFillText);
        v("Order", Order);
        v("MissingEvents", MissingEvents);
        v("DoubleReward", DoubleReward);
        v("VideoSeconds", VideoSeconds);
        v("Seed", Seed);
    }

    bool Sends(AdEventKind kind) const;
    // What makes these settings unusable (a negative delay, a fill rate outside
    // 0..1), for the person who wrote them; nothing when they are fine.
    std::optional<std::string> Problem() const;
};

// The named presets, for the command line.
std::optional<LocalAdNetworkSettings> LocalAdNetworkPreset(std::string_view name);
std::vector<std::string_view> LocalAdNetworkPresetNames();

// A settings record from JSON text over the defaults, or why it is not a
// record or its values are unusable.
Result<LocalAdNetworkSettings> ReadLocalAdNetworkSettings(std::string_view text);

} // namespace engine

ENGINE_ENUM_NAMES(engine::RewardOrder, ENGINE_ENUM_VALUE(RewardBeforeClose),
                  ENGINE_ENUM_VALUE(CloseBeforeReward))
ENGINE_ENUM_NAMES(engine::AdEventKind, ENGINE_ENUM_VALUE(BannerLoaded), ENGINE_ENUM_VALUE(BannerLoadFailed),
                  ENGINE_ENUM_VALUE(InterstitialReady), ENGINE_ENUM_VALUE(InterstitialClosed),
                  ENGINE_ENUM_VALUE(RewardedVideoAvailabilityChanged),
                  ENGINE_ENUM_VALUE(RewardedVideoRewarded), ENGINE_ENUM_VALUE(RewardedVideoClosed))
