/*
 * Plays a promoted game's video in a tappable view and asks the manager for another when it ends.
 * Both builders record how the view was asked for in withPosition, and OnVideoComplete reads it
 * back to choose the matching manager call. The handler for the end of a video follows the view's
 * activation rather than each build, so one subscription serves a chain of videos.
 */
#include "crosspromo/views/TamberAdsVideo.h"

#include "crosspromo/TamberAds.h"
#include "crosspromo/views/private/ViewActions.h"
#include "crosspromo/views/private/ViewPlacement.h"

#include "engine/core/MethodTable.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

namespace Tamberworks::TamberAds {

using Shared::AdTypes;

void TamberAdsVideo::Methods(engine::MethodTable& m) {
    m.Add("OpenURL", &TamberAdsVideo::OpenURL);
}

void TamberAdsVideo::OnCreate() {
    player = Owner().Get<engine::VideoPlayer>();
}

void TamberAdsVideo::OnActivated() {
    // Removed and added again, so repeated activation leaves one handler. The player comes from
    // OnCreate, which has to run before this for the subscription to be made.
    if (engine::VideoPlayer* video = player.Get()) {
        video->Ended.Unsubscribe(this, &TamberAdsVideo::OnVideoComplete);
        video->Ended.Subscribe(this, &TamberAdsVideo::OnVideoComplete);
    }
}

void TamberAdsVideo::OnDeactivated() {
    if (engine::VideoPlayer* video = player.Get())
        video->Ended.Unsubscribe(this, &TamberAdsVideo::OnVideoComplete);
}

void TamberAdsVideo::CreateAd(const std::string& videoUrl, const std::string& name, const std::string& appurl,
                              TamberAds& tamberAds) {
    _tamberAds = &tamberAds;
    withPosition = false;
    BuildAd(videoUrl, name, appurl);
}

void TamberAdsVideo::CreateAdWithPosition(float PosX, float PosY, const std::string& videoUrl,
                                          const std::string& name, const std::string& appurl,
                                          TamberAds& tamberAds) {
    _tamberAds = &tamberAds;
    withPosition = true;
    // The requested point is kept even when a slot overrides it, as OnVideoComplete passes it on:
    // a view asked for at 100, 200 asks for its successor at 100, 200.
    Pos = {PosX, PosY};
    if (!BuildAd(videoUrl, name, appurl)) return;
    if (!VideoObject) VideoObject = Owner().Get<engine::UiRect>();
    // A screen that keeps a slot for the video decides where it goes.
    engine::UiRect* rect = VideoObject.Get();
    if (rect && !FitViewIntoSlot(*rect, "VideoAdSlot")) PlaceViewAt(*rect, Pos);
}

bool TamberAdsVideo::BuildAd(const std::string& videoUrl, const std::string& name,
                             const std::string& appurl) {
    appName = name;
    appURL = appurl;
    // No room on this screen in this shape: nothing played, nothing counted.
    if (!TakeSlot(Owner(), "VideoAdSlot", "video")) return false;
    if (engine::TextLabel* label = AppName.Get()) label->Value = appName;
    if (engine::VideoPlayer* video = player.Get()) {
        video->SetSource(videoUrl);
        video->Play(); // prepares first, then plays
    }
    SetTapHandler(Owner().FindBelow<engine::Button>(), [this] { OpenURL(); });
    ReportDisplay(GetWorld(), AdTypes::VIDEO, appName);
    return true;
}

// Without a manager the chain stops here. The handler is left subscribed, since a rebuild does not
// add it again.
void TamberAdsVideo::OnVideoComplete(engine::VideoPlayer& /*source*/) {
    TamberAds* manager = _tamberAds.Get();
    if (!manager) return;
    if (withPosition)
        manager->ShowVideoWithPosition(Pos.x, Pos.y);
    else
        manager->ShowVideoAd();
}

void TamberAdsVideo::ReleaseRenderTarget() {
    if (engine::VideoPlayer* video = player.Get()) video->ReleaseTarget();
}

void TamberAdsVideo::OpenURL() {
    OpenStoreLink(GetWorld(), appURL);
    ReportClick(GetWorld(), AdTypes::VIDEO, appName);
}

} // namespace Tamberworks::TamberAds
