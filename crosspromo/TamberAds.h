#pragma once
// The cross-promotion manager: fetches the projects to promote and their
// creative rows from the project server, keeps one AdData per project and a
// rotation list per ad type (shuffled with seeds 0..6 at the first
// configuration, then 7, 8, ... as lists run out), downloads each type's next
// creative into the cache (reusing files younger than 168 hours), marks the
// type ready when all its files are there, and cleans folders of projects
// no longer promoted. The show and destroy operations (the display control)
// are in TamberAdsDisplay.cpp; downloads in TamberAdsRequests.cpp.
//
// The mediation wrapper adds it to its own object and hands it a
// CrossPromoHost before Initialize().

#include "crosspromo/AdViewContracts.h"
#include "crosspromo/CreativeBudget.h"
#include "crosspromo/CreativeCache.h"
#include "crosspromo/CrossPromoHost.h"
#include "crosspromo/CrossPromoRecords.h"

#include "kit/SharedTypes.h"

#include "engine/assets/Texture.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <vector>

namespace engine {
struct Scene;
}

namespace Tamberworks::TamberAds {

class TamberAds : public engine::Behaviour {
public:
    static constexpr const char* TypeName = "TamberAds";
    static constexpr const char* TemplateFolder = "Tamberworks/AdRelay/TamberAds/Prefabs/";

    int32_t currentIcon = -1, currentBanner = -1, currentInterstitial = -1, currentInterstitialVideo = -1,
            currentVideo = -1, currentNative = -1, currentNativeVideo = -1;
    int32_t seedValue = -1;
    bool isIconAdReady = false, isBannerAdReady = false, isInterstitialAdReady = false,
         isInterstitialVideoAdReady = false, isVideoAdReady = false, isNativeAdReady = false,
         isNativeVideoAdReady = false;
    std::vector<int32_t> IconAds, BannerAds, InterstitialAds, InterstitialVideoAds, VideoAds, NativeAds,
        NativeVideoAds;
    std::vector<int32_t> projects;
    std::vector<AdData> adData;

    std::shared_ptr<const engine::Texture> icon, bannerIcon, interstitialIcon, interstitialAdImage,
        nativeIcon, nativeAdImage;
    std::shared_ptr<const engine::Template> IconAdTemplate, BannerAdTemplate, InterstitialAdTemplate,
        InterstitialVideoAdTemplate, NativeAdTemplate, NativeVideoAdTemplate, VideoAdTemplate;
    engine::Ref<engine::SceneObject> iconAdView, bannerAdView, interstitialAdView, interstitialVideoAdView,
        nativeAdView, nativeVideoAdView, videoView;

    static inline engine::Event<> OnAdsInitialized;
    static inline engine::Event<> OnAdsInitializeFailed; // never raised
    static inline engine::Event<> OnVideoAdReady;
    static inline engine::Event<Shared::AdTypes> OnAdDisplayed; // never raised

    bool isInitialized = false;
    int32_t iconFilesCounter = 0, bannerFilesCounter = 0, interstitialFilesCounter = 0,
            interstitialVideoFilesCounter = 0, videoFilesCounter = 0, nativeFilesCounter = 0,
            nativeVideoFilesCounter = 0;

    static void Methods(engine::MethodTable& m);

    void SetHost(CrossPromoHost host) { host_ = std::move(host); }

    // Start-up and configuration.
    void Initialize();
    engine::Routine FetchProjectsMeta();
    engine::Routine ConfigureBaseAds(std::vector<int32_t> projectIds, std::vector<PromoText> promoTxt);
    void CacheAdTemplates();
    void ShuffleAdCounters();
    static std::vector<std::string> GetLinks(int32_t project, int32_t adType,
                                             const std::vector<CrossPromoURL>& url);
    static std::optional<std::vector<std::string>> GetPromoMessages(int32_t project,
                                                                    const std::vector<PromoText>& promoText);
    void CleanExtraAds();

    // Requests: each prepares the next creative of its type.
    void RequestIconAd();
    void RequestBanneAd();
    void RequestInterstitialAd();
    void RequestInterstitialVideoAd();
    void RequestVideoAd();
    void RequestNativeAd();
    void RequestNativeVideoAd();
    void AdRequestHandler(Shared::AdTypes adType);
    engine::Routine AdDownloadHandler(std::string downloadURL, std::string saveLink, Shared::AdTypes adType,
                                      int totalFiles, CreativeKind kind);
    static bool IsFileFresh(double hours) { return CreativeCache::IsFileFresh(hours); }
    void SetNextAdCounter(Shared::AdTypes adType);
    void AdRequestCompleted(Shared::AdTypes adType, int TotalFiles);
    std::string GetPromoText(int adIndex);
    bool FileExists(const std::string& path) const;

    // Display control.
    void ShowIconAd();
    void ShowBannerAd();
    bool ShowInterstitialAd();
    bool ShowInterstitialVideoAd();
    void ShowVideoAd();
    void ShowVideoWithPosition(float PosX, float PosY);
    bool ShowNativeAd();
    bool ShowNativeAdWithPosition(float PosX, float PosY);
    bool ShowNativeVideoAd();
    void DestroyAd(Shared::AdTypes adType);
    void OnSceneChanged(const engine::Scene& current, const engine::Scene& next);

    // For the views: the wrapper's interval and analytics, through the host.
    void RestartInterstitialInterval();
    void ReportDisplayed(Shared::AdTypes adType, const std::string& applicationName);
    void ReportClicked(Shared::AdTypes adType, const std::string& applicationName);

    // The cache under the persistent data folder; the path a link has in it.
    CreativeCache Cache() const;
    std::string CachePath(const std::string& link) const;
    // Downloads on their way (for tests and diagnostics).
    int DownloadsInFlight() const { return downloadsInFlight_; }

    void OnTeardown() override;
    // Routines end with a deactivated object: a fetch cut short is no longer on its way.
    void OnDeactivated() override { fetching_ = false; }

private:
    struct TypeSlot {
        std::vector<int32_t>* List;
        int32_t* Position;
        bool* Ready;
        int32_t* FilesCounter;
    };
    struct CreativeFile {
        std::string Link;
        CreativeKind Kind;
    };
    engine::Routine RunFetch();
    std::optional<TypeSlot> SlotOf(Shared::AdTypes adType);
    void Request(Shared::AdTypes adType);
    std::vector<CreativeFile> FilesOfRequest(Shared::AdTypes adType, const AdData& d) const;
    void SkipProjectsWithoutTheirFiles();
    // The current creative of a type, or none before its first request.
    AdData* CurrentCreative(Shared::AdTypes adType, int* adIndex = nullptr);
    bool IsEnabled(Shared::AdTypes adType) const;
    // The cache path of a link when the file is there and passes the budget;
    // a refused file is logged, removed and its type moves on.
    std::optional<std::string> UsableFile(const std::string& link, CreativeKind kind, Shared::AdTypes adType);
    std::shared_ptr<const engine::Texture> PictureOf(const std::string& path) const;
    // A creative's icon and current still, both usable, or nothing.
    std::optional<std::pair<std::string, std::string>> IconAndStill(const AdData& creative,
                                                                    Shared::AdTypes adType);
    // The shared interval between interstitials has run out; says so when not.
    bool IntervalAllowsInterstitial() const;
    engine::SceneObject* ViewFor(engine::Ref<engine::SceneObject>& view,
                                 const std::shared_ptr<const engine::Template>& source, bool alwaysNew);
    template <class Contract> Contract* ContractOf(engine::SceneObject* view, const char* typeName);
    template <class Contract> void DestroyViews(bool releaseTarget);
    void WaitForVideo();
    // The video ad, placed at `position` when one is given.
    void ShowVideo(std::optional<std::pair<float, float>> position, const char* notEnabledText);
    bool ShowNativeAdWithPosition(float PosX, float PosY, bool positioned);

    CrossPromoHost host_;
    bool sceneSubscribed_ = false;
    bool fetching_ = false; // one fetch at a time
    int downloadsInFlight_ = 0;
};

} // namespace Tamberworks::TamberAds
