/*
 * Plays a promoted game's video over the screen, then offers a still and a replay, with a close
 * button that does not depend on the video starting. CreateAd prepares the video and starts
 * CloseWithoutVideo as a fallback; OnVideoLoaded starts playback and StartTimer, which drives both
 * the seconds left and the close delay. CloseTimer ties the two routines together: negative means
 * playback has not begun, and from zero up it counts seconds since the last start. OnVideoEnded
 * and ReplayVideo swap the pictures, the replay button and the countdown label back and forth.
 */
#include "crosspromo/views/TamberAdsInterstitialVideo.h"

#include "crosspromo/TamberAds.h"
#include "crosspromo/views/private/ViewActions.h"

#include "engine/core/MethodTable.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

#include <cmath>

namespace Tamberworks::TamberAds {

using Shared::AdTypes;

void TamberAdsInterstitialVideo::Methods(engine::MethodTable& m) {
    m.Add("ReplayVideo", &TamberAdsInterstitialVideo::ReplayVideo);
    m.Add("OpenURL", &TamberAdsInterstitialVideo::OpenURL);
    m.Add("CloseInterstitial", &TamberAdsInterstitialVideo::CloseInterstitial);
}

void TamberAdsInterstitialVideo::OnCreate() {
    player = Owner().Get<engine::VideoPlayer>();
}

void TamberAdsInterstitialVideo::CreateAd(const std::string& name, const std::string& promo,
                                          const std::string& url, const std::string& videoFile,
                                          TamberAds& tamberAds) {
    _tamberAds = &tamberAds;
    // The picture found here is kept, because OnVideoEnded covers it with the still and
    // ReplayVideo has to put it back.
    if (engine::TextureImage* image = Components.AdImage.Get()) InterstitialVideoTex = image->Texture;
    engine::SetSwitchedOnIfPresent(LoaderPanel, true);
    engine::SetSwitchedOnIfPresent(ReplayButton, false);
    appURL = url;
    appName = name;
    if (engine::TextureImage* icon = Components.Icon.Get()) icon->Texture = tamberAds.interstitialIcon;

    videoURL = videoFile;
    // Marks playback as not begun. CloseWithoutVideo reads this after its wait, so it is set
    // before that routine starts.
    CloseTimer = -1.0f;
    if (engine::VideoPlayer* video = player.Get()) {
        video->SetSource(videoFile);
        video->Prepared.Unsubscribe(this, &TamberAdsInterstitialVideo::OnVideoLoaded);
        // Subscribed before Prepare so the event cannot come first; the Unsubscribe above keeps a
        // second build from adding the handler twice.
        video->Prepared.Subscribe(this, &TamberAdsInterstitialVideo::OnVideoLoaded);
        video->Prepare();
    }
    StartRoutine(CloseWithoutVideo());

    if (engine::TextLabel* label = Components.Name.Get()) label->Value = appName;
    if (engine::TextLabel* label = Components.PromoText.Get()) label->Value = promo;
    ShowElement(Components.CloseBtn.Get(), false);
    SetAppRating();
    SetTapHandler(Components.DownloadBtn.Get(), [this] { OpenURL(); });
    SetTapHandler(Components.CloseBtn.Get(), [this] { CloseInterstitial(); });
    ReportDisplay(GetWorld(), AdTypes::INTERSTITIALVIDEO, appName);
}

void TamberAdsInterstitialVideo::OnVideoLoaded(engine::VideoPlayer& source) {
    engine::SetSwitchedOnIfPresent(LoaderPanel, false);
    source.Play();
    engine::SetSwitchedOnIfPresent(ReplayButton, false);
    source.Ended.Unsubscribe(this, &TamberAdsInterstitialVideo::OnVideoEnded);
    source.Ended.Subscribe(this, &TamberAdsInterstitialVideo::OnVideoEnded);
    CloseTimer = 0.0f;
    // A length above zero lets the countdown run. With zero, the first tick of StartTimer clears
    // adStarted and only the close delay is still counted.
    videoTimer = videoMaxTimer = source.Length();
    source.Prepared.Unsubscribe(this, &TamberAdsInterstitialVideo::OnVideoLoaded);
    adStarted = true;
    RestartTimer();
}

void TamberAdsInterstitialVideo::RestartTimer() {
    StopRoutine(timer_); // a replay right after an end would otherwise tick twice a second
    timer_ = StartRoutine(StartTimer());
}

// Ticks once per real second. For a 30 second video whose Time reads 12, videoTimer becomes 18,
// the fill 0.6 and the label 18. For a 3 second one, videoTimer reaches 0 on the third tick if
// Time keeps pace, the fourth clears adStarted, and the fifth shows the close button and ends the
// routine.
engine::Routine TamberAdsInterstitialVideo::StartTimer() {
    for (;;) {
        co_await engine::WaitRealSeconds{1.0};
        CloseTimer += 1.0f;
        if (CloseTimer >= CloseDelaySeconds) ShowClose();
        if (adStarted) {
            engine::VideoPlayer* video = player.Get();
            if (videoTimer > 0.0 && video) {
                videoTimer = videoMaxTimer - video->Time();
                if (engine::Image* fill = Components.CloseFill.Get())
                    fill->SetFillAmount(
                        static_cast<float>(videoMaxTimer > 0.0 ? videoTimer / videoMaxTimer : 0.0));
                if (engine::TextLabel* label = VideoTimer.Get())
                    label->Value = std::to_string(std::lround(videoTimer));
            } else {
                videoTimer = 0.0;
                adStarted = false;
            }
        }
        // A video shorter than the close delay: count on until the close is shown.
        if (!adStarted && IsCloseShown()) co_return;
    }
}

engine::Routine TamberAdsInterstitialVideo::CloseWithoutVideo() {
    co_await engine::WaitRealSeconds{CloseDelaySeconds};
    // A video that starts at second 4 has moved CloseTimer to zero or more by now, so StartTimer
    // shows the button at about second 9 instead.
    if (CloseTimer < 0.0f) ShowClose();
}

void TamberAdsInterstitialVideo::ShowClose() {
    if (engine::Button* close = Components.CloseBtn.Get()) {
        ShowElement(close, true);
        close->Interactable = true;
    }
}

// A view without a close button counts as shown, otherwise StartTimer would wait for it without
// end.
bool TamberAdsInterstitialVideo::IsCloseShown() const {
    const engine::Button* close = Components.CloseBtn.Get();
    return !close || (close->Owner().IsSwitchedOn() && close->Interactable);
}

void TamberAdsInterstitialVideo::OnVideoEnded(engine::VideoPlayer& source) {
    source.Ended.Unsubscribe(this, &TamberAdsInterstitialVideo::OnVideoEnded);
    ShowElement(VideoTimer.Get(), false);
    if (TamberAds* manager = _tamberAds.Get()) {
        if (engine::TextureImage* background = Components.AdBG.Get())
            background->Texture = manager->interstitialAdImage;
        if (engine::TextureImage* image = Components.AdImage.Get())
            image->Texture = manager->interstitialAdImage;
    }
    engine::SetSwitchedOnIfPresent(ReplayButton, true);
}

void TamberAdsInterstitialVideo::ReplayVideo() {
    engine::VideoPlayer* video = player.Get();
    if (!video || !video->IsPrepared()) return; // nothing has played yet
    video->Play();
    // The close count starts over, but nothing here hides the button: once shown, it stays usable
    // during the replay.
    CloseTimer = 0.0f;
    videoTimer = videoMaxTimer = video->Length();
    engine::SetSwitchedOnIfPresent(ReplayButton, false);
    ShowElement(VideoTimer.Get(), true);
    if (engine::TextureImage* background = Components.AdBG.Get()) background->Texture = InterstitialVideoTex;
    if (engine::TextureImage* image = Components.AdImage.Get()) image->Texture = InterstitialVideoTex;
    adStarted = true;
    RestartTimer();
    video->Ended.Unsubscribe(this, &TamberAdsInterstitialVideo::OnVideoEnded);
    // OnVideoEnded dropped its subscription, so each replay has to add it again.
    video->Ended.Subscribe(this, &TamberAdsInterstitialVideo::OnVideoEnded);
}

void TamberAdsInterstitialVideo::OpenURL() {
    OpenStoreLink(GetWorld(), appURL);
    ReportClick(GetWorld(), AdTypes::INTERSTITIALVIDEO, appName);
}

void TamberAdsInterstitialVideo::CloseInterstitial() {
    RestartInterstitialInterval(GetWorld());
    // Done before the manager or the world is asked to remove the view, while the player can still
    // be reached.
    ReleaseRenderTarget();
    if (TamberAds* manager = _tamberAds.Get())
        manager->DestroyAd(AdTypes::INTERSTITIALVIDEO);
    else
        GetWorld().Destroy(&Owner()); // built without a manager: at least the view goes
}

void TamberAdsInterstitialVideo::ReleaseRenderTarget() {
    if (engine::VideoPlayer* video = player.Get()) video->ReleaseTarget();
}

void TamberAdsInterstitialVideo::SetAppRating() {
    DrawAppRating(GetWorld(), Components.RateStarsFill.Get(), Components.RateStarsValue.Get());
}

} // namespace Tamberworks::TamberAds
