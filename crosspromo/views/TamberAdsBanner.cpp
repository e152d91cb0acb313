/*
 * Fills a banner view with the icon and texts it is handed, counts the display, and then waits for
 * taps. Both ways of building meet in the longer CreateAd, which stores the link and name. OpenURL
 * later opens that link and reports that name, so a build has to come before a tap.
 */
#include "crosspromo/views/TamberAdsBanner.h"

#include "crosspromo/TamberAds.h"
#include "crosspromo/views/private/ViewActions.h"

#include "engine/core/MethodTable.h"
#include "engine/core/World.h"

namespace Tamberworks::TamberAds {

using Shared::AdTypes;

void TamberAdsBanner::Methods(engine::MethodTable& m) {
    m.Add("OpenURL", &TamberAdsBanner::OpenURL);
    m.Add("CloseInterstitial", &TamberAdsBanner::CloseInterstitial);
}

void TamberAdsBanner::CreateAd(const std::string& name, const std::string& promo, const std::string& url) {
    // The first manager found in the world lends its icon; with none, nullptr is passed on and
    // clears the picture instead of stopping the build.
    const TamberAds* manager = GetWorld().FindFirst<TamberAds>();
    CreateAd(manager ? manager->bannerIcon : nullptr, name, promo, url);
}

void TamberAdsBanner::CreateAd(std::shared_ptr<const engine::Texture> adIcon, const std::string& name,
                               const std::string& promo, const std::string& url) {
    appURL = url;
    appName = name;
    if (engine::TextureImage* icon = Components.Icon.Get()) icon->Texture = std::move(adIcon);
    if (engine::TextLabel* label = Components.Name.Get()) label->Value = appName;
    if (engine::TextLabel* label = Components.PromoText.Get()) label->Value = promo;
    SetAppRating();
    SetTapHandler(Components.DownloadBtn.Get(), [this] { OpenURL(); });
    ReportDisplay(GetWorld(), AdTypes::BANNER, appName);
}

void TamberAdsBanner::OpenURL() {
    OpenStoreLink(GetWorld(), appURL);
    ReportClick(GetWorld(), AdTypes::BANNER, appName);
}

void TamberAdsBanner::CloseInterstitial() {
    GetWorld().Destroy(&Owner());
}

void TamberAdsBanner::SetAppRating() {
    DrawAppRating(GetWorld(), Components.RateStarsFill.Get(), Components.RateStarsValue.Get());
}

} // namespace Tamberworks::TamberAds
