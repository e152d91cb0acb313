// The lifecycle order: which hooks run, in which frame, for objects created and
// destroyed before and during frames.

#include "support/Recorder.h"
#include "support/TestEngine.h"

#include <gmock/gmock.h>

using engine::GameObject;
using test::Journal;
using test::Recorder;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

class LifecycleTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Journal().clear();
    }
    // Exactly one fixed step per frame.
    static constexpr double kFrame = 0.02;

    std::vector<std::string> StepAndTake() {
        Journal().clear();
        Step(kFrame);
        auto entries = Journal();
        Journal().clear();
        return entries;
    }
};

TEST_F(LifecycleTest, HooksAcrossCreateStartUpdateAndDestroyMidFrame) {
    GameObject& a = World().CreateObject("A");
    auto& recorderA = a.AddComponent<Recorder>();
    EXPECT_THAT(Journal(), ElementsAre("A:Awake", "A:OnEnable")) << "creation hooks run at creation";

    engine::Ref<GameObject> b;
    engine::Ref<GameObject> c;
    int frame = 0;
    recorderA.OnUpdate = [&](Recorder& self) {
        auto& world = self.GetWorld();
        if (frame == 1) b = &world.CreateObject("B");
        if (frame == 1) b->AddComponent<Recorder>();
        if (frame == 3) world.Destroy(b.Get());
        if (frame == 4) {
            c = &world.CreateObject("C");
            c->AddComponent<Recorder>();
            world.Destroy(c.Get());
        }
    };

    // Each row: the hooks observed during that frame, in order.
    const std::vector<std::vector<std::string>> expected = {
        // Frame 1: A starts (no fixed step yet: it was not started), B is created in A's Update.
        {"A:Start", "A:Update", "B:Awake", "B:OnEnable", "A:LateUpdate"},
        // Frame 2: B starts before the update pass and then runs every per-frame hook.
        {"A:FixedUpdate", "B:Start", "A:Update", "B:Update", "A:LateUpdate", "B:LateUpdate"},
        // Frame 3: B is destroyed in A's Update, keeps its hooks until the frame's end.
        {"A:FixedUpdate", "B:FixedUpdate", "A:Update", "B:Update", "A:LateUpdate", "B:LateUpdate",
         "B:OnDisable", "B:OnDestroy"},
        // Frame 4: C is created and destroyed in the same Update: it never starts.
        {"A:FixedUpdate", "A:Update", "C:Awake", "C:OnEnable", "A:LateUpdate", "C:OnDisable", "C:OnDestroy"},
        {"A:FixedUpdate", "A:Update", "A:LateUpdate"},
    };
    for (size_t i = 0; i < expected.size(); ++i) {
        frame = static_cast<int>(i) + 1;
        EXPECT_THAT(StepAndTake(), ElementsAreArray(expected[i])) << "frame " << frame;
    }
    EXPECT_FALSE(b) << "a destroyed object's handle reads as absent";
    EXPECT_FALSE(c);
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnlyWhenActivated) {
    GameObject& parent = World().CreateObject("P");
    parent.SetActive(false);
    GameObject& child = World().CreateObject("Q", &parent.GetTransform());
    auto& recorder = child.AddComponent<Recorder>();
    recorder.RecordFrames = false;
    Step(kFrame);
    EXPECT_THAT(Journal(), IsEmpty()) << "nothing runs under an inactive parent";

    parent.SetActive(true);
    EXPECT_THAT(Journal(), ElementsAre("Q:Awake", "Q:OnEnable"));
    EXPECT_THAT(StepAndTake(), ElementsAre("Q:Start"));

    parent.SetActive(false);
    parent.SetActive(true);
    EXPECT_THAT(Journal(), ElementsAre("Q:OnDisable", "Q:OnEnable")) << "Awake and Start run once only";
    EXPECT_THAT(StepAndTake(), IsEmpty());
}

TEST_F(LifecycleTest, DisabledBehaviourGetsNoUpdatesAndStartsWhenEnabled) {
    auto& recorder = World().CreateObject("D").AddComponent<Recorder>();
    recorder.SetEnabled(false);
    EXPECT_THAT(Journal(), ElementsAre("D:Awake", "D:OnEnable", "D:OnDisable"));
    EXPECT_THAT(StepAndTake(), IsEmpty()) << "disabled before its Start: no Start, no Update";
    Journal().clear();
    recorder.SetEnabled(true);
    EXPECT_THAT(Journal(), ElementsAre("D:OnEnable"));
    EXPECT_THAT(StepAndTake(), ElementsAre("D:Start", "D:Update", "D:LateUpdate"));
}

TEST_F(LifecycleTest, BehaviourWithoutPerFrameHooksStaysOutOfTheUpdateLists) {
    struct Quiet : engine::Behaviour {
        int Starts = 0;
        void Start() override { ++Starts; }
    };
    auto& quiet = World().CreateObject("Quiet").AddComponent<Quiet>();
    EXPECT_EQ(engine::TypeOf<Quiet>().Hooks, 0u);
    EXPECT_EQ(engine::TypeOf<Recorder>().Hooks,
              engine::HookUpdate | engine::HookFixedUpdate | engine::HookLateUpdate);
    Step(kFrame);
    EXPECT_EQ(quiet.Starts, 1);
}

TEST_F(LifecycleTest, DestroyingAParentDestroysItsChildrenWithTheirHooks) {
    GameObject& parent = World().CreateObject("Parent");
    parent.AddComponent<Recorder>().RecordFrames = false;
    GameObject& child = World().CreateObject("Child", &parent.GetTransform());
    child.AddComponent<Recorder>().RecordFrames = false;
    engine::Ref<GameObject> childRef(&child);
    Step(kFrame);
    Journal().clear();

    World().Destroy(&parent);
    EXPECT_TRUE(childRef) << "destruction waits for the end of the frame";
    EXPECT_TRUE(childRef->IsDestroying());
    EXPECT_THAT(StepAndTake(),
                ElementsAre("Parent:OnDisable", "Child:OnDisable", "Parent:OnDestroy", "Child:OnDestroy"));
    EXPECT_FALSE(childRef);
    EXPECT_EQ(World().ObjectCount(), 0u);
}

TEST_F(LifecycleTest, ApplicationPauseReachesLiveBehaviours) {
    struct PauseWatcher : engine::Behaviour {
        std::vector<bool> Seen;
        void OnApplicationPause(bool paused) override { Seen.push_back(paused); }
    };
    auto& live = World().CreateObject("Live").AddComponent<PauseWatcher>();
    auto& off = World().CreateObject("Off").AddComponent<PauseWatcher>();
    off.SetEnabled(false);
    World().SetApplicationPaused(true);
    World().SetApplicationPaused(false);
    EXPECT_THAT(live.Seen, ElementsAre(true, false));
    EXPECT_THAT(off.Seen, IsEmpty());
}

TEST_F(LifecycleTest, AThrowingHookIsLoggedAndTheFrameGoesOn) {
    auto& thrower = World().CreateObject("Thrower").AddComponent<Recorder>();
    thrower.RecordFrames = false;
    thrower.OnUpdate = [](Recorder&) { throw std::runtime_error("broken"); };
    auto& after = World().CreateObject("After").AddComponent<Recorder>();
    Step(kFrame);
    Journal().clear();
    Step(kFrame);
    EXPECT_THAT(Journal(), ::testing::Contains("After:Update"));
    EXPECT_TRUE(engine::Log::Contains("Update of 'Thrower' (Recorder) failed: broken"));
    (void)after;
}

} // namespace
