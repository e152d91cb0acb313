/*
 * Stateless helpers shared by the ad views. The reports and the interval restart look the manager
 * up in the world on every call, so no view has to hold a pointer that could outlive it. The store
 * link goes straight to the engine's link service, without the manager, and so opens even when no
 * manager exists.
 */
#include "crosspromo/views/private/ViewActions.h"

#include "crosspromo/TamberAds.h"
#include "crosspromo/TamberUtils.h"

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/services/EngineServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace Tamberworks::TamberAds {

void ReportDisplay(engine::World& world, Shared::AdTypes type, const std::string& appName) {
    if (TamberAds* manager = world.FindFirst<TamberAds>()) manager->ReportDisplayed(type, appName);
}

void ReportClick(engine::World& world, Shared::AdTypes type, const std::string& appName) {
    if (TamberAds* manager = world.FindFirst<TamberAds>()) manager->ReportClicked(type, appName);
}

void RestartInterstitialInterval(engine::World& world) {
    if (TamberAds* manager = world.FindFirst<TamberAds>()) manager->RestartInterstitialInterval();
}

void OpenStoreLink(engine::World& world, const std::string& appURL) {
    world.GetServices().Links().Open(appURL);
}

void SetTapHandler(engine::Button* button, std::function<void()> handler) {
    if (!button) return;
    // Clearing first matters because views are rebuilt: two builds would otherwise leave two
    // handlers, and one tap would run both.
    button->OnClick.RemoveAllListeners();
    button->OnClick.AddListener(std::move(handler));
}

void DrawAppRating(engine::World& world, engine::Image* starsFill, engine::TextLabel* starsValue) {
    // A missing element also skips its own call.
    if (starsFill) starsFill->SetFillAmount(TamberUtils::GetAppRatingFill(world.GetRandom()));
    if (starsValue) starsValue->Value = TamberUtils::GetAppRatingValue(world.GetRandom());
}

void ShowElement(engine::Component* element, bool shown) {
    if (element) engine::SetSwitchedOnIfPresent(&element->Owner(), shown);
}

} // namespace Tamberworks::TamberAds
