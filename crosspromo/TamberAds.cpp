// The manager's start-up: templates, the two fetches, the rotation lists,
// the shuffles and the cache cleaning.

#include "crosspromo/TamberAds.h"

#include "crosspromo/CrossPromoReplies.h"
#include "crosspromo/TamberUtils.h"
#include "crosspromo/private/CrossPromoProtocol.h"
#include "kit/SharedUtils.h"

#include "engine/core/MethodTable.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"
#include "engine/services/EngineServices.h"

#include <algorithm>

namespace Tamberworks::TamberAds {

using Shared::AdTypes;
using Shared::SharedUtils;

namespace {

// "Add" never inserts an index the list already holds.
void AddOnce(std::vector<int32_t>& list, int32_t index) {
    // A project may have several rows of one type; without this test it would take several turns
    // in that type's rotation.
    if (std::find(list.begin(), list.end(), index) == list.end()) list.push_back(index);
}

} // namespace

void TamberAds::Methods(engine::MethodTable& m) {
    m.Add("ShowIconAd", &TamberAds::ShowIconAd);
    m.Add("ShowBannerAd", &TamberAds::ShowBannerAd);
    m.Add("ShowVideoAd", &TamberAds::ShowVideoAd);
}

void TamberAds::Initialize() {
    // Does nothing once configured or while a fetch is running. A fetch that failed leaves
    // isInitialized false, so a later call starts over.
    if (isInitialized || fetching_) return;
    CacheAdTemplates();
    // Set before the routine starts, because RunFetch clears it at its end: set afterwards, it
    // could stay on for good if the fetch ended at once.
    fetching_ = true;
    StartRoutine(RunFetch());
    // The flag outlives a failed fetch, so a retry does not subscribe a second time and handle
    // each scene change twice.
    if (!sceneSubscribed_) {
        GetWorld().Scenes().ActiveSceneChanged.Subscribe(this, &TamberAds::OnSceneChanged);
        sceneSubscribed_ = true;
    }
}

void TamberAds::OnTeardown() {
    // The event is static and outlives this manager, so a subscription left behind could call into
    // an object that is gone.
    OnVideoAdReady.Unsubscribe(this, &TamberAds::ShowVideoAd);
}

void TamberAds::CacheAdTemplates() {
    // The orientation names a folder between the fixed prefix and the template name, as in
    // TemplateFolder + orientation + "/IconAd". It is read when this runs, so a later change of
    // orientation does not swap the templates by itself.
    const std::string folder =
        std::string(TemplateFolder) + Tamberworks::ToString(SharedUtils::GameOrientation);
    engine::World& world = GetWorld();
    const auto load = [&](const char* name) -> std::shared_ptr<const engine::Template> {
        const std::string path = folder + name;
        auto found = world.Assets().Load<engine::Template>(path);
        // Said here and again at each show of the type; the templates come with the views.
        if (!found)
            SharedUtils::ShowWarning_Relay("The view template " + path +
                                           " is missing; its ads are not shown");
        // A missing template is returned as null and kept that way; the other types still load.
        return found;
    };
    IconAdTemplate = load("/IconAd");
    BannerAdTemplate = load("/BannerAd");
    InterstitialAdTemplate = load("/InterstitialAd");
    InterstitialVideoAdTemplate = load("/InterstitialVideoAd");
    NativeAdTemplate = load("/NativeAd");
    NativeVideoAdTemplate = load("/NativeVideoAd");
    VideoAdTemplate = load("/VideoAd");
}

// FetchProjectsMeta leaves through many early returns; awaiting it here gives them one place to
// clear the flag. The flag also covers the creative list request, since ConfigureBaseAds is
// awaited in turn.
engine::Routine TamberAds::RunFetch() {
    co_await FetchProjectsMeta();
    fetching_ = false; // however the fetch ended, a later Initialize() may try again
}

// First of two requests: it gets the project ids and promo messages, then hands them to
// ConfigureBaseAds for the creative rows. Each early return comes before isInitialized is set,
// which keeps a retry possible.
engine::Routine TamberAds::FetchProjectsMeta() {
    if (SharedUtils::ProjectID == -1) {
        SharedUtils::ShowError_Relay("Project Id Not Created. Sync Project First");
        co_return;
    }
    engine::HttpClient& http = GetWorld().GetServices().Http();
    const std::string url = http.ServerUrl(CrossPromoProtocol::ProjectListPath);
    if (url.empty()) {
        SharedUtils::ShowError_Relay("Cross-promotion not fetched: no project server address is set");
        co_return;
    }
    auto request = http.PostForm(url, CrossPromoProtocol::ProjectListForm(
                                          SharedUtils::ProjectID, SharedUtils::Signature,
                                          SharedUtils::Platform, SharedUtils::Brand, SharedUtils::Category));
    co_await request;
    if (!request->Succeeded()) {
        SharedUtils::ShowError_Relay(SharedUtils::MaskReply(request->ErrorText()));
        co_return;
    }
    const std::string text(request->Text());
    // Classified before reading, because ReadProjectList would try to read a refusal as well.
    if (ClassifyProjectList(text) != ProjectListKind::Data)
        co_return; // refusals and "nothing to promote" end quietly
    auto list = ReadProjectList(text);
    if (!list) {
        SharedUtils::ShowError_Relay("Cross-promotion project list could not be read");
        co_return;
    }
    co_await ConfigureBaseAds(std::move(list->Projects), std::move(list->Promos));
}

// Both lists are taken by value because the routine suspends at its request: the coroutine keeps
// its own copies, where references could dangle by the time the reply arrives.
engine::Routine TamberAds::ConfigureBaseAds(std::vector<int32_t> projectIds,
                                            std::vector<PromoText> promoTxt) {
    engine::HttpClient& http = GetWorld().GetServices().Http();
    auto request = http.PostForm(
        http.ServerUrl(CrossPromoProtocol::CreativeListPath),
        CrossPromoProtocol::CreativeListForm(projectIds, SharedUtils::Signature, SharedUtils::Platform));
    co_await request;
    if (!request->Succeeded()) {
        SharedUtils::ShowError_Relay(SharedUtils::MaskReply(request->ErrorText()));
        co_return;
    }
    const std::string text(request->Text());
    if (IsCreativeListRefusal(text)) {
        SharedUtils::ShowError_Relay(SharedUtils::MaskReply(text));
        co_return;
    }
    auto rows = ReadCreativeList(text);
    if (!rows) {
        // Configuring from nothing would also delete every cached project.
        SharedUtils::ShowError_Relay("Cross-promotion creative list could not be read");
        co_return;
    }

    // From here on an ad index is a position in this list. With projects {7, 3}, adData[0] is
    // project 7, and a 1 in IconAds means project 3.
    projects = projectIds;
    adData.clear();
    for (size_t i = 0; i < projects.size(); ++i) {
        const int32_t p = projects[i];
        const auto index = static_cast<int32_t>(i);
        // A project without any row still gets a record; skipping it would shift the index of each
        // project after it.
        AdData& d = adData.emplace_back();
        d.project = p;
        bool first = true;
        for (const CrossPromoURL& row : *rows) {
            if (row.Project != p) continue;
            // The project's first row supplies its name and store page, and the link lists are
            // gathered from all rows at once. Later rows only set the icon link and feed the
            // rotation lists.
            if (first) {
                first = false;
                d.name = row.Name;
                d.downloadLink = row.DownloadLink;
                d.promoMessage = GetPromoMessages(p, promoTxt);
                d.interstitialFileLink = GetLinks(p, static_cast<int32_t>(AdTypes::INTERSTITIAL), *rows);
                d.videoFileLink = GetLinks(p, static_cast<int32_t>(AdTypes::VIDEO), *rows);
                d.interstitialVideoLink =
                    GetLinks(p, static_cast<int32_t>(AdTypes::INTERSTITIALVIDEO), *rows);
            }
            // The type is a plain number from the server; a value with no case here adds nothing
            // to any list.
            switch (static_cast<AdTypes>(row.AdType)) {
            case AdTypes::ICON:
                d.iconFileLink = row.FileLink;
                if (!row.FileLink.empty()) {
                    // One icon serves both icon and banner ads, so the index enters both lists.
                    // Interstitial stills are shared with native ads in the same way, and
                    // interstitial videos with native video ads.
                    AddOnce(IconAds, index);
                    AddOnce(BannerAds, index);
                }
                break;
            case AdTypes::INTERSTITIAL:
                if (!row.FileLink.empty()) {
                    AddOnce(InterstitialAds, index);
                    AddOnce(NativeAds, index);
                }
                break;
            case AdTypes::VIDEO:
                if (!row.FileLink.empty()) AddOnce(VideoAds, index);
                break;
            case AdTypes::INTERSTITIALVIDEO:
                if (!row.FileLink.empty()) {
                    AddOnce(InterstitialVideoAds, index);
                    AddOnce(NativeVideoAds, index);
                }
                break;
            default:
                break;
            }
        }
    }
    // Must wait until all rows are read, since a project's icon row may come after its
    // interstitial row. It also has to precede the shuffle and the requests, which work on the
    // filtered lists.
    SkipProjectsWithoutTheirFiles();
    isInitialized = true;
    ShuffleAdCounters();
    // Relies on the projects list replaced above; run earlier, it would judge folders by the
    // previous list.
    CleanExtraAds();
    if (adData.empty()) {
        SharedUtils::ShowWarning_Relay("No Ids Fetched. Please check the server");
        co_return;
    }
    // Listeners find the records and shuffled lists in place, but this routine has not yet
    // requested any creative.
    OnAdsInitialized.Raise();
    if (IsEnabled(AdTypes::ICON)) RequestIconAd();
    if (IsEnabled(AdTypes::BANNER)) RequestBanneAd();
    if (IsEnabled(AdTypes::INTERSTITIAL)) RequestInterstitialAd();
    if (IsEnabled(AdTypes::INTERSTITIALVIDEO)) RequestInterstitialVideoAd();
    if (IsEnabled(AdTypes::VIDEO)) RequestVideoAd();
    if (IsEnabled(AdTypes::NATIVE)) RequestNativeAd();
    if (IsEnabled(AdTypes::NATIVEVIDEO)) RequestNativeVideoAd();
}

// Every ad type but the video needs the project's icon, and the interstitial
// video its still image after the video: a project without them would leave
// its type waiting forever, so it sits out that type's rotation.
void TamberAds::SkipProjectsWithoutTheirFiles() {
    const auto drop = [this](std::vector<int32_t>& list, auto lacks) {
        // Only the rotation entry goes. The record stays in adData, so the indices held by the
        // other lists remain valid.
        std::erase_if(list, [&](int32_t k) { return lacks(adData[static_cast<size_t>(k)]); });
    };
    const auto noIcon = [](const AdData& d) { return d.iconFileLink.empty(); };
    // One usable still is enough: links {"", "42/a.png"} pass, while an empty list or one of empty
    // links only is dropped.
    const auto noIconOrStill = [](const AdData& d) {
        return d.iconFileLink.empty() ||
               std::none_of(d.interstitialFileLink.begin(), d.interstitialFileLink.end(),
                            [](const std::string& link) { return !link.empty(); });
    };
    drop(InterstitialAds, noIcon);
    drop(NativeAds, noIcon);
    drop(NativeVideoAds, noIcon);
    drop(InterstitialVideoAds, noIconOrStill);
}

// seedValue starts at -1 and rises before each use, so on the first run IconAds gets seed 0 and
// NativeVideoAds seed 6. An empty list uses up its seed too, and changing the order of the lists
// here changes which seed each one gets. Only the indices move; adData keeps its order.
void TamberAds::ShuffleAdCounters() {
    for (std::vector<int32_t>* list : {&IconAds, &BannerAds, &InterstitialAds, &InterstitialVideoAds,
                                       &VideoAds, &NativeAds, &NativeVideoAds}) {
        seedValue += 1;
        TamberUtils::Shuffle(*list, seedValue);
    }
}

std::vector<std::string> TamberAds::GetLinks(int32_t project, int32_t adType,
                                             const std::vector<CrossPromoURL>& url) {
    std::vector<std::string> links;
    for (const CrossPromoURL& row : url) {
        // Row order is kept and empty links are copied too, so a user of the list has to test each
        // link.
        if (row.AdType == adType && row.Project == project) links.push_back(row.FileLink);
    }
    return links;
}

std::optional<std::vector<std::string>> TamberAds::GetPromoMessages(int32_t project,
                                                                    const std::vector<PromoText>& promoText) {
    std::vector<std::string> messages;
    for (const PromoText& text : promoText) {
        if (text.Project == project) messages.push_back(text.PromoMessage);
    }
    // Absent rather than empty, so that a present list holds at least one message.
    if (messages.empty()) return std::nullopt;
    return messages;
}

void TamberAds::CleanExtraAds() {
    for (const std::string& folder : Cache().CleanFoldersNotIn(projects))
        SharedUtils::ShowMessage_Relay("Removed cached creatives of project " + folder);
}

// Takes a position in adData, not a project id. The range test also covers -1, the value the
// current positions start with.
std::string TamberAds::GetPromoText(int adIndex) {
    if (adIndex < 0 || static_cast<size_t>(adIndex) >= adData.size()) return {};
    const auto& messages = adData[static_cast<size_t>(adIndex)].promoMessage;
    if (!messages || messages->empty()) return {}; // a project without messages shows none
    // The upper bound passed is the count, so the indexing below depends on Between leaving it
    // out: three messages pass 0 and 3, and the pick has to be 0, 1 or 2.
    const int pick = GetWorld().GetRandom().Between(0, static_cast<int>(messages->size()));
    return (*messages)[static_cast<size_t>(pick)];
}

// Built anew at each call; this loses nothing, as a CreativeCache holds only its root path.
CreativeCache TamberAds::Cache() const {
    return CreativeCache(GetWorld().GetServices().App().DataFolder);
}

// An empty string stands for a refused link, and FileExists answers false to it. A path returned
// here says nothing about whether the file exists.
std::string TamberAds::CachePath(const std::string& link) const {
    auto path = Cache().ResolveLink(link);
    return path ? path->string() : std::string();
}

bool TamberAds::FileExists(const std::string& path) const {
    return !path.empty() && Cache().HoldsFile(path);
}

// Calling an unset std::function throws, so this and the three forwarders below test the host's
// call first. An unset switch makes the type count as disabled, and an unset report or restart
// does nothing.
bool TamberAds::IsEnabled(AdTypes adType) const {
    return host_.IsTypeEnabled && host_.IsTypeEnabled(adType);
}

void TamberAds::RestartInterstitialInterval() {
    if (host_.RestartInterval) host_.RestartInterval();
}

void TamberAds::ReportDisplayed(AdTypes adType, const std::string& applicationName) {
    if (host_.AdDisplayed) host_.AdDisplayed(adType, applicationName);
}

void TamberAds::ReportClicked(AdTypes adType, const std::string& applicationName) {
    if (host_.AdClicked) host_.AdClicked(adType, applicationName);
}

} // namespace Tamberworks::TamberAds
