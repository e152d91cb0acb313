#pragma once
// A headless engine with the survival types registered, over the environment
// fixture scenes ("First", build index 0, and "Effects": a wind manager, a
// cloud volume, a camera, a billboarded sign in the world and the reload
// shortcut), with helpers for direction checks.

#include "support/TestEngine.h"

#include "survival/SurvivalTypes.h"

#include "engine/core/SceneLoader.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Graphics.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>

namespace test {

class EnvironmentTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Tamberworks::Survival::RegisterSurvivalTypes();
    }

    engine::Graphics& Graphics() { return World().GetGraphics(); }

    void LoadEffects() { ASSERT_TRUE(Engine().Scenes().ChangeSceneNow("Effects")); }

    template <class T> T& On(std::string_view path) {
        engine::SceneObject* object = World().Find(path);
        if (!object) throw std::runtime_error("no object " + std::string(path));
        T* component = object->Get<T>();
        if (!component) throw std::runtime_error("no component on " + std::string(path));
        return *component;
    }
};

inline ::testing::AssertionResult Along(const glm::vec3& actual, const glm::vec3& expected,
                                        float tolerance = 1e-4f) {
    if (glm::distance(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x << ", "
           << expected.y << ", " << expected.z << ")";
}

} // namespace test
