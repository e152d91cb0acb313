// The mediation settings' server-data operations: the rows the project server
// sends, the keys derived from them, and the checks of the record's identity.

#include "ads/RelaySettings.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/EngineServices.h"

#include <algorithm>
#include <cctype>

namespace Tamberworks::Relay {
namespace {

using Shared::Platforms;

// White space alone gives an empty string, which the callers treat as no value. The cast to
// unsigned char is needed because isspace is undefined for negative char values.
std::string Trimmed(std::string_view text) {
    const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

// Gives a pointer into the record itself, so the caller writes the row straight into it. Names
// match exactly, including case, and UDP has no banner slot although it has a key slot.
BannerData* BannerSlot(RelaySettings& s, std::string_view platform) {
    if (platform == "Google") return &s.banner_Google;
    if (platform == "Apple") return &s.banner_Apple;
    if (platform == "Amazon") return &s.banner_Amazon;
    return nullptr;
}

// UDP builds share the Amazon keys.
AdIds* KeySlot(RelaySettings& s, std::string_view platform) {
    if (platform == "Google") return &s.Google_IDs;
    if (platform == "Apple") return &s.Apple_IDs;
    if (platform == "Amazon" || platform == "UDP") return &s.Amazon_IDs;
    return nullptr;
}

// The network text of a key row is the name of the AdIds member it fills; a new member needs a
// line here before the server can set it.
std::string* KeyField(AdIds& ids, std::string_view network) {
    if (network == "ISKey") return &ids.ISKey;
    if (network == "AdmobAppId") return &ids.AdmobAppId;
    if (network == "FBAppId") return &ids.FBAppId;
    if (network == "GAGameKey") return &ids.GAGameKey;
    if (network == "GASecretKey") return &ids.GASecretKey;
    if (network == "FPGameId") return &ids.FPGameId;
    if (network == "FPAPIKey") return &ids.FPAPIKey;
    return nullptr;
}

// Both ends are included: 35 and 55 characters pass, 34 and 56 do not.
bool SignatureLengthFits(const std::string& signature) {
    return signature.size() >= 35 && signature.size() <= 55;
}

// Null while no world is current, so the settings can be filled and checked without running
// services.
engine::EngineServices* Services() {
    engine::World* world = engine::World::Current();
    return world ? &world->GetServices() : nullptr;
}

} // namespace

// The rows replace the old data rather than merge with it: the slots are cleared first, so a
// platform without a row ends up empty. When two rows name the same slot, the later one wins. The
// caller must therefore pass only rows that were read successfully.
void RelaySettings::SetMediationDataFromServer(const std::vector<BannerData>& bannerData,
                                               const std::vector<AdIdData>& adIdData) {
    auto& s = Instance();
    s.banner_Google = s.banner_Apple = s.banner_Amazon = BannerData();
    for (const BannerData& row : bannerData) {
        BannerData* slot = BannerSlot(s, row.Platform);
        if (!slot) continue;
        *slot = row;
        // BannerSlot has let through only Google, Apple and Amazon, which are all Platforms
        // values, so the parsed result is used without a check.
        SetAdTimer(row.AdTimer, *TryParse<Platforms>(row.Platform));
    }
    s.Google_IDs = s.Amazon_IDs = s.Apple_IDs = AdIds();
    for (const AdIdData& row : adIdData) {
        AdIds* ids = KeySlot(s, row.Platform);
        std::string* field = ids ? KeyField(*ids, row.Network) : nullptr;
        if (field) *field = row.AdKey;
    }
    // Must come after all key rows are stored, since the active keys are derived from the three
    // slots filled above.
    SetMediationIDs();
}

// Derives the active values from the per-platform slots. The mediation, Admob and analytics values
// are overwritten even by empty ones, while the Facebook and FramePlay values keep what they had
// when no slot supplies an id.
void RelaySettings::SetMediationIDs() {
    auto& s = Instance();
    s.MEDKEY_Google = Trimmed(s.Google_IDs.ISKey);
    s.MEDKEY_Amazon = Trimmed(s.Amazon_IDs.ISKey);
    s.MEDKEY_Apple = Trimmed(s.Apple_IDs.ISKey);
    s.AdmobIDs_Google = AdmobIds{Trimmed(s.Google_IDs.AdmobAppId)};
    s.AdmobIDs_Amazon = AdmobIds{Trimmed(s.Amazon_IDs.AdmobAppId)};
    s.AdmobIDs_Apple = AdmobIds{Trimmed(s.Apple_IDs.AdmobAppId)};
    // The last platform with a value wins: Google, then Amazon, then Apple.
    // A value is judged trimmed: white space alone is no id and overwrites none.
    for (const AdIds* ids : {&s.Google_IDs, &s.Amazon_IDs, &s.Apple_IDs}) {
        // With "111" for Google and "222" for Apple the result is "222"; if Apple's value is only
        // spaces, "111" stays.
        if (std::string id = Trimmed(ids->FBAppId); !id.empty()) s.Facebook_AppID = std::move(id);
    }
    for (const AdIds* ids : {&s.Google_IDs, &s.Amazon_IDs, &s.Apple_IDs}) {
        std::string id = Trimmed(ids->FPGameId);
        // Id and API key are taken together from one platform. Skipping on an empty id keeps a
        // later platform's lone API key from being paired with an earlier platform's id.
        if (id.empty()) continue;
        s.FramePlay_GameID = std::move(id);
        s.FramePlay_APIKey = Trimmed(ids->FPAPIKey);
    }
    s.GameAnalyticsIDs_Google =
        GameAnalyticsIds{Trimmed(s.Google_IDs.GAGameKey), Trimmed(s.Google_IDs.GASecretKey)};
    s.GameAnalyticsIDs_Amazon =
        GameAnalyticsIds{Trimmed(s.Amazon_IDs.GAGameKey), Trimmed(s.Amazon_IDs.GASecretKey)};
    s.GameAnalyticsIDs_Apple =
        GameAnalyticsIds{Trimmed(s.Apple_IDs.GAGameKey), Trimmed(s.Apple_IDs.GASecretKey)};
    // Without a current world the record is still updated, but the services receive nothing from
    // this call.
    if (engine::EngineServices* services = Services()) {
        // The analytics service keeps one entry per platform: Google's first, Apple's second.
        services->Analytics().SetPlatformKeys(
            0, {s.GameAnalyticsIDs_Google.GameKey, s.GameAnalyticsIDs_Google.SecretKey});
        services->Analytics().SetPlatformKeys(
            1, {s.GameAnalyticsIDs_Apple.GameKey, s.GameAnalyticsIDs_Apple.SecretKey});
        if (!s.Facebook_AppID.empty())
            services->Social().SetAppIdentity(services->App().ProductName, s.Facebook_AppID);
    }
    if (s.Facebook_AppID.empty()) engine::Log::Error("Facebook App Id is not available on server.");
    // Run last here, and after the banner rows were stored, so the active banner request follows
    // the new data.
    SetBannerValues();
}

// Copies the banner slot of this build's platform into the active request. UDP has no slot and
// keeps the size and position it already had.
void RelaySettings::SetBannerValues() {
    auto& s = Instance();
    const BannerData* slot = nullptr;
    switch (s.Platform) {
    case Platforms::Google:
        slot = &s.banner_Google;
        break;
    case Platforms::Apple:
        slot = &s.banner_Apple;
        break;
    case Platforms::Amazon:
        slot = &s.banner_Amazon;
        break;
    case Platforms::UDP:
        return;
    }
    if (!slot) return;
    // The number is not checked here. A platform without a row has size 0, which is none of the
    // four named sizes; GetBannerSize turns such a value into SMART.
    s.BannerSize = static_cast<BannerSizes>(slot->BannerSize);
    s.BannerPosition = slot->BannerPosition;
}

// Replaces only the three mediation keys, stored as given without trimming. Entries for other
// platform names are skipped, a later entry for the same platform wins, and the next
// SetMediationIDs overwrites the result from the slots.
void RelaySettings::OverrideMediationKeys(const std::vector<Shared::MediationData>& data) {
    auto& s = Instance();
    for (const Shared::MediationData& entry : data) {
        if (entry.Platform == "Google") {
            s.MEDKEY_Google = entry.MediationKey;
        } else if (entry.Platform == "Amazon") {
            s.MEDKEY_Amazon = entry.MediationKey;
        } else if (entry.Platform == "Apple") {
            s.MEDKEY_Apple = entry.MediationKey;
        }
    }
}

void RelaySettings::SetBuildTimeParameters(std::string signature, Shared::Brands brand, Platforms platform,
                                           std::string_view buildStage) {
    auto& s = Instance();
    s.UserSignature = std::move(signature);
    s.Brand = brand;
    s.Platform = platform;
    // The stage must match exactly; for example, "Testing" with a capital leaves both switches as
    // they were.
    if (buildStage == "testing") {
        s.Logs = s.Validation = true;
    } else if (buildStage == "production") {
        s.Logs = s.Validation = false;
    }
}

bool RelaySettings::ValidateSignature(std::string_view /*signature*/, std::string& errorMessage) {
    // The record's own signature is judged. A text field always holds a value,
    // so an empty signature counts as set and of the wrong length.
    if (SignatureLengthFits(Instance().UserSignature)) return true;
    // The message is written only on failure, so a caller should go by the returned value and not
    // by an old text.
    errorMessage = "Please provide a valid user signature !";
    return false;
}

// Looks for the lower-cased brand name inside the application identifier, so
// "com.emberpeakgames.puzzle" would fit a brand named EmberpeakGames. The identifier itself is not
// lower-cased. Without a current world it is empty and the check fails.
bool RelaySettings::ValidateBrand(Shared::Brands /*brand*/, std::string& errorMessage) {
    const engine::EngineServices* services = Services();
    const std::string identifier = services ? services->App().Identifier : std::string();
    std::string name = ToString(Instance().Brand);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const auto names = [&identifier](std::string_view part) {
        return identifier.find(part) != std::string::npos;
    };
    const Shared::Brands brand = Instance().Brand;
    // Two brands are also accepted under a second name, so a match on either one is enough for
    // them.
    const bool fits =
        !identifier.empty() &&
        (names(name) || (brand == Shared::Brands::EmberpeakGames && names("pebblewickstudio")) ||
         (brand == Shared::Brands::FrostvaleStudio && names("glimmerfoxgamez")));
    if (fits) return true;
    errorMessage = "Please choose corret Brand for this project !";
    return false;
}

bool RelaySettings::CanGetIDs() {
    auto& s = Instance();
    // The signature is judged first; when its length is wrong, the brand check does not run and
    // s.error keeps its earlier text. A brand mismatch writes its message there.
    return SignatureLengthFits(s.UserSignature) && ValidateBrand(s.Brand, s.error);
}

bool RelaySettings::CanSyncMediationKey() {
    const auto& s = Instance();
    // One key for any platform is enough, even if this build's own platform has none.
    return !s.MEDKEY_Google.empty() || !s.MEDKEY_Amazon.empty() || !s.MEDKEY_Apple.empty();
}

} // namespace Tamberworks::Relay
