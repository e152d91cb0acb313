#pragma once
// The framework's project settings record: which project this build is on the
// maker's server, the store platform, the per-platform identity, ad and
// cross-promotion switches, links, pacing options and ad placements.
//
// Loaded once per run from the resource "Tamberworks/Playframe/PFKSettings"
// (defaults when it is missing or not a settings record); the server may
// override parts of it in memory for the run, never on disk.

#include "kit/AdPlacements.h"
#include "kit/ProjectInfo.h"
#include "kit/SharedTypes.h"

#include "engine/assets/Texture.h"
#include "engine/base/Status.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tamberworks::Playframe {

enum class CampaignType : int32_t {
    LocalCampaign = 0,
    BrandCampaign = 1,
    CategoryCampaign = 2,
    UniversalCampaign = 3
};
enum class Stage : int32_t { TESTING = 0, PRODUCTION = 1 };

class PFKSettings {
public:
    static constexpr const char* ResourcePath = "Tamberworks/Playframe/PFKSettings";
    static constexpr const char* NotFetched = "Not Fetched";

    std::string UserSignature;
    int32_t ProjectID = 0;
    Shared::Platforms Platform = Shared::Platforms::Google;
    Shared::Orientation ProjectOrientation = Shared::Orientation::Landscape;
    ProjectInfo ProjectData_Google;
    ProjectInfo ProjectData_Apple;
    ProjectInfo ProjectData_Amazon;
    ProjectInfo ProjectData_UDP;
    std::string Icon; // a texture resource path; nothing here draws it
    bool EnableAdvertisements = false;
    bool EnableTestAds = false;
    bool EnableCrossPromo = false;
    Playframe::CampaignType CampaignType = Playframe::CampaignType::LocalCampaign;
    Playframe::CampaignType ReceiveUniversalAds = Playframe::CampaignType::UniversalCampaign;
    bool EnableLogs = false;
    std::string RateUs_Google = NotFetched;
    std::string RateUs_Amazon = NotFetched;
    std::string RateUs_Apple = NotFetched;
    std::string MoreGames_Google = NotFetched;
    std::string MoreGames_Amazon = NotFetched;
    std::string MoreGames_Apple = NotFetched;
    std::string SocialMedia_Facebook = NotFetched;
    std::string SocialMedia_Instagram = NotFetched;
    std::string SocialMedia_Youtube = NotFetched;
    std::string PromoText_1;
    std::string PromoText_2;
    std::string PromoText_3;
    std::vector<std::string> InterstitialAds;      // texture resource paths
    std::vector<std::string> InterstitialVideoAds; // video resource paths
    std::vector<std::string> VideoAds;             // video resource paths
    bool EnableGameStore = false;
    bool FadeTransition = true;
    float FadeSpeed = 1.5f;
    float DefaultTimeScale = 1.0f;
    float PauseTimeScale = 0.01f;
    bool LockLevels = true;
    int32_t PlayableLevels = 10;
    bool LockPlayers = true;
    int32_t TotalPlayers = 3;
    std::vector<AdPlacements> AdPlacement;
    Stage ProjectStage = Stage::TESTING;

    template <class V> void Fields(V& v) {
        v("UserSignature", UserSignature);
        v("ProjectID", ProjectID);
        v("Platform", Platform);
        v("ProjectOrientation", ProjectOrientation);
        v("ProjectData_Google", ProjectData_Google);
        v("ProjectData_Apple", ProjectData_Apple);
        v("ProjectData_Amazon", ProjectData_Amazon);
        v("ProjectData_UDP", ProjectData_UDP);
        v("Icon", Icon);
        v("EnableAdvertisements", EnableAdvertisements);
        v("EnableTestAds", EnableTestAds);
        v("EnableCrossPromo", EnableCrossPromo);
        v("CampaignType", CampaignType);
        v("ReceiveUniversalAds", ReceiveUniversalAds);
        v("EnableLogs", EnableLogs);
        v("RateUs_Google", RateUs_Google);
        v("RateUs_Amazon", RateUs_Amazon);
        v("RateUs_Apple", RateUs_Apple);
        v("MoreGames_Google", MoreGames_Google);
        v("MoreGames_Amazon", MoreGames_Amazon);
        v("MoreGames_Apple", MoreGames_Apple);
        v("SocialMedia_Facebook", SocialMedia_Facebook);
        v("SocialMedia_Instagram", SocialMedia_Instagram);
        v("SocialMedia_Youtube", SocialMedia_Youtube);
        v("PromoText_1", PromoText_1);
        v("PromoText_2", PromoText_2);
        v("PromoText_3", PromoText_3);
        v("InterstitialAds", InterstitialAds);
        v("InterstitialVideoAds", InterstitialVideoAds);
        v("VideoAds", VideoAds);
        v("EnableGameStore", EnableGameStore);
        v("FadeTransition", FadeTransition);
        v("FadeSpeed", FadeSpeed);
        v("DefaultTimeScale", DefaultTimeScale);
        v("PauseTimeScale", PauseTimeScale);
        v("LockLevels", LockLevels);
        v("PlayableLevels", PlayableLevels);
        v("LockPlayers", LockPlayers);
        v("TotalPlayers", TotalPlayers);
        v("AdPlacement", AdPlacement);
        v("ProjectStage", ProjectStage);
    }

    // The loaded record: on first use from the resource, else defaults.
    static PFKSettings& Instance();
    // Uses a settings record from a file instead of the resource (a staging
    // configuration, say). False, with the reason logged, when it cannot be read;
    // the record in use is then unchanged.
    static bool LoadFromFile(const std::filesystem::path& file);
    // Forgets the loaded record, so the next use loads again.
    static void ResetInstance();

    static std::string GetSignature() { return Instance().UserSignature; }
    static int32_t GetProjectID() { return Instance().ProjectID; }
    static Shared::Platforms GetPlatform() { return Instance().Platform; }
    static Stage GetProjectStage() { return Instance().ProjectStage; }
    static bool IsAdvertisementsEnabled() { return Instance().EnableAdvertisements; }
    static bool IsCrossPromoEnabled() { return Instance().EnableCrossPromo; }
    static bool IsGameStoreEnabled() { return Instance().EnableGameStore; }
    static bool EnableFadeTransition() { return Instance().FadeTransition; }
    static bool GetLockLevels() { return Instance().LockLevels; }
    static bool GetLockPlayers() { return Instance().LockPlayers; }
    static float GetFadeSpeed() { return Instance().FadeSpeed; }
    static float GetDefaultTimeScale() { return Instance().DefaultTimeScale; }
    static float GetPauseTimeScale() { return Instance().PauseTimeScale; }
    static int32_t GetPlayableLevels() { return Instance().PlayableLevels; }
    static int32_t GetTotalPlayers() { return Instance().TotalPlayers; }

    // The identity of the build's platform (an empty record for an unknown one).
    static ProjectInfo GetProjectInfo();
    static ProjectInfo GetProjectInfoExplicit(Shared::Platforms platform);
    static Shared::Brands GetBrand();
    // "Tamberworks/BrandLogo/<brand name>", or none without such a texture.
    static std::shared_ptr<const engine::Texture> GetBrandLogo();
    static std::string GetRateUsURL();
    static std::optional<std::string> GetMoreGamesURL();
    static std::string GetFacebookURL() { return Instance().SocialMedia_Facebook; }
    static std::string GetInstagramURL() { return Instance().SocialMedia_Instagram; }
    static std::string GetYoutubeURL() { return Instance().SocialMedia_Youtube; }
    // The first placement of that name, in list order, or none.
    static std::optional<AdPlacements> GetPlacementByName(Shared::PlacementNames placementName);
    // Checks the signature it is given (the stored one only when that is what is
    // passed); fails with the message the player is shown.
    static engine::Status ValidateSignature(std::string_view signature);

    static void CopyGoogleSettingstoOthers();
    static void ResetAllSettings();
    static void OverrideProjectSettings(bool enableTestAds, bool enableAdvertismenets, bool enableCrosspromo,
                                        bool enableLogs, Playframe::CampaignType campaignType,
                                        Playframe::CampaignType campaignOverride);
    static void OverridePlacements(std::vector<AdPlacements> placements);
    // Copies the project identity into the shared statics and, through the
    // forwarder the advertising subsystem installs, the mediation settings.
    static void OverrideSharedData();
    using IdentityForwarder = void (*)(Shared::Platforms platform, bool enableLogs, Shared::Brands brand);
    static void SetIdentityForwarder(IdentityForwarder forwarder) { forwarder_ = forwarder; }
    static void SetTotalPlayers(int32_t PlayersCount);
    static void ResetAdvertisementsData();

private:
    static inline std::unique_ptr<PFKSettings> instance_;
    static inline IdentityForwarder forwarder_ = nullptr;
};

} // namespace Tamberworks::Playframe

ENGINE_ENUM_NAMES(Tamberworks::Playframe::CampaignType, ENGINE_ENUM_VALUE(LocalCampaign),
                  ENGINE_ENUM_VALUE(BrandCampaign), ENGINE_ENUM_VALUE(CategoryCampaign),
                  ENGINE_ENUM_VALUE(UniversalCampaign))
ENGINE_ENUM_NAMES(Tamberworks::Playframe::Stage, ENGINE_ENUM_VALUE(TESTING), ENGINE_ENUM_VALUE(PRODUCTION))
