#pragma once
// An engine over the shipped assets (the consent dialogues, the settings
// records) whose HTTP runs on the scripted transport, with every process-wide
// piece of the advertising subsystem fresh: settings, shared identity, save
// record, the wrapper's static events. The project server and the region
// lookup have fixed test addresses; helpers script their replies.

#include "support/TestEngine.h"

#include "ads/AdRelay.h"
#include "ads/AdsTypes.h"
#include "ads/PrivacySettings.h"
#include "ads/RelaySettings.h"
#include "ads/Relay_PrivacyConsent.h"
#include "kit/KitTypes.h"
#include "kit/PFKSettings.h"
#include "kit/SaveData.h"
#include "kit/SharedUtils.h"
#include "session/GameManager.h"

#include "engine/services/EngineServices.h"
#include "engine/services/LocalAdNetwork.h"
#include "engine/services/LocalAnalytics.h"
#include "engine/services/LocalSocial.h"
#include "engine/services/ScriptedTransport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace test {

using Tamberworks::Relay::AdRelay;
using Tamberworks::Relay::PrivacySettings;
using Tamberworks::Relay::Relay_PrivacyConsent;
using Tamberworks::Relay::RelaySettings;
using Tamberworks::Shared::SharedUtils;
using FullScreen = engine::LocalAdNetwork::FullScreen;

inline constexpr const char* kServer = "https://server.test";
inline constexpr const char* kLookupHost = "https://eea.test";
inline constexpr const char* kMediationUrl = "https://server.test/ar/fetchServerAdIds.php";
inline constexpr const char* kLookupUrl = "https://eea.test/getconfig/pubvendors";

inline void ResetAdvertising() {
    Tamberworks::Playframe::GameManager::DestroyInstance();
    Tamberworks::Playframe::SaveData::Instance.reset();
    Tamberworks::Playframe::PFKSettings::ResetInstance();
    RelaySettings::ResetInstance();
    PrivacySettings::ResetInstance();
    SharedUtils::ResetToDefaults();
    AdRelay::OnMediationInitialized.Clear();
    AdRelay::OnBannerAdLoaded.Clear();
    AdRelay::OnRewardedVideoCompleted.Clear();
}

// The mediation reply the server sends: the banner rows, then the key rows.
inline std::string MediationReplyText(const std::string& bannerRows, const std::string& keyRows) {
    return "{\"Data\":[" + bannerRows + "]}\n{\"Data\":[" + keyRows + "]}";
}
inline std::string KeyRow(const std::string& platform, const std::string& network, const std::string& key) {
    return "{\"Platform\":\"" + platform + "\",\"Network\":\"" + network + "\",\"AdKey\":\"" + key + "\"}";
}
inline std::string BannerRow(const std::string& platform, int size, int position, float timer) {
    return "{\"Platform\":\"" + platform + "\",\"BannerSize\":" + std::to_string(size) +
           ",\"BannerPosition\":" + std::to_string(position) + ",\"AdTimer\":" + std::to_string(timer) + "}";
}

class AdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAdvertising();
        StartEngine();
    }
    void TearDown() override {
        engine_.reset();
        ResetAdvertising();
        engine::Log::SetConsole(true);
    }

    // A new engine on the same data folder: the next start of the game.
    void StartEngine() {
        engine_.reset();
        ResetAdvertising();
        engine::Log::ClearHistory();
        transport_ = std::make_shared<engine::ScriptedTransport>();
        auto options = TestOptions(data_.Path(), SURVIVAL_ASSETS_DIR);
        options.Platform.Transport = transport_;
        options.ServerAddress = kServer;
        engine_ = std::make_unique<engine::Engine>(std::move(options));
        Tamberworks::Playframe::RegisterKitTypes();
        Tamberworks::Relay::RegisterAdsTypes();
        SharedUtils::EnableLogs = true;
        SharedUtils::ProjectID = 12; // a synced project: an unassigned one asks the server nothing
        PrivacySettings::Instance().EEALookupHost = kLookupHost;
        Network().Configure(Instant());
    }

    static engine::LocalAdNetworkSettings Instant() {
        engine::LocalAdNetworkSettings settings;
        settings.LoadDelay = 0.0f;
        return settings;
    }

    engine::Engine& Engine() { return *engine_; }
    engine::World& World() { return engine_->GetWorld(); }
    engine::Time& Time() { return engine_->GetTime(); }
    engine::Preferences& Prefs() { return engine_->Prefs(); }
    engine::ScriptedTransport& Transport() { return *transport_; }
    engine::LocalAdNetwork& Network() {
        return dynamic_cast<engine::LocalAdNetwork&>(World().GetServices().Ads());
    }
    engine::LocalAnalytics& Analytics() {
        return dynamic_cast<engine::LocalAnalytics&>(World().GetServices().Analytics());
    }
    engine::LocalSocial& Social() {
        return dynamic_cast<engine::LocalSocial&>(World().GetServices().Social());
    }

    void Step(double delta = 1.0 / 60.0) { engine_->Step(delta); }
    void Steps(int frames, double delta = 1.0 / 60.0) {
        for (int i = 0; i < frames; ++i)
            Step(delta);
    }
    // Frames of `delta` real seconds until `seconds` of real time have passed.
    void RunReal(double seconds, double delta = 0.25) {
        const double end = Time().RealTime() + seconds - 1e-9;
        while (Time().RealTime() < end)
            Step(delta);
    }

    AdRelay& CreateRelay() { return World().CreateObjectWith<AdRelay>("AdRelay"); }

    // The region lookup answers so, on the first poll.
    void AnswerRegion(bool inEEA) {
        Transport().Answer(kLookupUrl,
                           engine::ScriptedReply::Ok(std::string("{\"is_request_in_eea_or_unknown\":") +
                                                     (inEEA ? "true" : "false") + "}"));
    }
    void AnswerMediation(std::string body) {
        Transport().Answer(kMediationUrl, engine::ScriptedReply::Ok(body));
    }
    // A reply with one app key for this build's platform (Google).
    void AnswerWithKey(const std::string& key = "app-key-from-server") {
        AnswerMediation(MediationReplyText(BannerRow("Google", 4, 2, 20.0f), KeyRow("Google", "ISKey", key)));
    }

    // A wrapper through the whole start-up chain: region outside the EEA, a key from the server.
    AdRelay& StartedRelay() {
        AnswerRegion(false);
        AnswerWithKey();
        AdRelay& relay = CreateRelay();
        relay.Initialize();
        Steps(3);
        EXPECT_TRUE(relay.IsInitialized);
        return relay;
    }

    static bool Logged(std::string_view text) {
        for (const auto& line : engine::Log::History()) {
            if (line.Text == text) return true;
        }
        return false;
    }
    static size_t CountLogged(std::string_view text) {
        size_t count = 0;
        for (const auto& line : engine::Log::History())
            count += line.Text == text ? 1 : 0;
        return count;
    }
    static std::vector<std::string> LinesSince(size_t from) {
        std::vector<std::string> lines;
        const auto& history = engine::Log::History();
        for (size_t i = from; i < history.size(); ++i)
            lines.push_back(history[i].Text);
        return lines;
    }

    TempFolder data_;
    std::shared_ptr<engine::ScriptedTransport> transport_;
    std::unique_ptr<engine::Engine> engine_;
};

} // namespace test
