/*
 * Puts a promoted game's still image over the screen and holds the close button back until a
 * countdown has run. CreateAd fills the view, resets Timer and adStarted, and starts StartTimer,
 * which works on those two fields and the close button from then on. OpenURL and CloseInterstitial
 * serve the tap handlers as well as the method table, and both rely on what CreateAd stored.
 */
#include "crosspromo/views/TamberAdsInterstitial.h"

#include "crosspromo/TamberAds.h"
#include "crosspromo/views/private/ViewActions.h"

#include "engine/core/MethodTable.h"
#include "engine/core/World.h"

namespace Tamberworks::TamberAds {

using Shared::AdTypes;

void TamberAdsInterstitial::Methods(engine::MethodTable& m) {
    m.Add("OpenURL", &TamberAdsInterstitial::OpenURL);
    m.Add("CloseInterstitial", &TamberAdsInterstitial::CloseInterstitial);
}

void TamberAdsInterstitial::CreateAd(const std::string& name, const std::string& promo,
                                     const std::string& url, TamberAds& tamberAds) {
    _tamberAds = &tamberAds;
    appURL = url;
    appName = name;
    if (engine::TextureImage* icon = Components.Icon.Get()) icon->Texture = tamberAds.interstitialIcon;
    if (engine::TextureImage* background = Components.AdBG.Get())
        background->Texture = tamberAds.interstitialAdImage;
    if (engine::TextureImage* image = Components.AdImage.Get())
        image->Texture = tamberAds.interstitialAdImage;
    if (engine::TextLabel* label = Components.Name.Get()) label->Value = appName;
    if (engine::TextLabel* label = Components.PromoText.Get()) label->Value = promo;
    SetAppRating();

    // Shown, but not usable until the countdown has run.
    if (engine::Button* close = Components.CloseBtn.Get()) {
        ShowElement(close, true);
        close->Interactable = false;
    }
    if (engine::Image* fill = Components.CloseFill.Get()) fill->SetFillAmount(0.0f);
    Timer = 0.0f;
    // Set before the routine starts, because StartTimer tests the flag ahead of its first wait and
    // would end at once on false.
    adStarted = true;
    StartRoutine(StartTimer());

    SetTapHandler(Components.DownloadBtn.Get(), [this] { OpenURL(); });
    SetTapHandler(Components.CloseBtn.Get(), [this] { CloseInterstitial(); });
    ReportDisplay(GetWorld(), AdTypes::INTERSTITIAL, appName);
}

engine::Routine TamberAdsInterstitial::StartTimer() {
    while (adStarted) {
        co_await engine::WaitRealSeconds{1.0};
        Timer += 1.0f;
        engine::Image* fill = Components.CloseFill.Get();
        // Timer is a float, so the division keeps its fraction although CloseDelaySeconds is an
        // int: 0.2 after one second, 0.8 after four, and at five the button opens and the loop
        // ends.
        if (fill) fill->SetFillAmount(Timer / CloseDelaySeconds);
        if (Timer >= CloseDelaySeconds) {
            if (fill) fill->SetFillAmount(1.0f);
            if (engine::Button* close = Components.CloseBtn.Get()) close->Interactable = true;
            adStarted = false;
        }
    }
}

void TamberAdsInterstitial::OpenURL() {
    OpenStoreLink(GetWorld(), appURL);
    ReportClick(GetWorld(), AdTypes::INTERSTITIAL, appName);
}

void TamberAdsInterstitial::CloseInterstitial() {
    // The interval is restarted before the view is given up, since GetWorld is reached through
    // this object.
    RestartInterstitialInterval(GetWorld());
    if (TamberAds* manager = _tamberAds.Get())
        manager->DestroyAd(AdTypes::INTERSTITIAL);
    else
        GetWorld().Destroy(&Owner()); // built without a manager: at least the view goes
}

void TamberAdsInterstitial::SetAppRating() {
    DrawAppRating(GetWorld(), Components.RateStarsFill.Get(), Components.RateStarsValue.Get());
}

} // namespace Tamberworks::TamberAds
