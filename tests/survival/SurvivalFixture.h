#pragma once
// An engine over the survival fixture scenes ("Camp": a player with its bars,
// hint panel and interact button, interactables within and out of reach, a
// wall, two overlapping fires and a level goal) with every process-wide piece
// of the session fresh, and helpers to place and turn the player and to step
// to exact game seconds.

#include "support/TestEngine.h"

#include "ads/RelaySettings.h"
#include "kit/PFKSettings.h"
#include "kit/SaveData.h"
#include "kit/SharedUtils.h"
#include "session/GameManager.h"
#include "session/SessionTypes.h"
#include "survival/SurvivalTypes.h"
#include "survival/ThePlayer.h"

#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"
#include "engine/input/InputEvent.h"
#include "engine/physics/FirstPersonBody.h"
#include "engine/ui/UiLayout.h"

#include <gtest/gtest.h>

#include <glm/vec3.hpp>

#include <stdexcept>
#include <string>

namespace test {

using Tamberworks::Playframe::GameManager;
using Tamberworks::Survival::ThePlayer;

inline void ResetSession() {
    GameManager::DestroyInstance();
    Tamberworks::Playframe::SaveData::Instance.reset();
    Tamberworks::Playframe::PFKSettings::ResetInstance();
    Tamberworks::Relay::RelaySettings::ResetInstance();
    Tamberworks::Shared::SharedUtils::ResetToDefaults();
}

// Test names for tables of cases, from each case's Name.
struct CaseNameOf {
    template <class P> std::string operator()(const ::testing::TestParamInfo<P>& param) const {
        return param.param.Name;
    }
};

class SurvivalTest : public EngineTest {
protected:
    void SetUp() override {
        ResetSession();
        EngineTest::SetUp();
        Tamberworks::Playframe::RegisterSessionTypes();
        Tamberworks::Survival::RegisterSurvivalTypes();
    }
    void TearDown() override {
        ResetSession();
        EngineTest::TearDown();
    }

    // Loads the camp; nothing has started yet (that is the first frame).
    ThePlayer& LoadCamp() {
        if (!Engine().Scenes().ChangeSceneNow("Camp"))
            throw std::runtime_error("the Camp scene did not load");
        return Player();
    }

    // Loads a fixture scene by name; nothing has started yet.
    void Load(const std::string& scene) {
        if (!Engine().Scenes().ChangeSceneNow(scene))
            throw std::runtime_error("the " + scene + " scene did not load");
    }

    engine::SceneObject& Object(const std::string& path) {
        engine::SceneObject* object = World().Find(path);
        if (!object) throw std::runtime_error("no object " + path);
        return *object;
    }
    template <class T> T& At(const std::string& path) {
        T* component = Object(path).Get<T>();
        if (!component) throw std::runtime_error("no such component on " + path);
        return *component;
    }
    ThePlayer& Player() { return At<ThePlayer>("Player"); }

    // Puts the player's feet here; the body takes it there at the next physics step.
    void PlaceAt(const glm::vec3& feet) { Object("Player").GetTransform().SetPosition(feet); }
    // Turns the player to face this many degrees right of +Z.
    void FaceYaw(float degrees) {
        auto& body = At<engine::FirstPersonBody>("Player");
        body.Look({degrees - body.Yaw, 0.0f});
    }

    // Frames of an eighth of a second (exact in binary, so checkpoints land on
    // frames) until the game clock reads `seconds`.
    void RunUntil(double seconds) {
        for (int frames = 0; Time().GameTime() < seconds - 1e-9; ++frames) {
            if (frames > 100000) {
                ADD_FAILURE() << "game time stuck at " << Time().GameTime() << " on the way to " << seconds;
                return;
            }
            Step(FrameSeconds);
        }
    }
    void RunFor(double seconds) { RunUntil(Time().GameTime() + seconds); }
    static constexpr double FrameSeconds = 0.125;

    // A tap at the centre of a UI element, as a finger would (down and up in one frame).
    void Tap(const std::string& path) {
        engine::UiNode node;
        ASSERT_TRUE(engine::FindUiNode(World().GetScreen(), Object(path), node)) << path << " is not shown";
        auto& input = World().GetInput();
        input.Push(engine::InputEvent::At(engine::InputEvent::Kind::PointerDown, node.Rect.Centre()));
        input.Push(engine::InputEvent::At(engine::InputEvent::Kind::PointerUp, node.Rect.Centre()));
        Step(FrameSeconds);
    }

    static int CountLogged(engine::LogLevel level, const std::string& text) {
        int count = 0;
        for (const auto& line : engine::Log::History()) {
            if (line.Level == level && line.Text == text) ++count;
        }
        return count;
    }
};

} // namespace test
