#pragma once
// A session over the level-controller fixture scenes ("Level" and its small
// variants): loading with a chosen entry point, the ads gate made to act over
// an initialised wrapper and the local ad network, what the gate and the
// wrapper were asked for (read from their log lines), an audio controller
// that records, and stepping to exact game seconds.

#include "SessionFixture.h"

#include "ads/AdRelay.h"
#include "ads/RelaySettings.h"
#include "kit/AdPlacements.h"
#include "kit/PFKSettings.h"
#include "kit/PFK_SFXController.h"
#include "kit/SaveData.h"
#include "kit/SharedUtils.h"
#include "session/GameManager.h"
#include "session/PFK_GameController.h"
#include "survival/TheGameManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"
#include "engine/services/LocalAdNetwork.h"
#include "engine/services/LocalAnalytics.h"
#include "engine/ui/ControlGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace test {

using Tamberworks::Playframe::GameManager;
using Tamberworks::Playframe::PFK_SFXController;
using Tamberworks::Playframe::PFKSettings;
using Tamberworks::Playframe::SaveData;
using Tamberworks::Playframe::Controllers::PFK_GameController;
using Tamberworks::Playframe::Generic::GameMode;
using Tamberworks::Playframe::Generic::GameState;
using Tamberworks::Playframe::Generic::Scenes;
using Tamberworks::Playframe::Generic::SoundType;
using Tamberworks::Relay::AdRelay;
using Tamberworks::Shared::PlacementNames;
using Tamberworks::Survival::TheGameManager;
using Tamberworks::Survival::ThePlayer;

// How the session reached the gameplay scene.
// The audio controller as the level sees it: what it was asked to play, in
// order, on top of what the real controller does with it.
class RecordingSFXController : public PFK_SFXController {
public:
    static constexpr const char* TypeName = "RecordingSFXController";
    std::optional<SoundType> MusicLoop;
    std::vector<SoundType> EffectsPlayed;

    void PlayMusicLoop(SoundType music) override {
        MusicLoop = music;
        PFK_SFXController::PlayMusicLoop(music);
    }
    void StopMusicLoop() override {
        MusicLoop.reset();
        PFK_SFXController::StopMusicLoop();
    }
    bool MusicPaused = false;
    void PauseMusicLoop() override {
        MusicPaused = true;
        PFK_SFXController::PauseMusicLoop();
    }
    void ResumMusicLoop() override {
        MusicPaused = false;
        PFK_SFXController::ResumMusicLoop();
    }
    void PlaySingleSFX(SoundType effect) override {
        EffectsPlayed.push_back(effect);
        PFK_SFXController::PlaySingleSFX(effect);
    }
};

struct Entry {
    Scenes From = Scenes::LevelSelection;
    int32_t Level = 1;
    GameMode Mode = GameMode::LevelMode;
    int32_t Player = 1;
};

struct LogEntry {
    engine::LogLevel Level;
    std::string Text;
    bool operator==(const LogEntry&) const = default;
    friend void PrintTo(const LogEntry& e, std::ostream* os) {
        *os << engine::LogLevelName(e.Level) << " \"" << e.Text << "\"";
    }
};

inline LogEntry Err(std::string text) {
    return {engine::LogLevel::Error, std::move(text)};
}
inline LogEntry Warn(std::string text) {
    return {engine::LogLevel::Warning, std::move(text)};
}

// Test names for tables of cases, from each case's Name.
struct CaseNameOf {
    template <class P> std::string operator()(const ::testing::TestParamInfo<P>& param) const {
        return param.param.Name;
    }
};

class GameControllerTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        engine::RegisterType<PFK_GameController>();
        engine::RegisterType<engine::TextLabel>();
        engine::RegisterType<engine::Image>();
        engine::RegisterType<engine::ControlGroup>();
        engine::RegisterType<TheGameManager>();
        engine::RegisterType<PFK_SFXController>();
        engine::RegisterType<RecordingSFXController>();
        AdRelay::OnRewardedVideoCompleted.Clear();
    }
    void TearDown() override {
        AdRelay::OnRewardedVideoCompleted.Clear();
        SessionTest::TearDown();
    }

    GameManager& Manager() { return GameManager::Instance(); }

    AdRelay& Relay() {
        Manager();
        AdRelay* relay = AdRelay::Instance();
        EXPECT_NE(relay, nullptr);
        return *relay;
    }

    engine::LocalAdNetwork& Network() {
        return dynamic_cast<engine::LocalAdNetwork&>(World().GetServices().Ads());
    }
    engine::LocalAnalytics& Analytics() {
        return dynamic_cast<engine::LocalAnalytics&>(World().GetServices().Analytics());
    }

    // The ads gate acts: logs on, a wrapper initialised with a key over a
    // local network whose ads fill at once, no interval, an interstitial
    // loaded, ads on, and these placements defined as network placements
    // (each leads to a "ShowInterstitial").
    void EnableAds(std::vector<PlacementNames> placements,
                   engine::LocalAdNetworkSettings network = InstantNetwork()) {
        Network().Configure(network);
        auto& mediation = Tamberworks::Relay::RelaySettings::Instance();
        mediation.MEDKEY_Google = "session-test-app-key";
        mediation.EnableTimer = false;
        AdRelay& relay = Relay(); // the manager's creation copies the log switch: set it after
        PFKSettings::Instance().EnableLogs = true;
        Tamberworks::Shared::SharedUtils::EnableLogs = true;
        relay.ResetAdTimer();
        relay.InitializeMediation();
        relay.RequestInterstitial();
        Step(0.0); // the network answers in the next frame
        PFKSettings::Instance().EnableAdvertisements = true;
        std::vector<Tamberworks::Playframe::AdPlacements> defined;
        for (auto name : placements) {
            defined.emplace_back(true, name, Tamberworks::Shared::PlacementTypes::Network);
        }
        PFKSettings::OverridePlacements(std::move(defined));
    }

    static engine::LocalAdNetworkSettings InstantNetwork() {
        engine::LocalAdNetworkSettings settings;
        settings.LoadDelay = 0.0f;
        return settings;
    }

    // What the ads gate and the wrapper were asked for since a point in the
    // log, in the words of their requests: the gate's interstitial, banner and
    // rewarded-video calls, and the level and scene events as the analytics
    // component reports them.
    static size_t LogMark() { return engine::Log::History().size(); }
    static std::vector<std::string> Asked(size_t from = 0) {
        static const std::pair<const char*, const char*> kWords[] = {
            {"Playframe: Show Advertisement Called ----------> Placement Name : ", "ShowInterstitial"},
            {"Playframe: Show Banner Called ----------> Placement Name : ", "ShowBanner"},
            {"Playframe: Hide Banner Called ---------->", "HideBanner"},
            {"Playframe: Rewarded Video Called ----------> Generic", "ShowRewardedVideo"},
            {"AdRelayKit: GameAnalytics: Level Start -> Level : ", "LevelStartEvent "},
            {"AdRelayKit: GameAnalytics: Level Win -> Level : ", "LevelWinEvent "},
            {"AdRelayKit: GameAnalytics: Level Fail -> Level : ", "LevelFailedEvent "},
            {"AdRelayKit: GameAnalytics: Scene Started -> Scene Name : ", "SceneLoadEvent "},
        };
        std::vector<std::string> asked;
        const auto& history = engine::Log::History();
        for (size_t i = from; i < history.size(); ++i) {
            const std::string& text = history[i].Text;
            for (const auto& [prefix, word] : kWords) {
                if (!text.starts_with(prefix)) continue;
                const std::string rest = text.substr(std::string_view(prefix).size());
                asked.push_back(std::string(word).ends_with(' ') ? word + rest : std::string(word));
                break;
            }
        }
        return asked;
    }

    RecordingSFXController& AddAudio() { return World().CreateObjectWith<RecordingSFXController>("Audio"); }

    // Loads the scene as entered from `entry`; the set-up runs during the load.
    PFK_GameController* Load(const Entry& entry, const char* scene = "Level") {
        GameManager& manager = Manager();
        manager.SessionStartScene = entry.From;
        manager.CurrentLevel = entry.Level;
        manager.CurrentPlayer = entry.Player;
        manager.CurrentGameMode = entry.Mode;
        if (!Engine().Scenes().ChangeSceneNow(scene)) {
            ADD_FAILURE() << "scene " << scene << " did not load";
            return nullptr;
        }
        engine::SceneObject* object = World().Find("GameController");
        if (!object) {
            ADD_FAILURE() << "no GameController object in " << scene;
            return nullptr;
        }
        return object->Get<PFK_GameController>();
    }

    engine::SceneObject& Object(const std::string& path) {
        engine::SceneObject* object = World().Find(path);
        if (!object) throw std::runtime_error("no object " + path);
        return *object;
    }
    bool Exists(const std::string& path) { return World().Find(path) != nullptr; }
    bool Shown(const std::string& path) { return Object(path).IsActive(); }
    engine::TextLabel& TextAt(const std::string& path) {
        auto* text = Object(path).Get<engine::TextLabel>();
        if (!text) throw std::runtime_error("no Text on " + path);
        return *text;
    }
    engine::ControlGroup& ControlsAt(const std::string& path) {
        auto* group = Object(path).Get<engine::ControlGroup>();
        if (!group) throw std::runtime_error("no ControlGroup on " + path);
        return *group;
    }

    // The player closing the briefing: panel hidden, time running, state resumed.
    void CloseBriefing() {
        Object("UI/LevelBrief").SetSwitchedOn(false);
        Time().SetTimeScale(PFKSettings::GetDefaultTimeScale());
        Manager().CurrentGameState = GameState::GameResumed;
    }

    // Gameplay reporting objectives until the level is won (one report for a level without any).
    void CompleteEveryObjective() {
        do {
            Manager().ObjectiveComplete();
        } while (Manager().Objectives > 0);
    }

    // Frames of 0.25 real seconds until the game clock reads `seconds`.
    void RunUntil(double seconds) {
        for (int frames = 0; Time().GameTime() < seconds - 1e-9; ++frames) {
            if (frames > 100000) {
                ADD_FAILURE() << "game time stuck at " << Time().GameTime() << " (scale "
                              << Time().TimeScale() << ") on the way to " << seconds;
                return;
            }
            Step(0.25);
        }
        EXPECT_DOUBLE_EQ(Time().GameTime(), seconds) << "checkpoints must land on frames";
    }

    // Error and warning lines logged since `from` (an index into the history).
    static std::vector<LogEntry> Problems(size_t from = 0) {
        std::vector<LogEntry> found;
        const auto& history = engine::Log::History();
        for (size_t i = from; i < history.size(); ++i) {
            if (history[i].Level != engine::LogLevel::Info)
                found.push_back({history[i].Level, history[i].Text});
        }
        return found;
    }
    static bool LoggedExactly(engine::LogLevel level, const std::string& text) {
        for (const auto& line : engine::Log::History()) {
            if (line.Level == level && line.Text == text) return true;
        }
        return false;
    }

    static size_t CountOf(const std::vector<SoundType>& effects, SoundType sound) {
        return static_cast<size_t>(std::count(effects.begin(), effects.end(), sound));
    }
    static size_t CountOf(const std::vector<std::string>& requests, const std::string& request) {
        return static_cast<size_t>(std::count(requests.begin(), requests.end(), request));
    }

    static ::testing::AssertionResult At(engine::SceneObject& object, glm::vec3 position, float yawDegrees) {
        const glm::vec3 p = object.GetTransform().Position();
        const glm::quat expected(glm::radians(glm::vec3(0.0f, yawDegrees, 0.0f)));
        const float alignment = std::abs(glm::dot(object.GetTransform().Rotation(), expected));
        if (glm::length(p - position) > 1e-4f || alignment < 0.9999f) {
            return ::testing::AssertionFailure()
                   << object.Path() << " is at (" << p.x << ", " << p.y << ", " << p.z << ") yaw "
                   << object.GetTransform().EulerAngles().y << ", expected (" << position.x << ", "
                   << position.y << ", " << position.z << ") yaw " << yawDegrees;
        }
        return ::testing::AssertionSuccess();
    }
};

} // namespace test
