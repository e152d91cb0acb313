// The display control: each show turns the type's ready creative into a view
// and at once requests the next creative; DestroyAd takes every view of a
// type down. Views come from the templates CacheAdTemplates loaded; a type
// whose template is missing shows nothing (and says so).

#include "crosspromo/TamberAds.h"

#include "kit/SharedUtils.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

#include <filesystem>
#include <system_error>

namespace Tamberworks::TamberAds {

using Shared::AdTypes;
using Shared::SharedUtils;

namespace {

// Returns an empty link when the counter lies outside the list: with two links, counters 0 and 1
// give an entry, 2 and -1 give "". The sign is tested first because a negative counter cast to
// size_t would become a huge index.
std::string EntryAt(const std::vector<std::string>& links, int32_t counter) {
    if (counter < 0 || static_cast<size_t>(counter) >= links.size()) return {};
    return links[static_cast<size_t>(counter)];
}

} // namespace

// Gives the path of a cached creative only after its content has been checked again at show time.
// A link that does not resolve, or a file the cache does not hold, gives nullopt with no further
// effect. Only a file that fails the check is removed and starts a new request.
std::optional<std::string> TamberAds::UsableFile(const std::string& link, CreativeKind kind, AdTypes adType) {
    const CreativeCache cache = Cache();
    const auto path = cache.ResolveLink(link);
    if (!path || !cache.HoldsFile(*path)) return std::nullopt;
    const CreativeCheck check = CheckCreativeFile(kind, *path);
    if (check.Passed) return path->string();
    // A damaged or oversized file is never shown: it goes, and the type moves
    // on to its next creative (which fetches this one again when its turn comes).
    SharedUtils::ShowError_Relay(SharedUtils::MaskReply(
        "Cross-promotion creative " + link + " refused: " + check.Error)); // the link is the server's
    // The non-throwing overload is used, and its result is ignored, so a file that cannot be
    // deleted does not stop the request below.
    std::error_code ec;
    std::filesystem::remove(*path, ec);
    // This moves the type's rotation on, so the AdData the caller holds is no longer the current
    // creative. Callers therefore have to give up the show when they get nullopt.
    Request(adType);
    return std::nullopt;
}

// The interval itself is judged by the host's callback; this method keeps no time of its own. A
// host that has set no callback counts as a refusal, so neither interstitial type can show without
// one.
bool TamberAds::IntervalAllowsInterstitial() const {
    if (host_.CanShowInterstitial && host_.CanShowInterstitial()) return true;
    SharedUtils::ShowMessage_Relay("Cannot show interstitial before 30 seconds !");
    return false;
}

// Yields the icon path first and the still path second, or nothing unless both pass. It stops at
// the first failure, so one call starts at most one new request and the rotation does not skip a
// creative.
std::optional<std::pair<std::string, std::string>> TamberAds::IconAndStill(const AdData& creative,
                                                                           AdTypes adType) {
    const auto iconFile = UsableFile(creative.iconFileLink, CreativeKind::Picture, adType);
    if (!iconFile) return std::nullopt;
    const auto still = UsableFile(EntryAt(creative.interstitialFileLink, creative.interstitialFileCounter),
                                  CreativeKind::Picture, adType);
    if (!still) return std::nullopt;
    return std::pair{*iconFile, *still};
}

// Makes a new Texture on each call and sets only its file name. The callers here pass paths that
// UsableFile has just accepted.
std::shared_ptr<const engine::Texture> TamberAds::PictureOf(const std::string& path) const {
    auto picture = std::make_shared<engine::Texture>();
    picture->File = path;
    return picture;
}

// Finds or spawns the object that carries a view. With alwaysNew false, a live object is reused
// unless it is already being destroyed; both interstitial types pass true and get a new object for
// each show. A null source gives nullptr, which ContractOf reports as a missing template.
engine::SceneObject* TamberAds::ViewFor(engine::Ref<engine::SceneObject>& view,
                                        const std::shared_ptr<const engine::Template>& source,
                                        bool alwaysNew) {
    if (!alwaysNew) {
        if (engine::SceneObject* live = view.Get(); live && !live->IsDestroying()) return live;
    }
    if (!source) return nullptr;
    // No parent: the view belongs to the active scene and goes with it.
    engine::SceneObject* created = GetWorld().Spawn(*source);
    // Only the newest object is remembered. Earlier interstitial views are still found by
    // DestroyViews, which searches the world and does not use this reference.
    view = created;
    return created;
}

// Looks up the behaviour that fills the view, and is the one place where a failed spawn or an
// unsuitable template is reported. typeName serves the messages only. Callers must treat nullptr
// as nothing shown.
template <class Contract> Contract* TamberAds::ContractOf(engine::SceneObject* view, const char* typeName) {
    if (!view) {
        SharedUtils::ShowWarning_Relay(std::string(typeName) + " view template is missing; nothing shown");
        return nullptr;
    }
    if (auto* contract = view->Get<Contract>()) return contract;
    engine::Log::Warning(std::string("TamberAds: the ") + typeName + " view template carries no " + typeName +
                         " view behaviour; nothing shown");
    // Without its behaviour the object could never be filled, so it is taken out of the scene
    // again.
    GetWorld().Destroy(view);
    return nullptr;
}

// Follows the order shared by the show methods: test the flags, fetch the creative, check its
// files, set the pictures, fill the view, then request the next one. Each early return before the
// view is filled leaves out that closing request.
void TamberAds::ShowIconAd() {
    if (!IsEnabled(AdTypes::ICON) || !isIconAdReady) {
        SharedUtils::ShowMessage_Relay("Icon Ad either not enabled or not ready!");
        return;
    }
    AdData* d = CurrentCreative(AdTypes::ICON);
    if (!d) return;
    const auto file = UsableFile(d->iconFileLink, CreativeKind::Picture, AdTypes::ICON);
    if (!file) return;
    // CreateAd receives no picture as an argument, so the member must hold the new one before the
    // view is filled.
    icon = PictureOf(*file);
    auto* view = ContractOf<IconAdContract>(ViewFor(iconAdView, IconAdTemplate, false), "Icon");
    if (!view) return;
    view->CreateAd(*this, d->name, d->downloadLink);
    // The request has to come last: it clears the ready flag and moves the rotation on. When the
    // next creative's files are fresh in the cache, the type is ready again before this call
    // returns.
    RequestIconAd();
}

void TamberAds::ShowBannerAd() {
    if (!IsEnabled(AdTypes::BANNER) || !isBannerAdReady) {
        SharedUtils::ShowMessage_Relay("Banner Ad either not enabled or not ready!");
        return;
    }
    bannerIcon.reset();
    // CurrentCreative sets k to the creative's index in adData, not its place in the rotation
    // list, and GetPromoText is called with that index.
    int k = -1;
    AdData* d = CurrentCreative(AdTypes::BANNER, &k);
    if (!d) return;
    const auto file = UsableFile(d->iconFileLink, CreativeKind::Picture, AdTypes::BANNER);
    if (!file) return;
    bannerIcon = PictureOf(*file);
    auto* view = ContractOf<BannerAdContract>(ViewFor(bannerAdView, BannerAdTemplate, false), "Banner");
    if (!view) return;
    view->CreateAd(d->name, GetPromoText(k), d->downloadLink);
    RequestBanneAd();
}

// Returns true only once a view has been filled, so a caller can tell a show from a refusal. The
// interval is tested before the ready flag, so a call made too early leaves pictures and rotation
// untouched.
bool TamberAds::ShowInterstitialAd() {
    if (!IntervalAllowsInterstitial()) return false;
    if (!IsEnabled(AdTypes::INTERSTITIAL) || !isInterstitialAdReady) {
        SharedUtils::ShowMessage_Relay("Interstitial Ad either not enabled or not ready!");
        return false;
    }
    // Both interstitial types use these two picture members, so a show of either replaces what the
    // other had set.
    interstitialIcon.reset();
    interstitialAdImage.reset();
    int k = -1;
    AdData* d = CurrentCreative(AdTypes::INTERSTITIAL, &k);
    if (!d) return false;
    const auto pictures = IconAndStill(*d, AdTypes::INTERSTITIAL);
    if (!pictures) return false;
    interstitialIcon = PictureOf(pictures->first);
    interstitialAdImage = PictureOf(pictures->second);
    auto* view = ContractOf<InterstitialAdContract>(ViewFor(interstitialAdView, InterstitialAdTemplate, true),
                                                    "Interstitial");
    if (!view) return false;
    view->CreateAd(d->name, GetPromoText(k), d->downloadLink, *this);
    RequestInterstitialAd();
    return true;
}

bool TamberAds::ShowInterstitialVideoAd() {
    if (!IntervalAllowsInterstitial()) return false;
    if (!IsEnabled(AdTypes::INTERSTITIALVIDEO) || !isInterstitialVideoAdReady) {
        SharedUtils::ShowMessage_Relay("Interstitial Video Ad either not enabled or not ready!");
        return false;
    }
    interstitialIcon.reset();
    interstitialAdImage.reset();
    int k = -1;
    AdData* d = CurrentCreative(AdTypes::INTERSTITIALVIDEO, &k);
    if (!d) return false;
    // All three files must pass before a picture is set or a view spawned, so a bad file does not
    // leave a half-filled view. Each check returns at once, because a refused file has already
    // moved the rotation on.
    constexpr AdTypes type = AdTypes::INTERSTITIALVIDEO;
    const auto iconFile = UsableFile(d->iconFileLink, CreativeKind::Picture, type);
    if (!iconFile) return false;
    const auto video =
        UsableFile(EntryAt(d->interstitialVideoLink, d->interstitialVideoCounter), CreativeKind::Video, type);
    if (!video) return false;
    const auto still =
        UsableFile(EntryAt(d->interstitialFileLink, d->interstitialFileCounter), CreativeKind::Picture, type);
    if (!still) return false;
    interstitialIcon = PictureOf(*iconFile);
    interstitialAdImage = PictureOf(*still);
    auto* view = ContractOf<InterstitialVideoAdContract>(
        ViewFor(interstitialVideoAdView, InterstitialVideoAdTemplate, true), "InterstitialVideo");
    if (!view) return false;
    view->CreateAd(d->name, GetPromoText(k), d->downloadLink, *video, *this);
    RequestInterstitialVideoAd();
    return true;
}

void TamberAds::WaitForVideo() {
    // Unsubscribing first keeps one waiting show however often this runs.
    OnVideoAdReady.Unsubscribe(this, &TamberAds::ShowVideoAd);
    OnVideoAdReady.Subscribe(this, &TamberAds::ShowVideoAd);
    SharedUtils::ShowMessage_Relay("Video Ad not ready yet!");
}

// Also the handler that WaitForVideo subscribes to OnVideoAdReady, which is why it takes no
// arguments.
void TamberAds::ShowVideoAd() {
    ShowVideo(std::nullopt, "Video Ad either not enabled or not ready!");
}

void TamberAds::ShowVideoWithPosition(float PosX, float PosY) {
    ShowVideo(std::pair{PosX, PosY}, "Video Ad not enabled !");
}

void TamberAds::ShowVideo(std::optional<std::pair<float, float>> position, const char* notEnabledText) {
    // Dropping the waiting show first matters because UsableFile can start a request that raises
    // OnVideoAdReady before it returns, which would otherwise enter this method a second time.
    OnVideoAdReady.Unsubscribe(this, &TamberAds::ShowVideoAd);
    if (!IsEnabled(AdTypes::VIDEO)) {
        SharedUtils::ShowMessage_Relay(notEnabledText);
        return;
    }
    // A video that is not ready takes the same path as one without a usable file: d stays null,
    // video stays empty and the show waits for the event.
    AdData* d = isVideoAdReady ? CurrentCreative(AdTypes::VIDEO) : nullptr;
    const auto video =
        d ? UsableFile(EntryAt(d->videoFileLink, d->videoFileCounter), CreativeKind::Video, AdTypes::VIDEO)
          : std::nullopt;
    if (!video) {
        WaitForVideo(); // a video ready later shows without a position
        return;
    }
    auto* view = ContractOf<VideoAdContract>(ViewFor(videoView, VideoAdTemplate, false), "Video");
    if (!view) return;
    if (position) {
        view->CreateAdWithPosition(position->first, position->second, *video, d->name, d->downloadLink,
                                   *this);
    } else {
        view->CreateAd(*video, d->name, d->downloadLink, *this);
    }
    // A fresh cached video makes this call raise OnVideoAdReady at once. No show is subscribed by
    // then, so the next video is not started straight over this one.
    RequestVideoAd();
    OnVideoAdReady.Unsubscribe(this, &TamberAds::ShowVideoAd);
}

bool TamberAds::ShowNativeAd() {
    // The false flag makes the zeros unused: the view is filled through CreateAd, not placed at 0,
    // 0.
    return ShowNativeAdWithPosition(0.0f, 0.0f, false);
}

bool TamberAds::ShowNativeAdWithPosition(float PosX, float PosY) {
    return ShowNativeAdWithPosition(PosX, PosY, true);
}

// Both public native shows end here; positioned only decides which call fills the view.
bool TamberAds::ShowNativeAdWithPosition(float PosX, float PosY, bool positioned) {
    if (!IsEnabled(AdTypes::NATIVE) || !isNativeAdReady) {
        SharedUtils::ShowMessage_Relay("Native Ad either not enabled or not ready!");
        return false;
    }
    nativeAdImage.reset();
    nativeIcon.reset();
    int k = -1;
    AdData* d = CurrentCreative(AdTypes::NATIVE, &k);
    if (!d) return false;
    const auto pictures = IconAndStill(*d, AdTypes::NATIVE);
    if (!pictures) return false;
    nativeIcon = PictureOf(pictures->first);
    nativeAdImage = PictureOf(pictures->second);
    auto* view = ContractOf<NativeAdContract>(ViewFor(nativeAdView, NativeAdTemplate, false), "Native");
    if (!view) return false;
    if (positioned) {
        view->CreateAdWithPosition(*this, PosX, PosY, d->name, GetPromoText(k), d->downloadLink);
    } else {
        view->CreateAd(*this, d->name, GetPromoText(k), d->downloadLink);
    }
    RequestNativeAd();
    return true;
}

bool TamberAds::ShowNativeVideoAd() {
    if (!IsEnabled(AdTypes::NATIVEVIDEO) || !isNativeVideoAdReady) {
        SharedUtils::ShowMessage_Relay("Native Video Ad either not enabled or not ready!");
        return false;
    }
    nativeIcon.reset();
    int k = -1;
    AdData* d = CurrentCreative(AdTypes::NATIVEVIDEO, &k);
    if (!d) return false;
    const auto iconFile = UsableFile(d->iconFileLink, CreativeKind::Picture, AdTypes::NATIVEVIDEO);
    if (!iconFile) return false;
    const auto video = UsableFile(EntryAt(d->interstitialVideoLink, d->interstitialVideoCounter),
                                  CreativeKind::Video, AdTypes::NATIVEVIDEO);
    if (!video) return false;
    nativeIcon = PictureOf(*iconFile);
    auto* view = ContractOf<NativeVideoAdContract>(ViewFor(nativeVideoAdView, NativeVideoAdTemplate, false),
                                                   "NativeVideo");
    if (!view) return false;
    view->CreateAd(*this, d->name, GetPromoText(k), *video, d->downloadLink);
    RequestNativeVideoAd();
    return true;
}

// Works on every view of the contract found in the world, so several interstitials spawned one
// after another all go. The requires test is settled at compile time, which lets contracts without
// ReleaseRenderTarget use the same template.
template <class Contract> void TamberAds::DestroyViews(bool releaseTarget) {
    engine::World& world = GetWorld();
    for (Contract* view : world.FindAll<Contract>(true)) {
        if constexpr (requires { view->ReleaseRenderTarget(); }) {
            if (releaseTarget) view->ReleaseRenderTarget();
        }
        // The contract need not itself be a component type, so the cast finds the component behind
        // it and, through that, the owning scene object to destroy.
        if (auto* component = dynamic_cast<engine::Component*>(view)) world.Destroy(&component->Owner());
    }
}

// Takes down the views first and then lets go of the manager's pictures. It starts no request and
// leaves the ready flag alone, so a ready creative can still be shown afterwards.
void TamberAds::DestroyAd(AdTypes adType) {
    switch (adType) {
    case AdTypes::ICON:
        DestroyViews<IconAdContract>(false);
        icon.reset();
        break;
    case AdTypes::BANNER:
        DestroyViews<BannerAdContract>(false);
        bannerIcon.reset();
        break;
    case AdTypes::INTERSTITIAL:
        DestroyViews<InterstitialAdContract>(false);
        interstitialIcon.reset();
        interstitialAdImage.reset();
        break;
    case AdTypes::INTERSTITIALVIDEO:
        DestroyViews<InterstitialVideoAdContract>(false);
        interstitialIcon.reset();
        interstitialAdImage.reset();
        break;
    case AdTypes::VIDEO:
        // A show still waiting for a video would otherwise open a new view after this call.
        OnVideoAdReady.Unsubscribe(this, &TamberAds::ShowVideoAd);
        DestroyViews<VideoAdContract>(true);
        break;
    case AdTypes::NATIVE:
        DestroyViews<NativeAdContract>(false);
        nativeIcon.reset();
        nativeAdImage.reset();
        break;
    case AdTypes::NATIVEVIDEO:
        DestroyViews<NativeVideoAdContract>(true);
        nativeIcon.reset();
        nativeAdImage.reset();
        break;
    default:
        break;
    }
}

// A waiting video show survives only a change to MainMenu; on entering another scene it is
// dropped, so a late download does not open a video there.
void TamberAds::OnSceneChanged(const engine::Scene& /*current*/, const engine::Scene& next) {
    if (next.Name != "MainMenu") OnVideoAdReady.Unsubscribe(this, &TamberAds::ShowVideoAd);
}

} // namespace Tamberworks::TamberAds
