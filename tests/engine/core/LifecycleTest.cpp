// The lifecycle order: which hooks run, in which frame, for objects created and
// destroyed before and during frames.

#include "support/Recorder.h"
#include "support/TestEngine.h"

#include <gmock/gmock.h>

using engine::SceneObject;
using test::Journal;
using test::Recorder;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

// Pins down the order of lifecycle hooks by letting Recorder components write "Object:Hook"
// entries into the shared Journal and comparing it after frames of fixed length. A frame runs the
// physics steps, then pending OnStart calls, OnFrame, OnAfterFrame and last the teardown of
// destroyed objects. Creation, activation and deactivation hooks run at once when the object or
// its switch changes, so those are read from the Journal between frames. The remaining tests cover
// the hook flags, application pause and a hook that throws.
class LifecycleTest : public test::EngineTest {
protected:
    // The Journal is shared between tests, so entries left by an earlier one are dropped after the
    // engine is set up.
    void SetUp() override {
        EngineTest::SetUp();
        Journal().clear();
    }
    // Exactly one fixed step per frame.
    static constexpr double kFrame = 0.02;

    // Clears before the frame so that the result holds that frame's hooks alone, and again
    // afterwards so that a test can next read the Journal directly. Entries made between frames
    // are lost unless they are checked before this call.
    std::vector<std::string> StepAndTake() {
        Journal().clear();
        Step(kFrame);
        auto entries = Journal();
        Journal().clear();
        return entries;
    }
};

TEST_F(LifecycleTest, HooksAcrossCreateStartUpdateAndDestroyMidFrame) {
    SceneObject& a = World().CreateObject("A");
    auto& recorderA = a.Add<Recorder>();
    EXPECT_THAT(Journal(), ElementsAre("A:OnCreate", "A:OnActivated")) << "creation hooks run at creation";

    engine::Ref<SceneObject> b;
    engine::Ref<SceneObject> c;
    int frame = 0;
    // Runs inside A's OnFrame and acts according to the frame counter, which it captures by
    // reference. The loop below must therefore set the counter before it steps.
    recorderA.WhenFrame = [&](Recorder& self) {
        auto& world = self.GetWorld();
        if (frame == 1) b = &world.CreateObject("B");
        if (frame == 1) b->Add<Recorder>();
        if (frame == 3) world.Destroy(b.Get());
        if (frame == 4) {
            c = &world.CreateObject("C");
            c->Add<Recorder>();
            // C was activated on creation, so it still gets OnDeactivated and OnTeardown at the
            // end of the frame, though it never started.
            world.Destroy(c.Get());
        }
    };

    // Each row: the hooks observed during that frame, in order.
    const std::vector<std::vector<std::string>> expected = {
        // Frame 1: A starts (no fixed step yet: it was not started), B is created in A's OnFrame.
        {"A:OnStart", "A:OnFrame", "B:OnCreate", "B:OnActivated", "A:OnAfterFrame"},
        // Frame 2: B starts before the update pass and then runs every per-frame hook.
        {"A:OnPhysicsStep", "B:OnStart", "A:OnFrame", "B:OnFrame", "A:OnAfterFrame", "B:OnAfterFrame"},
        // Frame 3: B is destroyed in A's OnFrame, keeps its hooks until the frame's end.
        {"A:OnPhysicsStep", "B:OnPhysicsStep", "A:OnFrame", "B:OnFrame", "A:OnAfterFrame", "B:OnAfterFrame",
         "B:OnDeactivated", "B:OnTeardown"},
        // Frame 4: C is created and destroyed in the same OnFrame: it never starts.
        {"A:OnPhysicsStep", "A:OnFrame", "C:OnCreate", "C:OnActivated", "A:OnAfterFrame", "C:OnDeactivated",
         "C:OnTeardown"},
        {"A:OnPhysicsStep", "A:OnFrame", "A:OnAfterFrame"},
    };
    for (size_t i = 0; i < expected.size(); ++i) {
        frame = static_cast<int>(i) + 1;
        EXPECT_THAT(StepAndTake(), ElementsAreArray(expected[i])) << "frame " << frame;
    }
    EXPECT_FALSE(b) << "a destroyed object's handle reads as absent";
    EXPECT_FALSE(c);
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnlyWhenActivated) {
    SceneObject& parent = World().CreateObject("P");
    // Switched off before the child exists; otherwise adding the recorder would run OnCreate and
    // OnActivated straight away.
    parent.SetSwitchedOn(false);
    SceneObject& child = World().CreateObject("Q", &parent.GetTransform());
    auto& recorder = child.Add<Recorder>();
    // Leaves the per-frame hooks out of the Journal, so the checks below see just the creation,
    // start and switching hooks.
    recorder.RecordFrames = false;
    Step(kFrame);
    EXPECT_THAT(Journal(), IsEmpty()) << "nothing runs under an inactive parent";

    parent.SetSwitchedOn(true);
    EXPECT_THAT(Journal(), ElementsAre("Q:OnCreate", "Q:OnActivated"));
    EXPECT_THAT(StepAndTake(), ElementsAre("Q:OnStart"));

    parent.SetSwitchedOn(false);
    parent.SetSwitchedOn(true);
    EXPECT_THAT(Journal(), ElementsAre("Q:OnDeactivated", "Q:OnActivated"))
        << "OnCreate and OnStart run once only";
    EXPECT_THAT(StepAndTake(), IsEmpty());
}

TEST_F(LifecycleTest, DisabledBehaviourGetsNoUpdatesAndStartsWhenEnabled) {
    auto& recorder = World().CreateObject("D").Add<Recorder>();
    // Add has already run OnCreate and OnActivated, so disabling now adds OnDeactivated and
    // cancels the start that was pending.
    recorder.SetEnabled(false);
    EXPECT_THAT(Journal(), ElementsAre("D:OnCreate", "D:OnActivated", "D:OnDeactivated"));
    EXPECT_THAT(StepAndTake(), IsEmpty()) << "disabled before its OnStart: no OnStart, no OnFrame";
    Journal().clear();
    recorder.SetEnabled(true);
    EXPECT_THAT(Journal(), ElementsAre("D:OnActivated"));
    // There is no OnPhysicsStep in this frame, because the physics steps come before the pending
    // starts.
    EXPECT_THAT(StepAndTake(), ElementsAre("D:OnStart", "D:OnFrame", "D:OnAfterFrame"));
}

TEST_F(LifecycleTest, BehaviourWithoutPerFrameHooksStaysOutOfTheUpdateLists) {
    struct Quiet : engine::Behaviour {
        int Starts = 0;
        void OnStart() override { ++Starts; }
    };
    auto& quiet = World().CreateObject("Quiet").Add<Quiet>();
    // The flags cover the per-frame hooks a type overrides. OnStart has no flag here, yet it still
    // runs, as the count below shows.
    EXPECT_EQ(engine::TypeOf<Quiet>().Hooks, 0u);
    EXPECT_EQ(engine::TypeOf<Recorder>().Hooks,
              engine::HookFrame | engine::HookPhysicsStep | engine::HookAfterFrame);
    Step(kFrame);
    EXPECT_EQ(quiet.Starts, 1);
}

TEST_F(LifecycleTest, DestroyingAParentDestroysItsChildrenWithTheirHooks) {
    SceneObject& parent = World().CreateObject("Parent");
    parent.Add<Recorder>().RecordFrames = false;
    SceneObject& child = World().CreateObject("Child", &parent.GetTransform());
    child.Add<Recorder>().RecordFrames = false;
    engine::Ref<SceneObject> childRef(&child);
    Step(kFrame);
    Journal().clear();

    World().Destroy(&parent);
    EXPECT_TRUE(childRef) << "destruction waits for the end of the frame";
    EXPECT_TRUE(childRef->IsDestroying());
    // Deactivation goes through the whole family before any teardown, parent first in both passes.
    // When Parent's OnTeardown runs, Child is therefore already deactivated.
    EXPECT_THAT(StepAndTake(), ElementsAre("Parent:OnDeactivated", "Child:OnDeactivated", "Parent:OnTeardown",
                                           "Child:OnTeardown"));
    EXPECT_FALSE(childRef);
    EXPECT_EQ(World().ObjectCount(), 0u);
}

TEST_F(LifecycleTest, ApplicationPauseReachesLiveBehaviours) {
    struct PauseWatcher : engine::Behaviour {
        std::vector<bool> Seen;
        void OnAppSuspend(bool paused) override { Seen.push_back(paused); }
    };
    auto& live = World().CreateObject("Live").Add<PauseWatcher>();
    auto& off = World().CreateObject("Off").Add<PauseWatcher>();
    off.SetEnabled(false);
    World().SetApplicationPaused(true);
    World().SetApplicationPaused(false);
    EXPECT_THAT(live.Seen, ElementsAre(true, false));
    // A disabled behaviour hears of neither the pause nor the resume.
    EXPECT_THAT(off.Seen, IsEmpty());
}

TEST_F(LifecycleTest, AThrowingHookIsLoggedAndTheFrameGoesOn) {
    auto& thrower = World().CreateObject("Thrower").Add<Recorder>();
    thrower.RecordFrames = false;
    // The exception leaves the hook in each frame. Thrower was created first, so its OnFrame comes
    // before After's, and After is reached only if the engine catches the exception for each hook.
    thrower.WhenFrame = [](Recorder&) { throw std::runtime_error("broken"); };
    auto& after = World().CreateObject("After").Add<Recorder>();
    Step(kFrame);
    Journal().clear();
    Step(kFrame);
    EXPECT_THAT(Journal(), ::testing::Contains("After:OnFrame"));
    // The log entry names the hook, the object, the component type and the exception's text.
    EXPECT_TRUE(engine::Log::Contains("OnFrame of 'Thrower' (Recorder) failed: broken"));
    (void)after;
}

} // namespace
