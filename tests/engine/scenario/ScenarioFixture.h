#pragma once
// A headless engine on the scenario fixture assets (a menu with a counter, a
// start button, hidden, locked and covered buttons, a bar and a panel), with
// helpers to parse and run a script in one call.

#include "ScenarioProbe.h"
#include "support/TestEngine.h"

#include "engine/core/SceneLoader.h"
#include "engine/scenario/ScenarioRunner.h"
#include "engine/scenario/ScriptParser.h"

#include <gtest/gtest.h>

#include <string>

namespace test {

struct ScenarioOutcome {
    int ExitCode = -1;
    std::string Summary;
};

class ScenarioTest : public EngineTest {
protected:
    void SetUp() override {
        engine::RegisterType<ScenarioProbe>();
        EngineTest::SetUp();
        ASSERT_TRUE(Engine().Scenes().ChangeSceneNow("Menu"));
    }

    // Parses (the script must be valid) and runs the text headless.
    ScenarioOutcome Run(const std::string& text) {
        const auto parsed = engine::scenario::ParseScript(text);
        EXPECT_TRUE(parsed.Ok()) << (parsed.Errors.empty() ? "" : parsed.Errors.front().Message);
        ScenarioOutcome outcome;
        outcome.ExitCode = engine::scenario::RunScenarioHeadless(Engine(), parsed.Value, &outcome.Summary);
        return outcome;
    }

    ScenarioProbe& Probe() {
        auto* object = World().Find("Probe");
        EXPECT_NE(object, nullptr);
        return *object->Get<ScenarioProbe>();
    }
};

} // namespace test
