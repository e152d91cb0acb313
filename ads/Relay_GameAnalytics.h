#pragma once
// Turns the game's progress (scene loads, level start, win and failure) and
// the cross-promotion ads' impressions and clicks into events of the
// analytics service (world.GetServices().Analytics()). Added to the mediation
// wrapper's object by StartAnalytics(); before that the wrapper drops every
// event. Every operation may be overridden.

#include "kit/SharedTypes.h"

#include "engine/core/Behaviour.h"
#include "engine/services/AnalyticsService.h"

#include <optional>
#include <string>

namespace Tamberworks::Relay {

// The analytics ad type of a cross-promotion ad type; none for a rewarded ad,
// which is only logged.
std::optional<engine::AnalyticsAdType> AnalyticsAdTypeOf(Shared::AdTypes adType);

class Relay_GameAnalytics : public engine::Behaviour {
public:
    static constexpr const char* TypeName = "Relay_GameAnalytics";

    virtual void InitializeAnalytics();
    virtual void SceneLoadEvent(const std::string& LevelName);
    virtual void SceneLoadEvent(const std::string& LevelName, int LevelIndex);
    virtual void LevelFailedEvent(const std::string& LevelIndex);
    virtual void LevelStartEvent(const std::string& LevelIndex);
    virtual void LevelWinEvent(const std::string& LevelIndex);
    virtual void CrossPromoAdDisplayed(Shared::AdTypes adType, const std::string& ApplicationName);
    virtual void CrossPromoAdClicked(Shared::AdTypes adType, const std::string& ApplicationName);

private:
    void CrossPromoAdEvent(engine::AdAction action, Shared::AdTypes adType,
                           const std::string& ApplicationName, const char* verb);
    engine::AnalyticsService& Service();
};

} // namespace Tamberworks::Relay
