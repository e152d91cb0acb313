/*
 * Checks that a session can be repeated exactly. One test plays a fixed script in fresh engines
 * and compares their logs line by line, for equal and for different seeds. The other pushes input
 * events by hand under a SessionRecorder, saves them as a script, plays that script in a second
 * engine and compares the probes' end states. Both rest on the seed and the input being the same,
 * so each session starts from a new engine with its own data folder.
 */
#include "ScenarioProbe.h"
#include "support/TestEngine.h"

#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"
#include "engine/scenario/ScenarioRunner.h"
#include "engine/scenario/ScriptParser.h"
#include "engine/scenario/SessionRecorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::InputEvent;

// The probe type is registered before the scene loads because the menu holds a ScenarioProbe. The
// seed decides the number that the probe rolls and logs in OnStart.
std::unique_ptr<engine::Engine> StartMenu(const std::filesystem::path& data, uint64_t seed) {
    engine::RegisterType<test::ScenarioProbe>();
    auto options = test::TestOptions(data);
    options.Seed = seed;
    auto engine = std::make_unique<engine::Engine>(options);
    EXPECT_TRUE(engine->Scenes().ChangeSceneNow("Menu"));
    return engine;
}

// The history is cleared first so that it holds this session alone, and it is read while the
// engine still lives, so no shutdown lines get in. The folder is declared before the engine and
// therefore outlives it.
std::vector<std::string> RunAndKeepLog(const std::string& script, uint64_t seed) {
    engine::Log::ClearHistory();
    test::TempFolder data;
    auto engine = StartMenu(data.Path(), seed);
    const auto parsed = engine::scenario::ParseScript(script);
    EXPECT_TRUE(parsed.Ok());
    EXPECT_EQ(engine::scenario::RunScenarioHeadless(*engine, parsed.Value), 0);
    std::vector<std::string> lines;
    for (const auto& line : engine::Log::History())
        lines.push_back(std::string(engine::LogLevelName(line.Level)) + " " + line.Text);
    return lines;
}

TEST(ScenarioReplayTest, TheSameScriptAndSeedGiveTheSameLogLineForLine) {
    const std::string script = "click Canvas/StartButton\n"
                               "wait until active Canvas/Panel within 1s\n"
                               "hold W 0.5s\n"
                               "call Probe SetBest 3\n"
                               "scene Field\n"
                               "wait 0.25s\n"
                               "expect log \"rolled\"\n";
    const auto first = RunAndKeepLog(script, 42);
    const auto second = RunAndKeepLog(script, 42);
    // Two empty or nearly empty logs would also be equal; this makes sure there is something to
    // compare.
    ASSERT_GT(first.size(), 10u);
    EXPECT_EQ(first, second);
    // The comparison can tell sessions apart: the probes roll from the seed.
    EXPECT_NE(first, RunAndKeepLog(script, 43));
}

// The defaulted comparison is exact, floats included: a replay that applies an input one frame
// late or drops a fraction shows up as a difference. Frames makes a replay of another length fail
// too.
struct EndState {
    int Clicks, Jumps, Taps;
    glm::vec2 Travel, Looked;
    int64_t Frames;
    bool operator==(const EndState&) const = default;
};

EndState StateOf(engine::Engine& engine) {
    const auto& probe = *engine.GetWorld().Find("Probe")->Get<test::ScenarioProbe>();
    return {probe.Clicks, probe.Jumps, probe.Taps, probe.Travel, probe.Looked, engine.GetTime().FrameCount()};
}

TEST(ScenarioReplayTest, ARecordedSessionReplaysToTheSameEndState) {
    engine::Log::SetConsole(false);
    test::TempFolder folder;
    const auto scriptFile = folder.Path() / "session.txt";
    EndState recorded{};
    {
        auto engine = StartMenu(folder.Path() / "first", 1);
        auto& input = engine->GetWorld().GetInput();
        int seenByEarlierListener = 0;
        input.OnEvent = [&](const InputEvent&) { ++seenByEarlierListener; };
        {
            engine::scenario::SessionRecorder recorder(*engine);
            // A player's session: walk, look around, tap the start button, jump, steer with the stick.
            engine->RunFrames(3);
            input.Push(InputEvent::OfKey(InputEvent::Kind::KeyDown, engine::Key::W));
            engine->RunFrames(20);
            input.Push(InputEvent::By(InputEvent::Kind::Look, {12.5f, -3.25f}));
            input.Push(InputEvent::At(InputEvent::Kind::PointerDown, {341.5f, 358.0f}));
            engine->Tick();
            input.Push(InputEvent::At(InputEvent::Kind::PointerMove, {342.0f, 359.0f}));
            input.Push(InputEvent::At(InputEvent::Kind::PointerUp, {342.0f, 359.0f}));
            engine->RunFrames(5);
            input.Push(InputEvent::OfKey(InputEvent::Kind::KeyUp, engine::Key::W));
            input.Push(InputEvent::OfKey(InputEvent::Kind::KeyDown, engine::Key::Space));
            engine->Tick();
            input.Push(InputEvent::OfKey(InputEvent::Kind::KeyUp, engine::Key::Space));
            input.Push(InputEvent::By(InputEvent::Kind::Move, {0.3f, -0.7f}));
            engine->RunFrames(17);
            input.Push(InputEvent::By(InputEvent::Kind::Move, {0.0f, 0.0f}));
            engine->RunFrames(4);
            // Saved while the recorder is still alive and after the last quiet frames. The
            // recording covers 3 + 20 + 1 + 5 + 1 + 17 + 4 = 51 frames, and the replay must reach
            // the same count.
            const engine::Status saved = recorder.Save(scriptFile);
            ASSERT_TRUE(saved) << saved.Reason();
        }
        EXPECT_EQ(seenByEarlierListener, 10); // the recorder passes events on
        input.Push(InputEvent::By(InputEvent::Kind::Look, {1.0f, 1.0f}));
        EXPECT_EQ(seenByEarlierListener, 11); // and gives the listener back when it ends
        recorded = StateOf(*engine);
        // The listener refers to a local counter that is destroyed before the engine, so it is
        // detached first.
        engine->GetWorld().GetInput().OnEvent = nullptr;
    }
    // Guards against a replay that matches merely because nothing happened. W adds about 26/60 =
    // 0.43 to Travel.y, more than the stick's 17 frames at -0.7 take back.
    ASSERT_EQ(recorded.Clicks, 1);
    ASSERT_EQ(recorded.Jumps, 1);
    ASSERT_GT(recorded.Travel.y, 0.0f);

    const auto parsed = engine::scenario::LoadScript(scriptFile);
    ASSERT_TRUE(parsed.Ok()) << parsed.Errors.front().Line << ": " << parsed.Errors.front().Message;
    // Same seed, but another data folder, so nothing the first session stored can affect the
    // replay.
    auto replay = StartMenu(folder.Path() / "second", 1);
    ASSERT_EQ(engine::scenario::RunScenarioHeadless(*replay, parsed.Value), 0);
    EXPECT_EQ(StateOf(*replay), recorded);
}

} // namespace
