/*
 * Fills a native card with the manager's textures and the strings it is given, and can place it at
 * a chosen point. Both public builders store the manager first and share BuildAd, which takes its
 * textures from there. BuildAd claims the screen slot before it draws or counts, and its false
 * return also keeps CreateAdWithPosition from moving the card.
 */
#include "crosspromo/views/TamberAdsNative.h"

#include "crosspromo/TamberAds.h"
#include "crosspromo/views/private/ViewActions.h"
#include "crosspromo/views/private/ViewPlacement.h"

#include "engine/core/MethodTable.h"
#include "engine/core/SceneObject.h"

namespace Tamberworks::TamberAds {

using Shared::AdTypes;

void TamberAdsNative::Methods(engine::MethodTable& m) {
    m.Add("OpenURL", &TamberAdsNative::OpenURL);
}

void TamberAdsNative::CreateAd(TamberAds& tamberAds, const std::string& name, const std::string& promo,
                               const std::string& url) {
    _tamberAds = &tamberAds;
    BuildAd(name, promo, url);
}

void TamberAdsNative::CreateAdWithPosition(TamberAds& tamberAds, float PosX, float PosY,
                                           const std::string& name, const std::string& promo,
                                           const std::string& url) {
    _tamberAds = &tamberAds;
    if (!BuildAd(name, promo, url)) return;
    // Looked up only while the field is empty, and then kept for later builds.
    if (!NativeObject) NativeObject = Owner().Get<engine::UiRect>();
    // A screen that keeps a slot for the ad decides where it goes.
    engine::UiRect* rect = NativeObject.Get();
    // FitViewIntoSlot is tried first, and when it succeeds PosX and PosY are ignored; the point is
    // used only when it returns false.
    if (rect && !FitViewIntoSlot(*rect, "NativeAdSlot")) PlaceViewAt(*rect, {PosX, PosY});
}

bool TamberAdsNative::BuildAd(const std::string& name, const std::string& promo, const std::string& url) {
    appURL = url;
    appName = name;
    // No room on this screen in this shape: nothing shown, nothing counted.
    if (!TakeSlot(Owner(), "NativeAdSlot", "native")) return false;
    // With the manager gone the textures already on the card stay, while the texts, the tap
    // handler and the display report go ahead.
    if (TamberAds* manager = _tamberAds.Get()) {
        if (engine::TextureImage* icon = Components.Icon.Get()) icon->Texture = manager->nativeIcon;
        if (engine::TextureImage* image = Components.AdImage.Get()) image->Texture = manager->nativeAdImage;
    }
    if (engine::TextLabel* label = Components.Name.Get()) label->Value = appName;
    if (engine::TextLabel* label = Components.PromoText.Get()) label->Value = promo;
    SetAppRating();
    SetTapHandler(Components.DownloadBtn.Get(), [this] { OpenURL(); });
    ReportDisplay(GetWorld(), AdTypes::NATIVE, appName);
    return true;
}

void TamberAdsNative::OpenURL() {
    OpenStoreLink(GetWorld(), appURL);
    ReportClick(GetWorld(), AdTypes::NATIVE, appName);
}

void TamberAdsNative::SetAppRating() {
    DrawAppRating(GetWorld(), Components.RateStarsFill.Get(), Components.RateStarsValue.Get());
}

} // namespace Tamberworks::TamberAds
