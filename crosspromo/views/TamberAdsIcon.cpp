/*
 * Draws one promoted game on a tile and keeps the tile rotating together with the manager.
 * CreateAd starts IconTimer, the timer calls ShowIconAd, and a build that follows from that call
 * starts the next wait. The view itself holds no list of games.
 */
#include "crosspromo/views/TamberAdsIcon.h"

#include "crosspromo/TamberAds.h"
#include "crosspromo/views/private/ViewActions.h"
#include "crosspromo/views/private/ViewPlacement.h"

#include "engine/core/MethodTable.h"

namespace Tamberworks::TamberAds {

using Shared::AdTypes;

void TamberAdsIcon::Methods(engine::MethodTable& m) {
    m.Add("OpenURL", &TamberAdsIcon::OpenURL);
}

void TamberAdsIcon::CreateAd(TamberAds& tamberAds, const std::string& name, const std::string& url) {
    _tamberAds = &tamberAds;
    appURL = url;
    appName = name;
    // Stopped before the slot check, so an earlier wait does not go on behind a build that found
    // no room.
    StopRoutine(iconTimer_);
    // No room on this screen in this shape: nothing shown, nothing counted.
    if (!TakeSlot(Owner(), "IconAdSlot", "icon")) return;
    if (engine::TextureImage* icon = Components.Icon.Get()) icon->Texture = tamberAds.icon;
    if (engine::TextLabel* label = Components.Name.Get()) label->Value = appName;
    SetAppRating();
    SetTapHandler(Components.DownloadBtn.Get(), [this] { OpenURL(); });
    ReportDisplay(GetWorld(), AdTypes::ICON, appName);

    iconTimer_ = StartRoutine(IconTimer());
}

void TamberAdsIcon::OpenURL() {
    OpenStoreLink(GetWorld(), appURL);
    ReportClick(GetWorld(), AdTypes::ICON, appName);
}

void TamberAdsIcon::SetAppRating() {
    DrawAppRating(GetWorld(), Components.RateStarsFill.Get(), Components.RateStarsValue.Get());
}

engine::Routine TamberAdsIcon::IconTimer() {
    // With the default of 12, a tile built at game second 30 asks for its successor at 42.
    co_await engine::WaitGameSeconds{IconTime};
    // The next build (inside ShowIconAd) starts the next wait.
    if (TamberAds* manager = _tamberAds.Get()) manager->ShowIconAd();
}

} // namespace Tamberworks::TamberAds
