#pragma once
// The analytics service the game reports its progress and ad events to:
// progression events (a level or scene started, completed, failed, under one
// or more names) and ad events (an ad shown or clicked, of a type, from a
// named ad source, at a placement). It must be started before it takes
// events; events that come earlier are dropped with a warning.
//
// Its per-platform game and secret keys are secrets: held in memory, never
// logged or written with the events.

#include "engine/assets/EnumNames.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class ProgressionStatus { Start, Complete, Fail };
enum class AdAction { Show, Clicked };
enum class AnalyticsAdType { Banner, Interstitial, OfferWall, Video };

struct AnalyticsKeys {
    std::string GameKey;
    std::string SecretKey;
};

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    // The keys of one platform entry (the service keeps a list of them).
    virtual void SetPlatformKeys(size_t entry, AnalyticsKeys keys) = 0;
    virtual void Start() = 0;
    virtual bool IsStarted() const = 0;

    virtual void Progression(ProgressionStatus status, const std::vector<std::string>& names) = 0;
    virtual void AdEvent(AdAction action, AnalyticsAdType type, std::string_view adSource,
                         std::string_view placement) = 0;
};

} // namespace engine

ENGINE_ENUM_NAMES(engine::ProgressionStatus, ENGINE_ENUM_VALUE(Start), ENGINE_ENUM_VALUE(Complete),
                  ENGINE_ENUM_VALUE(Fail))
ENGINE_ENUM_NAMES(engine::AdAction, ENGINE_ENUM_VALUE(Show), ENGINE_ENUM_VALUE(Clicked))
ENGINE_ENUM_NAMES(engine::AnalyticsAdType, ENGINE_ENUM_VALUE(Banner), ENGINE_ENUM_VALUE(Interstitial),
                  ENGINE_ENUM_VALUE(OfferWall), ENGINE_ENUM_VALUE(Video))
