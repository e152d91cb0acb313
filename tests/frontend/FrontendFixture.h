#pragma once
// An engine for the front-end screens: a build whose scene registry holds
// every scene of the game (each a single empty object, so entering one is
// seen and nothing else happens), the scripted HTTP transport, the recorded
// dialogs, share sheet, links and review prompt, and the stored reminders on
// a clock the test sets. Screens are made from generated scene data.

#include "session/SessionFixture.h"
#include "support/ReasonOf.h"

#include "ads/AdRelay.h"
#include "ads/AdsTypes.h"
#include "frontend/FrontendTypes.h"
#include "kit/KitTypes.h"
#include "kit/PFK_SFXController.h"
#include "session/GameManager.h"

#include "engine/assets/SceneData.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/services/RecordedDialogs.h"
#include "engine/services/RecordedLinks.h"
#include "engine/services/RecordedReviews.h"
#include "engine/services/RecordedShares.h"
#include "engine/services/ScriptedTransport.h"
#include "engine/services/StoredReminders.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace test {

using Json = nlohmann::ordered_json;

// The audio controller as the screens see it: what they asked it to play.
class FrontendSFXRecorder : public Tamberworks::Playframe::PFK_SFXController {
public:
    static constexpr const char* TypeName = "FrontendSFXRecorder";
    using SoundType = Tamberworks::Playframe::Generic::SoundType;
    std::vector<SoundType> Effects;
    std::optional<SoundType> Music;
    int Resumes = 0;
    int VolumeLoads = 0;

    void PlaySingleSFX(SoundType effect) override { Effects.push_back(effect); }
    void PlayMusicLoop(SoundType music) override { Music = music; }
    void ResumMusicLoop() override { ++Resumes; }
    size_t Count(SoundType effect) const {
        return static_cast<size_t>(std::count(Effects.begin(), Effects.end(), effect));
    }
};

class FrontendTest : public SessionTest {
protected:
    static constexpr const char* Server = "https://server.test/base";
    static constexpr const char* Probe = "https://probe.test/";

    void SetUp() override {
        SessionTest::SetUp();
        const std::filesystem::path scenes = assets_.Path() / "scenes";
        std::filesystem::create_directories(scenes);
        Json names = Json::array();
        for (const char* name :
             {"SplashScreen", "LoadingScreen", "MainMenu", "LevelSelection", "PlayerSelection", "GamePlay"}) {
            names.push_back(name);
            std::ofstream(scenes / (std::string(name) + ".json"))
                << Json{{"objects", Json::array({{{"name", std::string(name) + " Scene"}}})}}.dump();
        }
        std::ofstream(scenes / "scenes.json") << Json{{"Scenes", names}}.dump();
        StartEngine();
    }

    // A new engine (and session) with these addresses; empty ones are left unset.
    void StartEngine(std::string server = Server, std::string probe = Probe) {
        engine_.reset();
        ResetSession();
        engine::Log::ClearHistory();
        auto options = TestOptions(data_.Path(), assets_.Path());
        transport_ = std::make_shared<engine::ScriptedTransport>();
        dialogs_ = std::make_shared<engine::RecordedDialogs>();
        shares_ = std::make_shared<engine::RecordedShares>();
        links_ = std::make_shared<engine::RecordedLinks>();
        reviews_ = std::make_shared<engine::RecordedReviews>();
        reminders_ = std::make_shared<engine::StoredReminders>(data_.Path() / "reminders.json", *dialogs_,
                                                               "Survival", [this] { return wallClock_; });
        // The ad network and the analytics and social services: the engine's local ones.
        options.Platform = {transport_, links_, dialogs_, shares_, reviews_, reminders_, nullptr, nullptr, nullptr};
        if (wireTransport_) options.Platform.Transport = wireTransport_;
        options.RequestLimits = limits_;
        options.ServerAddress = std::move(server);
        options.ProbeAddress = std::move(probe);
        engine_ = std::make_unique<engine::Engine>(std::move(options));
        Tamberworks::Playframe::RegisterKitTypes();
        Tamberworks::Relay::RegisterAdsTypes();
        Tamberworks::Playframe::RegisterFrontendTypes();
        engine::RegisterType<FrontendSFXRecorder>();
        entered_.clear();
        Engine().Scenes().ActiveSceneChanged.Subscribe(
            [this](const engine::Scene&, const engine::Scene& entered) { entered_.push_back(entered.Name); });
    }

    // Creates the object tree described by `root` (scene-data JSON of one
    // object) in the running scene; references name paths from the root.
    engine::SceneObject& Make(const Json& root) {
        const Json scene = {{"objects", Json::array({root})}};
        auto parsed = engine::ParseSceneData(scene.dump(), "frontend-fixture");
        EXPECT_TRUE(parsed) << test::ReasonOf(parsed);
        templates_.push_back(std::make_unique<engine::Template>("frontend-fixture", parsed.ValueOr(nullptr)));
        engine::SceneObject* made = World().Spawn(*templates_.back());
        EXPECT_NE(made, nullptr);
        return *made;
    }
    // Enters the scene `name` (one of the game's), made of these root objects.
    void EnterScene(const std::string& name, const Json& objects) {
        std::ofstream(assets_.Path() / "scenes" / (name + ".json")) << Json{{"objects", objects}}.dump();
        EXPECT_TRUE(Engine().Scenes().ChangeSceneNow(name));
    }
    // An object with one component of `type` and these fields.
    static Json Part(const std::string& name, const std::string& type, Json fields = Json::object(),
                     Json children = Json::array()) {
        Json part = {{"name", name}, {"components", Json::array({{{"type", type}, {"fields", fields}}})}};
        if (!children.empty()) part["children"] = children;
        return part;
    }
    // A button with a label child, as the screens' buttons are.
    static Json ButtonObject(const std::string& name) {
        return {
            {"name", name},
            {"components", Json::array({{{"type", "UiRect"}}, {{"type", "Image"}}, {{"type", "Button"}}})}};
    }
    static Json Ref(const std::string& path) { return {{"object", path}}; }
    static Json Ref(const std::string& path, const std::string& component) {
        return {{"object", path}, {"component", component}};
    }

    FrontendSFXRecorder& Audio() {
        Make(Part("Audio", "FrontendSFXRecorder"));
        return *World().FindFirst<FrontendSFXRecorder>();
    }
    // The progress in memory, as a loaded save file would leave it.
    static Tamberworks::Playframe::SaveData& Progress(int32_t coins = 0, int32_t level = 1) {
        auto save = std::make_shared<Tamberworks::Playframe::SaveData>();
        save->Coins = coins;
        save->Level = level;
        Tamberworks::Playframe::SaveData::Instance = save;
        return *save;
    }
    // The save file as written, or null when there is none.
    Json SavedFile() const {
        std::ifstream file(data_.Path() / "SavedGame.json");
        if (!file) return nullptr;
        return Json::parse(file, nullptr, false);
    }
    // Frames of a second of real time each, until `seconds` have passed.
    void RunSeconds(double seconds, double frame = 0.25) {
        for (double t = 0.0; t < seconds - 1e-9; t += frame)
            Step(frame);
    }
    // The requests sent to one path of the server, or to the probe.
    std::vector<engine::SentRequest> SentTo(const std::string& url) const {
        std::vector<engine::SentRequest> sent;
        for (const auto& request : transport_->Sent())
            if (request.Url == url) sent.push_back(request);
        return sent;
    }
    static std::string At(const char* path) { return std::string(Server) + path; }
    const engine::ShownAlert* LastAlert() const {
        return dialogs_->Shown().empty() ? nullptr : &dialogs_->Shown().back();
    }
    // The wrapper the game manager made; the test stops if there is none.
    Tamberworks::Relay::AdRelay& Relay() {
        Tamberworks::Relay::AdRelay* relay = Tamberworks::Relay::AdRelay::Instance();
        if (!relay) {
            ADD_FAILURE() << "no AdRelay: the game manager was never created";
            relay = &World().CreateObjectWith<Tamberworks::Relay::AdRelay>("AdRelay (stand-in)");
        }
        return *relay;
    }

    TempFolder assets_;
    // When set before StartEngine, requests go over it (libcurl on the loopback) instead of the script.
    std::shared_ptr<engine::HttpTransport> wireTransport_;
    engine::HttpLimits limits_;
    std::shared_ptr<engine::ScriptedTransport> transport_;
    std::shared_ptr<engine::RecordedDialogs> dialogs_;
    std::shared_ptr<engine::RecordedShares> shares_;
    std::shared_ptr<engine::RecordedLinks> links_;
    std::shared_ptr<engine::RecordedReviews> reviews_;
    std::shared_ptr<engine::StoredReminders> reminders_;
    int64_t wallClock_ = 1'800'000'000; // seconds since the epoch, as the test sets them
    std::vector<std::string> entered_;
    std::vector<std::unique_ptr<engine::Template>> templates_;
};

} // namespace test
