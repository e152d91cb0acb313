#pragma once
// The mediation wrapper's settings record: signature, brand and platform, the
// minimum interval between interstitials, the ad network keys per platform,
// the banner request, and which cross-promotion ad types may show. Loaded once
// per run from "Tamberworks/AdRelay/RelaySettings" (defaults when missing);
// the project settings push platform, log switch and brand into it at start-up.

#include "kit/SharedTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Tamberworks::Relay {

enum class BannerSizes : int32_t { LARGE = 1, RECTANGLE = 2, BANNER = 3, SMART = 4 };

struct BannerData {
    std::string Platform;
    int32_t BannerSize = 0;
    int32_t BannerPosition = 0; // 1 top, 2 bottom
    float AdTimer = 0.0f;
    template <class V> void Fields(V& v) {
        v("Platform", Platform);
        v("BannerSize", BannerSize);
        v("BannerPosition", BannerPosition);
        v("AdTimer", AdTimer);
    }
};

struct AdIdData {
    std::string Platform;
    std::string Network;
    std::string AdKey;
    template <class V> void Fields(V& v) {
        v("Platform", Platform);
        v("Network", Network);
        v("AdKey", AdKey);
    }
};

struct AdIds {
    std::string ISKey, AdmobAppId, FBAppId, GAGameKey, GASecretKey, FPGameId, FPAPIKey;
    AdIds() = default;
    AdIds(std::string isKey, std::string admobAppId, std::string fbAppId, std::string gaGameKey,
          std::string gaSecretKey, std::string fpGameId, std::string fpApiKey)
        : ISKey(std::move(isKey)), AdmobAppId(std::move(admobAppId)), FBAppId(std::move(fbAppId)),
          GAGameKey(std::move(gaGameKey)), GASecretKey(std::move(gaSecretKey)), FPGameId(std::move(fpGameId)),
          FPAPIKey(std::move(fpApiKey)) {}
    template <class V> void Fields(V& v) {
        v("ISKey", ISKey);
        v("AdmobAppId", AdmobAppId);
        v("FBAppId", FBAppId);
        v("GAGameKey", GAGameKey);
        v("GASecretKey", GASecretKey);
        v("FPGameId", FPGameId);
        v("FPAPIKey", FPAPIKey);
    }
};

struct AdmobIds {
    std::string AppID;
    template <class V> void Fields(V& v) { v("AppID", AppID); }
};

struct GameAnalyticsIds {
    std::string GameKey;
    std::string SecretKey;
    template <class V> void Fields(V& v) {
        v("GameKey", GameKey);
        v("SecretKey", SecretKey);
    }
};

class RelaySettings {
public:
    static constexpr const char* ResourcePath = "Tamberworks/AdRelay/RelaySettings";
    static constexpr const char* RelaySettingsAssetName = "RelaySettings";
    static constexpr const char* RelaySettingsPath = "Resources/Tamberworks/AdRelay";
    static constexpr const char* RelaySettingsAssetExtension = ".asset";

    bool EnablePlugin = false;
    std::string UserSignature;
    std::string BundleIdentifier;
    Shared::Brands Brand = Shared::Brands::EmberpeakGames;
    Shared::Platforms Platform = Shared::Platforms::Google;
    bool EnableTimer = true;
    float TimerValue = 20.0f;
    std::string MEDKEY_Google;
    std::string MEDKEY_Amazon;
    std::string MEDKEY_Apple;
    AdmobIds AdmobIDs_Google;
    AdmobIds AdmobIDs_Amazon;
    AdmobIds AdmobIDs_Apple;
    std::string Facebook_AppID;
    std::string FramePlay_GameID;
    std::string FramePlay_APIKey;
    GameAnalyticsIds GameAnalyticsIDs_Google;
    GameAnalyticsIds GameAnalyticsIDs_Amazon;
    GameAnalyticsIds GameAnalyticsIDs_Apple;
    AdIds Google_IDs;
    AdIds Amazon_IDs;
    AdIds Apple_IDs;
    BannerData banner_Google;
    BannerData banner_Apple;
    BannerData banner_Amazon;
    std::string error;
    std::vector<std::string> SKAdNetworkIDs;
    Relay::BannerSizes BannerSize = Relay::BannerSizes::SMART;
    int32_t BannerPosition = 2;
    bool enableIconAd = false;
    bool enableBannerAd = false;
    bool enableInterstitialAd = true;
    bool enableIntersitialVideoAd = true;
    bool enableVideoAd = true;
    bool enableNativeAd = true;
    bool enableNativeVideoAd = true;
    bool Logs = false;
    bool Validation = false;

    template <class V> void Fields(V& v) {
        v("EnablePlugin", EnablePlugin);
        v("UserSignature", UserSignature);
        v("BundleIdentifier", BundleIdentifier);
        v("Brand", Brand);
        v("Platform", Platform);
        v("EnableTimer", EnableTimer);
        v("TimerValue", TimerValue);
        v("MEDKEY_Google", MEDKEY_Google);
        v("MEDKEY_Amazon", MEDKEY_Amazon);
        v("MEDKEY_Apple", MEDKEY_Apple);
        v("AdmobIDs_Google", AdmobIDs_Google);
        v("AdmobIDs_Amazon", AdmobIDs_Amazon);
        v("AdmobIDs_Apple", AdmobIDs_Apple);
        v("Facebook_AppID", Facebook_AppID);
        v("FramePlay_GameID", FramePlay_GameID);
        v("FramePlay_APIKey", FramePlay_APIKey);
        v("GameAnalyticsIDs_Google", GameAnalyticsIDs_Google);
        v("GameAnalyticsIDs_Amazon", GameAnalyticsIDs_Amazon);
        v("GameAnalyticsIDs_Apple", GameAnalyticsIDs_Apple);
        v("Google_IDs", Google_IDs);
        v("Amazon_IDs", Amazon_IDs);
        v("Apple_IDs", Apple_IDs);
        v("banner_Google", banner_Google);
        v("banner_Apple", banner_Apple);
        v("banner_Amazon", banner_Amazon);
        v("error", error);
        v("SKAdNetworkIDs", SKAdNetworkIDs);
        v("BannerSize", BannerSize);
        v("BannerPosition", BannerPosition);
        v("enableIconAd", enableIconAd);
        v("enableBannerAd", enableBannerAd);
        v("enableInterstitialAd", enableInterstitialAd);
        v("enableIntersitialVideoAd", enableIntersitialVideoAd);
        v("enableVideoAd", enableVideoAd);
        v("enableNativeAd", enableNativeAd);
        v("enableNativeVideoAd", enableNativeVideoAd);
        v("Logs", Logs);
        v("Validation", Validation);
    }

    static RelaySettings& Instance();
    static void ResetInstance();

    static std::string GetSignature() { return Instance().UserSignature; }
    static Shared::Brands GetBrand() { return Instance().Brand; }
    static Shared::Platforms GetPlatform() { return Instance().Platform; }
    static bool IsAdTimerEnabled() { return Instance().EnableTimer; }
    static float GetAdTimer() { return Instance().TimerValue; }
    static std::string GetMediationKey_Google() { return Instance().MEDKEY_Google; }
    static std::string GetMediationKey_Apple() { return Instance().MEDKEY_Apple; }
    static std::string GetFacebookKey() { return Instance().Facebook_AppID; }
    static bool GetLogs() { return Instance().Logs; }
    static bool GetValidation() { return Instance().Validation; }
    static int32_t GetBannerPosition() { return Instance().BannerPosition; }
    static bool EnableIconAd() { return Instance().enableIconAd; }
    static bool EnableBannerAd() { return Instance().enableBannerAd; }
    static bool EnableInterstitialAd() { return Instance().enableInterstitialAd; }
    static bool EnableIntersitialVideoAd() { return Instance().enableIntersitialVideoAd; }
    static bool EnableVideoAd() { return Instance().enableVideoAd; }
    static bool EnableNativeAd() { return Instance().enableNativeAd; }
    static bool EnableNativeVideoAd() { return Instance().enableNativeVideoAd; }
    // Google's app id on Google and Amazon builds, Apple's on Apple, else empty.
    static std::string GetAdmobAppID();
    // The banner size by name; any value outside the four gives SMART.
    static BannerSizes GetBannerSize();

    static void SetBrand(Shared::Brands brand) { Instance().Brand = brand; }
    static void SetLogs(bool logs) { Instance().Logs = logs; }
    static void SetPlatform(Shared::Platforms platform) { Instance().Platform = platform; }
    static void DisablePlugin() { Instance().EnablePlugin = false; }
    // Turns the interstitial interval on; takes its length only from a row
    // for this build's own platform.
    static void SetAdTimer(float timer, Shared::Platforms platform);

    // The project server's mediation rows: banner rows per platform (each also
    // setting the interval), then the key rows, from which the active keys,
    // the analytics and social services' keys and the banner request follow.
    // Unknown platforms and networks are skipped. In memory only: nothing is
    // written back, and no key reaches a log line.
    static void SetMediationDataFromServer(const std::vector<BannerData>& bannerData,
                                           const std::vector<AdIdData>& adIdData);
    static void SetMediationIDs();
    static void SetBannerValues();
    static void OverrideMediationKeys(const std::vector<Shared::MediationData>& data);
    // "testing" turns logs and the integration check on, "production" off; any
    // other stage text leaves both.
    static void SetBuildTimeParameters(std::string signature, Shared::Brands brand,
                                       Shared::Platforms platform, std::string_view buildStage);
    // By the record's own signature: 35 to 55 characters.
    static bool ValidateSignature(std::string_view signature, std::string& errorMessage);
    // By the record's brand: the application identifier names it.
    static bool ValidateBrand(Shared::Brands brand, std::string& errorMessage);
    static bool CanGetIDs();
    static bool CanSyncMediationKey();

private:
    static inline std::unique_ptr<RelaySettings> instance_;
};

} // namespace Tamberworks::Relay

ENGINE_ENUM_NAMES(Tamberworks::Relay::BannerSizes, ENGINE_ENUM_VALUE(LARGE), ENGINE_ENUM_VALUE(RECTANGLE),
                  ENGINE_ENUM_VALUE(BANNER), ENGINE_ENUM_VALUE(SMART))
