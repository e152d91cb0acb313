/*
 * Forwards scene, level and cross-promotion ad events to the engine's analytics service and writes
 * a matching relay message for each. The scene and level methods send a progression event whose
 * status is Start, Fail or Complete and whose parts are the values passed in. The two public ad
 * methods differ only in the action and verb they hand to CrossPromoAdEvent, which does the work
 * for both. No state is kept here: the service is fetched from the world on every call, and only
 * InitializeAnalytics starts it.
 */
#include "ads/Relay_GameAnalytics.h"

#include "kit/SharedUtils.h"

#include "engine/core/World.h"
#include "engine/services/EngineServices.h"

#include <algorithm>
#include <cctype>

namespace Tamberworks::Relay {
namespace {

using engine::ProgressionStatus;
using Shared::AdTypes;
using Shared::SharedUtils;

} // namespace

// Several ad types share one analytics type: ICON and BANNER both become Banner, and the two
// native types become OfferWall. An empty result makes CrossPromoAdEvent skip the analytics event.
std::optional<engine::AnalyticsAdType> AnalyticsAdTypeOf(AdTypes adType) {
    switch (adType) {
    case AdTypes::ICON:
    case AdTypes::BANNER:
        return engine::AnalyticsAdType::Banner;
    case AdTypes::INTERSTITIAL:
    case AdTypes::INTERSTITIALVIDEO:
        return engine::AnalyticsAdType::Interstitial;
    case AdTypes::NATIVE:
    case AdTypes::NATIVEVIDEO:
        return engine::AnalyticsAdType::OfferWall;
    case AdTypes::VIDEO:
        return engine::AnalyticsAdType::Video;
    case AdTypes::REWARDED:
        return std::nullopt;
    }
    // Reached only by a value outside the listed enumerators, which a cast can produce; without it
    // the function would end without returning a value.
    return std::nullopt;
}

engine::AnalyticsService& Relay_GameAnalytics::Service() {
    return GetWorld().GetServices().Analytics();
}

void Relay_GameAnalytics::InitializeAnalytics() {
    SharedUtils::ShowMessage_Relay("Setting up GameAnalytics !");
    Service().Start();
}

void Relay_GameAnalytics::SceneLoadEvent(const std::string& LevelName) {
    Service().Progression(ProgressionStatus::Start, {LevelName});
    SharedUtils::ShowMessage_Relay("GameAnalytics: Scene Started -> Scene Name : " + LevelName);
}

void Relay_GameAnalytics::SceneLoadEvent(const std::string& LevelName, int LevelIndex) {
    // The index travels as a second part, so ("Forest", 3) sends {"Forest", "3"}, while the other
    // overload sends the name alone.
    Service().Progression(ProgressionStatus::Start, {LevelName, std::to_string(LevelIndex)});
    SharedUtils::ShowMessage_Relay("GameAnalytics: Scene Started -> Scene Name : " + LevelName +
                                   " | Level : " + std::to_string(LevelIndex));
}

void Relay_GameAnalytics::LevelFailedEvent(const std::string& LevelIndex) {
    Service().Progression(ProgressionStatus::Fail, {LevelIndex});
    SharedUtils::ShowMessage_Relay("GameAnalytics: Level Fail -> Level : " + LevelIndex);
}

void Relay_GameAnalytics::LevelStartEvent(const std::string& LevelIndex) {
    Service().Progression(ProgressionStatus::Start, {LevelIndex});
    SharedUtils::ShowMessage_Relay("GameAnalytics: Level Start -> Level : " + LevelIndex);
}

void Relay_GameAnalytics::LevelWinEvent(const std::string& LevelIndex) {
    Service().Progression(ProgressionStatus::Complete, {LevelIndex});
    SharedUtils::ShowMessage_Relay("GameAnalytics: Level Win -> Level : " + LevelIndex);
}

void Relay_GameAnalytics::CrossPromoAdDisplayed(AdTypes adType, const std::string& ApplicationName) {
    CrossPromoAdEvent(engine::AdAction::Show, adType, ApplicationName, "Displayed");
}

void Relay_GameAnalytics::CrossPromoAdClicked(AdTypes adType, const std::string& ApplicationName) {
    CrossPromoAdEvent(engine::AdAction::Clicked, adType, ApplicationName, "Clicked");
}

void Relay_GameAnalytics::CrossPromoAdEvent(engine::AdAction action, AdTypes adType,
                                            const std::string& ApplicationName, const char* verb) {
    const std::string typeName = ToString(adType);
    std::string source = "tamberad" + typeName;
    // Only source is lowercased; typeName keeps its case for the message. The lambda takes
    // unsigned char because std::tolower is undefined for negative values other than EOF.
    std::transform(source.begin(), source.end(), source.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (auto type = AnalyticsAdTypeOf(adType)) Service().AdEvent(action, *type, source, ApplicationName);
    SharedUtils::ShowMessage_Relay("GameAnalytics: TamberAds [" + typeName + "] : " + verb +
                                   " -> Application Name : " + ApplicationName +
                                   " Platform: " + ToString(SharedUtils::Platform));
}

} // namespace Tamberworks::Relay
