// The tutorial on the simulated clock, in the tutorial fixture: three
// instructions about two HUD elements and a map, each with its Ok button,
// shown after a 1 s delay at a time scale of 0.25.

#include "SurvivalFixture.h"

#include "survival/GameTutorial.h"

#include "engine/ui/UiLayout.h"

namespace test {
namespace {

using Tamberworks::Survival::GameTutorial;

// Drives a GameTutorial in frames of an eighth of a second and checks what it does to the scene,
// the time scale and the session's objective count. Load has to come before the helpers that look
// things up by path, since it brings in the scene they search, and the tutorial starts only with
// the first Step after it. Reported measures progress from the count Load puts into the shared
// GameManager. RunFor waits in game seconds, so its waits take more frames while an instruction
// slows the clock.
class Tutorial : public SurvivalTest {
protected:
    GameTutorial& Load() {
        // Objectives open when the tutorial starts; each report takes one.
        GameManager::Instance().Objectives = 5;
        if (!Engine().Scenes().ChangeSceneNow("Tutorial")) throw std::runtime_error("no Tutorial scene");
        return At<GameTutorial>("Tutor");
    }
    bool Shown(const std::string& path) { return Object(path).IsActive(); }
    // The path has to name the element's present place, as Object throws when it finds nothing
    // there: a lifted element is looked up under the panel, a returned one under its home. An
    // object with no parent gives an empty string.
    std::string ParentOf(const std::string& path) {
        engine::Transform* parent = Object(path).GetTransform().Parent();
        return parent ? parent->Owner().Name() : "";
    }
    engine::ScreenRect OnScreen(const std::string& path) {
        engine::UiNode node;
        // EXPECT and not ASSERT, because a fatal assertion can only be used in a function
        // returning void. If the element is not shown, the test is marked failed and goes on with
        // the rectangle of an unfilled node.
        EXPECT_TRUE(engine::FindUiNode(World().GetScreen(), Object(path), node)) << path;
        return node.Rect;
    }
    // The 5 must stay equal to the count Load sets: with Objectives down to 4 this gives 1.
    int Reported() { return 5 - GameManager::Instance().Objectives; }
};

TEST_F(Tutorial, AnEmptyTutorialReportsItsObjectiveAsSoonAsItStarts) {
    GameManager::Instance().Objectives = 2;
    World().CreateObjectWith<GameTutorial>("Empty");
    // Checked before any frame has run, so the report is tied to the start of the tutorial and not
    // to the creation of its object.
    EXPECT_EQ(GameManager::Instance().Objectives, 2);
    Step(FrameSeconds);
    EXPECT_EQ(GameManager::Instance().Objectives, 1);
    RunFor(5.0);
    EXPECT_EQ(GameManager::Instance().Objectives, 1) << "once";
}

TEST_F(Tutorial, InstructionsComeOneAtATimeAndTheThirdDismissalReports) {
    GameTutorial& tutor = Load();
    Step(FrameSeconds);
    EXPECT_FALSE(Shown("UI/TutorialPanel"));
    // The panel above the steps is inactive here, so each step is asked for its own switch instead
    // of whether it shows.
    for (const char* step : {"UI/TutorialPanel/Step1", "UI/TutorialPanel/Step2", "UI/TutorialPanel/Step3"})
        EXPECT_FALSE(Object(step).IsSwitchedOn()) << step;
    EXPECT_EQ(tutor.count, 1) << "the first instruction is queued";

    struct Target {
        const char* Home;   // where the element lives
        const char* Lifted; // where it is while its instruction is shown
        const char* Parent;
    };
    const Target targets[] = {{"UI/HUD/Stick", "UI/TutorialPanel/Stick", "HUD"},
                              {"UI/HUD/Jump", "UI/TutorialPanel/Jump", "HUD"},
                              {"UI/Map", "UI/TutorialPanel/Map", "UI"}};
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        const Target& target = targets[n - 1];
        const std::string step = "UI/TutorialPanel/Step" + std::to_string(n);
        // Seven frames reach 0.875 s and the eighth completes the 1 s delay. The count starts
        // afresh each round from the frame in which Tap dismissed the instruction before.
        RunFor(0.875);
        EXPECT_FALSE(Shown("UI/TutorialPanel")) << "not before the delay is over";
        RunFor(0.125);
        ASSERT_TRUE(Shown("UI/TutorialPanel"));
        EXPECT_TRUE(Shown(step));
        for (int other = 1; other <= 3; ++other) {
            const std::string otherStep = "UI/TutorialPanel/Step" + std::to_string(other);
            if (other != n) {
                EXPECT_FALSE(Object(otherStep).IsSwitchedOn()) << otherStep;
            }
        }
        EXPECT_EQ(ParentOf(target.Lifted), "TutorialPanel") << "its element is lifted onto the panel";
        EXPECT_FLOAT_EQ(Time().TimeScale(), 0.25f);
        EXPECT_EQ(Reported(), 0);

        Tap(step + "/Ok");
        EXPECT_FALSE(Shown("UI/TutorialPanel"));
        EXPECT_EQ(ParentOf(target.Home), target.Parent) << "back under its own parent";
        EXPECT_FLOAT_EQ(Time().TimeScale(), 1.0f) << "the default scale returns";
    }
    EXPECT_EQ(Reported(), 1) << "the third dismissal reports the objective";
    RunFor(5.0);
    EXPECT_EQ(Reported(), 1);
    EXPECT_FALSE(Shown("UI/TutorialPanel"));
}

TEST_F(Tutorial, ALiftedElementKeepsItsPlaceOnScreen) {
    Load();
    Step(FrameSeconds);
    const engine::ScreenRect before = OnScreen("UI/HUD/Stick");
    // One game second uses up the delay. The other passes at a scale of 0.25, 0.03125 s a frame,
    // so the element has been on the panel for about 32 frames when it is measured.
    RunFor(2.0);
    ASSERT_EQ(ParentOf("UI/TutorialPanel/Stick"), "TutorialPanel");
    const engine::ScreenRect lifted = OnScreen("UI/TutorialPanel/Stick");
    EXPECT_NEAR(lifted.Min.x, before.Min.x, 1e-3f);
    EXPECT_NEAR(lifted.Min.y, before.Min.y, 1e-3f);
    EXPECT_NEAR(lifted.Max.x, before.Max.x, 1e-3f);
    EXPECT_NEAR(lifted.Max.y, before.Max.y, 1e-3f);
    Tap("UI/TutorialPanel/Step1/Ok");
    const engine::ScreenRect back = OnScreen("UI/HUD/Stick");
    EXPECT_NEAR(back.Min.x, before.Min.x, 1e-3f);
    EXPECT_NEAR(back.Max.y, before.Max.y, 1e-3f);
}

TEST_F(Tutorial, ATimeScaleOfZeroFreezesTheGameWhileAnInstructionIsShown) {
    GameTutorial& tutor = Load();
    tutor.TimeScale = 0.0f;
    Step(FrameSeconds);
    RunFor(1.0);
    ASSERT_TRUE(Shown("UI/TutorialPanel"));
    const double frozenAt = Time().GameTime();
    // Counted in frames because the game clock stands still: RunFor would wait for a time that
    // never comes and fail after 100000 frames.
    Steps(40, FrameSeconds);
    EXPECT_DOUBLE_EQ(Time().GameTime(), frozenAt) << "five seconds of real time, no game time";
    Tap("UI/TutorialPanel/Step1/Ok");
    EXPECT_FLOAT_EQ(Time().TimeScale(), 1.0f);
    Step(FrameSeconds);
    EXPECT_GT(Time().GameTime(), frozenAt) << "running again";
}

TEST_F(Tutorial, SpecifyIndexNumbersTheInstructionsInListOrder) {
    GameTutorial& tutor = Load();
    // A number that no step should end up with, so the values read below must come from
    // SpecifyIndex and not from the scene data. Numbering starts at 1, one more than the list
    // index.
    for (auto& step : tutor.Instructions)
        step.QueueID = 9;
    tutor.SpecifyIndex();
    ASSERT_EQ(tutor.Instructions.size(), 3u);
    EXPECT_EQ(tutor.Instructions[0].QueueID, 1);
    EXPECT_EQ(tutor.Instructions[2].QueueID, 3);
}

} // namespace
} // namespace test
