// The manager's requests: picking each type's next creative, and getting its
// files into the cache (reused while younger than 168 hours).

#include "crosspromo/TamberAds.h"

#include "crosspromo/TamberUtils.h"
#include "crosspromo/private/CrossPromoProtocol.h"
#include "kit/SharedUtils.h"

#include "engine/core/World.h"
#include "engine/services/EngineServices.h"

namespace Tamberworks::TamberAds {

using Shared::AdTypes;
using Shared::SharedUtils;

namespace {

// Moves a per-project counter on, back to 0 at the end of its array.
void Advance(int32_t& counter, size_t length) {
    // With three entries the counter runs 0, 1, 2, 0. A counter of -1 moves to 0, the first entry,
    // and an empty array always gives 0, which EntryAt then answers with an empty link.
    counter += 1;
    if (counter < 0 || static_cast<size_t>(counter) >= length) counter = 0;
}

// The entry a counter points at; empty (a missing file) when out of range.
std::string EntryAt(const std::vector<std::string>& links, int32_t counter) {
    if (counter < 0 || static_cast<size_t>(counter) >= links.size()) return {};
    return links[static_cast<size_t>(counter)];
}

} // namespace

// Gathers pointers to one type's rotation list, position, ready flag and file count, so the
// request code is written once for all types. Writes through the slot change the manager's own
// members. Types without a rotation give nullopt, and callers then do nothing.
std::optional<TamberAds::TypeSlot> TamberAds::SlotOf(AdTypes adType) {
    switch (adType) {
    case AdTypes::ICON:
        return TypeSlot{&IconAds, &currentIcon, &isIconAdReady, &iconFilesCounter};
    case AdTypes::BANNER:
        return TypeSlot{&BannerAds, &currentBanner, &isBannerAdReady, &bannerFilesCounter};
    case AdTypes::INTERSTITIAL:
        return TypeSlot{&InterstitialAds, &currentInterstitial, &isInterstitialAdReady,
                        &interstitialFilesCounter};
    case AdTypes::INTERSTITIALVIDEO:
        return TypeSlot{&InterstitialVideoAds, &currentInterstitialVideo, &isInterstitialVideoAdReady,
                        &interstitialVideoFilesCounter};
    case AdTypes::VIDEO:
        return TypeSlot{&VideoAds, &currentVideo, &isVideoAdReady, &videoFilesCounter};
    case AdTypes::NATIVE:
        return TypeSlot{&NativeAds, &currentNative, &isNativeAdReady, &nativeFilesCounter};
    case AdTypes::NATIVEVIDEO:
        return TypeSlot{&NativeVideoAds, &currentNativeVideo, &isNativeVideoAdReady,
                        &nativeVideoFilesCounter};
    default:
        return std::nullopt;
    }
}

void TamberAds::RequestIconAd() {
    Request(AdTypes::ICON);
}
void TamberAds::RequestBanneAd() {
    Request(AdTypes::BANNER);
}
void TamberAds::RequestInterstitialAd() {
    Request(AdTypes::INTERSTITIAL);
}
void TamberAds::RequestInterstitialVideoAd() {
    Request(AdTypes::INTERSTITIALVIDEO);
}
void TamberAds::RequestVideoAd() {
    Request(AdTypes::VIDEO);
}
void TamberAds::RequestNativeAd() {
    Request(AdTypes::NATIVE);
}
void TamberAds::RequestNativeVideoAd() {
    Request(AdTypes::NATIVEVIDEO);
}

void TamberAds::Request(AdTypes adType) {
    auto slot = SlotOf(adType);
    if (!slot) return;
    // Without a list there is nothing to pick from, so the call turns into an initialization and
    // this request is not carried on here.
    if (!isInitialized || slot->List->empty()) {
        Initialize();
        return;
    }
    *slot->Ready = false;
    // The ready flag must be cleared before this call, since files that are fresh in the cache can
    // set it again before the call returns.
    AdRequestHandler(adType);
}

// Steps the type's position and reshuffles the list after its last entry. With three entries,
// position 2 becomes 3, the list is shuffled and the position returns to 0.
void TamberAds::SetNextAdCounter(AdTypes adType) {
    auto slot = SlotOf(adType);
    if (!slot) return;
    *slot->Position += 1;
    if (*slot->Position >= static_cast<int32_t>(slot->List->size())) {
        // The seed changes with every reshuffle, and all types share it, so a list's next order
        // also depends on how often the others have wrapped.
        seedValue += 1;
        TamberUtils::Shuffle(*slot->List, seedValue);
        *slot->Position = 0;
    }
}

// Resolves two indexes: the position selects an entry of the type's list, and that entry selects
// the creative. With list {2, 0, 1} and position 1 the result is adData[0]. Either index out of
// range gives nullptr and leaves adIndex untouched. The pointer leads into adData, so it must not
// be kept once that container changes.
AdData* TamberAds::CurrentCreative(AdTypes adType, int* adIndex) {
    auto slot = SlotOf(adType);
    if (!slot || *slot->Position < 0 || static_cast<size_t>(*slot->Position) >= slot->List->size())
        return nullptr;
    const int32_t k = (*slot->List)[static_cast<size_t>(*slot->Position)];
    if (k < 0 || static_cast<size_t>(k) >= adData.size()) return nullptr;
    if (adIndex) *adIndex = k;
    return &adData[static_cast<size_t>(k)];
}

// Lists the files a show of this type will check, so the two must be kept in step: a file left out
// here would not be fetched before the type counts as ready. It reads the creative's counters, so
// they must be advanced beforehand.
std::vector<TamberAds::CreativeFile> TamberAds::FilesOfRequest(AdTypes adType, const AdData& d) const {
    const CreativeFile iconFile{d.iconFileLink, CreativeKind::Picture};
    const CreativeFile still{EntryAt(d.interstitialFileLink, d.interstitialFileCounter),
                             CreativeKind::Picture};
    switch (adType) {
    case AdTypes::ICON:
    case AdTypes::BANNER:
        return {iconFile};
    case AdTypes::INTERSTITIAL:
    case AdTypes::NATIVE:
        return {still, iconFile};
    case AdTypes::INTERSTITIALVIDEO:
        return {{EntryAt(d.interstitialVideoLink, d.interstitialVideoCounter), CreativeKind::Video},
                still,
                iconFile};
    case AdTypes::VIDEO:
        return {{EntryAt(d.videoFileLink, d.videoFileCounter), CreativeKind::Video}};
    case AdTypes::NATIVEVIDEO:
        return {{EntryAt(d.interstitialVideoLink, d.interstitialVideoCounter), CreativeKind::Video},
                iconFile};
    default:
        return {};
    }
}

void TamberAds::AdRequestHandler(AdTypes adType) {
    auto slot = SlotOf(adType);
    if (!slot || slot->List->empty()) return;
    SetNextAdCounter(adType);
    AdData* d = CurrentCreative(adType);
    if (!d) return;
    switch (adType) {
    case AdTypes::INTERSTITIAL:
    case AdTypes::NATIVE:
        Advance(d->interstitialFileCounter, d->interstitialFileLink.size());
        break;
    case AdTypes::VIDEO:
        Advance(d->videoFileCounter, d->videoFileLink.size());
        break;
    case AdTypes::INTERSTITIALVIDEO:
        Advance(d->interstitialVideoCounter, d->interstitialVideoLink.size());
        Advance(d->interstitialFileCounter, d->interstitialFileLink.size());
        break;
    case AdTypes::NATIVEVIDEO:
        Advance(d->interstitialVideoCounter, d->interstitialVideoLink.size());
        break;
    // Icon and banner creatives have a single picture link and so no counter to move.
    default:
        break;
    }
    // A request counts its own files only: whatever an earlier, failed
    // request of the type had counted must not make this one ready early.
    *slot->FilesCounter = 0;
    const std::vector<CreativeFile> files = FilesOfRequest(adType, *d);
    // The number of completions that makes the type ready: 1 for an icon, 2 for an interstitial, 3
    // for an interstitial video.
    const int n = static_cast<int>(files.size());
    const CreativeCache cache = Cache();
    engine::HttpClient& http = GetWorld().GetServices().Http();
    for (const CreativeFile& file : files) {
        const auto path = cache.ResolveLink(file.Link);
        if (!path) {
            SharedUtils::ShowWarning_Relay(
                "Ads download Failed. The creative link is not a path inside the cache");
            continue;
        }
        if (cache.HoldsFile(*path)) {
            // A file whose age cannot be read is downloaded again, just like one that is too old.
            const auto age = CreativeCache::AgeHours(*path);
            if (age && IsFileFresh(*age)) {
                // A fresh file counts as completed on the spot. If both files of an interstitial
                // are fresh, the type is ready before this loop ends and no download starts.
                AdRequestCompleted(adType, n);
                continue;
            }
        }
        StartRoutine(AdDownloadHandler(http.ServerUrl(CrossPromoProtocol::CreativePath(file.Link)), file.Link,
                                       adType, n, file.Kind));
    }
}

// The strings are taken by value because the routine goes on after the caller's loop has ended,
// when references to its locals would dangle. Each failure leaves without AdRequestCompleted, so
// the file is not counted.
engine::Routine TamberAds::AdDownloadHandler(std::string downloadURL, std::string saveLink, AdTypes adType,
                                             int totalFiles, CreativeKind kind) {
    ++downloadsInFlight_;
    engine::HttpClient& http = GetWorld().GetServices().Http();
    engine::HttpLimits limits = http.DefaultLimits();
    // The reply limit follows the kind of creative, so a picture is not allowed the size of a
    // video.
    limits.MaxReplyBytes = static_cast<size_t>(MaxCreativeBytes(kind));
    limits.TotalTimeout = std::max(limits.TotalTimeout, 120.0); // a video takes longer than a form reply
    auto request = http.Get(downloadURL, limits);
    co_await request;
    if (!request->Succeeded()) {
        --downloadsInFlight_;
        SharedUtils::ShowWarning_Relay("Ads download Failed." + SharedUtils::MaskReply(request->ErrorText()));
        co_return;
    }
    // Only creatives within the budget are kept, so a decoder never sees another.
    const CreativeCheck check = CheckCreative(kind, request->Bytes());
    if (!check.Passed) {
        --downloadsInFlight_;
        SharedUtils::ShowWarning_Relay("Ads download Failed. The creative was refused: " + check.Error);
        co_return;
    }
    const engine::Status stored = Cache().Store(saveLink, request->Bytes());
    if (!stored) {
        --downloadsInFlight_;
        SharedUtils::ShowWarning_Relay("Ads download Failed. " + stored.Reason());
        co_return;
    }
    co_await engine::WaitRealSeconds{1.0};
    // Every exit has to undo the increment at the top. Here it comes before the completion call,
    // so a video show started by that call no longer sees this download as in flight.
    --downloadsInFlight_;
    AdRequestCompleted(adType, totalFiles);
    SharedUtils::ShowWarning_Relay("Ads download Complete.");
}

// Counts one finished file, cached or downloaded, and marks the type ready when the count reaches
// TotalFiles. With three files, the third call does so.
void TamberAds::AdRequestCompleted(AdTypes adType, int TotalFiles) {
    auto slot = SlotOf(adType);
    if (!slot) return;
    *slot->FilesCounter += 1;
    if (*slot->FilesCounter == TotalFiles) {
        *slot->FilesCounter = 0;
        *slot->Ready = true;
        // Raised last, because a waiting ShowVideoAd may run inside this call: it needs the ready
        // flag set, and its own request then clears flag and count for the next video.
        if (adType == AdTypes::VIDEO) OnVideoAdReady.Raise();
    }
}

} // namespace Tamberworks::TamberAds
