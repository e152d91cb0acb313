/*
 * Runs a native card whose picture is a video and keeps a chain of them going. BuildAd fills the
 * card and asks the player to prepare, OnVideoLoaded starts playback, and OnVideoEnded turns to
 * the manager, whose next build comes back in through a public builder. Each event handler removes
 * its own subscription when it fires, so every round has to be set up again.
 */
#include "crosspromo/views/TamberAdsNativeVideo.h"

#include "crosspromo/TamberAds.h"
#include "crosspromo/views/private/ViewActions.h"
#include "crosspromo/views/private/ViewPlacement.h"

#include "engine/core/MethodTable.h"
#include "engine/core/SceneObject.h"

namespace Tamberworks::TamberAds {

using Shared::AdTypes;

void TamberAdsNativeVideo::Methods(engine::MethodTable& m) {
    m.Add("OpenURL", &TamberAdsNativeVideo::OpenURL);
}

void TamberAdsNativeVideo::OnCreate() {
    // The player sits on the view's own object and may be missing; the methods that use it test
    // for null, and the card is then built without a video.
    player = Owner().Get<engine::VideoPlayer>();
}

void TamberAdsNativeVideo::CreateAd(TamberAds& tamberAds, const std::string& name, const std::string& promo,
                                    const std::string& videoURL, const std::string& url) {
    _tamberAds = &tamberAds;
    // The last two strings change places here: the public builders take the video before the store
    // link, BuildAd the link before the video. Both have the same type, so a mix-up would compile.
    BuildAd(name, promo, url, videoURL);
}

void TamberAdsNativeVideo::CreateAdWithPosition(TamberAds& tamberAds, float PosX, float PosY,
                                                const std::string& name, const std::string& promo,
                                                const std::string& videoURL, const std::string& url) {
    _tamberAds = &tamberAds;
    if (!BuildAd(name, promo, url, videoURL)) return;
    if (!NativeObject) NativeObject = Owner().Get<engine::UiRect>();
    // A screen that keeps a slot for the ad decides where it goes.
    engine::UiRect* rect = NativeObject.Get();
    if (rect && !FitViewIntoSlot(*rect, "NativeAdSlot")) PlaceViewAt(*rect, {PosX, PosY});
}

bool TamberAdsNativeVideo::BuildAd(const std::string& name, const std::string& promo, const std::string& url,
                                   const std::string& videoURL) {
    appURL = url;
    appName = name;
    // No room on this screen in this shape: nothing played, nothing counted.
    if (!TakeSlot(Owner(), "NativeAdSlot", "native")) return false;
    engine::SetSwitchedOnIfPresent(LoaderPanel, true);
    if (TamberAds* manager = _tamberAds.Get()) {
        if (engine::TextureImage* icon = Components.Icon.Get()) icon->Texture = manager->nativeIcon;
    }
    if (engine::TextLabel* label = Components.Name.Get()) label->Value = appName;
    if (engine::TextLabel* label = Components.PromoText.Get()) label->Value = promo;
    SetAppRating();
    SetTapHandler(Components.DownloadBtn.Get(), [this] { OpenURL(); });
    // Counted when the card is filled, not when playback starts, so a video that fails to prepare
    // has still been reported.
    ReportDisplay(GetWorld(), AdTypes::NATIVE, appName);

    if (engine::VideoPlayer* video = player.Get()) {
        video->SetSource(videoURL);
        // A rebuild while the last video still prepares or plays keeps one handler of each.
        video->Ended.Unsubscribe(this, &TamberAdsNativeVideo::OnVideoEnded);
        video->Prepared.Unsubscribe(this, &TamberAdsNativeVideo::OnVideoLoaded);
        // Subscribed before Prepare, so a video that is ready at once is not missed.
        video->Prepared.Subscribe(this, &TamberAdsNativeVideo::OnVideoLoaded);
        video->Prepare();
    }
    return true;
}

void TamberAdsNativeVideo::OnVideoLoaded(engine::VideoPlayer& source) {
    source.Prepared.Unsubscribe(this, &TamberAdsNativeVideo::OnVideoLoaded);
    engine::SetSwitchedOnIfPresent(LoaderPanel, false);
    source.Play();
    source.Ended.Unsubscribe(this, &TamberAdsNativeVideo::OnVideoEnded);
    source.Ended.Subscribe(this, &TamberAdsNativeVideo::OnVideoEnded);
}

void TamberAdsNativeVideo::OnVideoEnded(engine::VideoPlayer& source) {
    // Unsubscribed before the manager is called, because a new build can start inside that call
    // and sets up its own handlers.
    source.Ended.Unsubscribe(this, &TamberAdsNativeVideo::OnVideoEnded);
    if (TamberAds* manager = _tamberAds.Get()) manager->ShowNativeVideoAd();
}

void TamberAdsNativeVideo::ReleaseRenderTarget() {
    if (engine::VideoPlayer* video = player.Get()) video->ReleaseTarget();
}

void TamberAdsNativeVideo::OpenURL() {
    OpenStoreLink(GetWorld(), appURL);
    ReportClick(GetWorld(), AdTypes::NATIVE, appName);
}

void TamberAdsNativeVideo::SetAppRating() {
    DrawAppRating(GetWorld(), Components.RateStarsFill.Get(), Components.RateStarsValue.Get());
}

} // namespace Tamberworks::TamberAds
