// Scene loading: creation order, replacement with kept-alive objects,
// background loads held back from activation, and failures.

#include "support/Recorder.h"
#include "support/TestEngine.h"

#include "engine/core/SceneLoader.h"

#include <gmock/gmock.h>

using engine::Ref;
using engine::SceneObject;
using test::Journal;
using test::Recorder;
using ::testing::ElementsAre;

namespace {

// Exercises scene loading against a fresh test engine, using recorder components that write their
// hooks to a shared journal. SetUp registers the recorder type before a test loads a scene and
// empties the journal, so each test starts from a clean record. Loads take three forms here: at
// once, at the end of the current frame, or in the background behind a handle that can hold
// activation back. Tests load, silence the recorders, step frames, then compare the journal, the
// active scene and the objects found in the world. Exact journal comparisons depend on where it
// was last cleared.
class SceneTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::RegisterType<Recorder>();
        Journal().clear();
    }
    engine::SceneLoader& Scenes() { return Engine().Scenes(); }
    // Reaches just the recorders that exist when it is called, so it has to follow the load and be
    // called before the first step. Otherwise per-frame entries would break the exact journal
    // comparisons.
    void Quiet() {
        for (auto* r : World().FindAll<Recorder>(true))
            r->RecordFrames = false;
    }
};

TEST_F(SceneTest, RegistryGivesNamesAndBuildIndexes) {
    EXPECT_EQ(Scenes().SceneCount(), 4);
    EXPECT_EQ(Scenes().BuildIndexOf("Second"), 1);
    EXPECT_EQ(Scenes().EntryByIndex(0)->File, "scenes/First.json");
    // Four scenes take indexes 0 to 3, so 4 is the first index out of range and gives null rather
    // than an assert.
    EXPECT_EQ(Scenes().EntryByIndex(4), nullptr);
}

TEST_F(SceneTest, EveryCreationHookOfASceneRunsBeforeAnyStart) {
    ASSERT_TRUE(Scenes().ChangeSceneNow("First"));
    Quiet();
    Step();
    // The immediate load runs the creation hooks and the step adds the starts. Alpha's start comes
    // after Gamma's creation, which shows that starting waits for the whole scene and not just for
    // the object's own hooks.
    EXPECT_THAT(Journal(),
                ElementsAre("Alpha:OnCreate", "Alpha:OnActivated", "Child:OnCreate", "Child:OnActivated",
                            "Gamma:OnCreate", "Alpha:OnStart", "Child:OnStart"))
        << "Gamma's behaviour is disabled in the file: it wakes but neither enables nor starts";

    auto* alpha = World().Find("Alpha")->Get<Recorder>();
    // Gamma is created after Alpha, so Alpha can know its name this early only if references were
    // filled in before the first hook ran.
    EXPECT_EQ(alpha->PeerNameAtAwake, "Gamma")
        << "fields and references are set before OnCreate, even forward ones";
    EXPECT_EQ(alpha->Number, 1);
    EXPECT_EQ(World().Find("Beta/Child")->Get<Recorder>()->Number, 2);
    EXPECT_EQ(World().FindByTag("Finish")->Name(), "Gamma");
    EXPECT_TRUE(engine::Log::Contains("'Stray' has a component of unknown type 'NoSuchType'"));
    EXPECT_EQ(Scenes().ActiveScene().Name, "First");
    EXPECT_EQ(Scenes().ActiveScene().BuildIndex, 0);
}

TEST_F(SceneTest, LoadingReplacesTheSceneButKeepsKeptAliveObjects) {
    ASSERT_TRUE(Scenes().ChangeSceneNow("First"));
    SceneObject& service = World().CreateObject("Service");
    service.Add<Recorder>();
    World().Scenes().KeepAcrossScenes(service);
    // A Ref tests false once its object is gone, so it can be checked on both sides of the load
    // where a raw pointer would dangle.
    Ref<SceneObject> alpha(World().Find("Alpha"));
    Quiet();
    Step();

    std::vector<std::string> changes;
    Scenes().ActiveSceneChanged.Subscribe([&](const engine::Scene& left, const engine::Scene& entered) {
        changes.push_back(left.Name + ">" + entered.Name);
    });
    // Cleared after First has started, so what follows in the journal belongs to the scene change.
    Journal().clear();
    ASSERT_TRUE(Scenes().ChangeScene("Second"));
    EXPECT_TRUE(alpha) << "a load asked for during a frame happens at the frame's end";
    Step();

    EXPECT_FALSE(alpha);
    // Comparing addresses proves that the same object survived, not a copy made under the same
    // name.
    EXPECT_EQ(World().Find("Service"), &service);
    EXPECT_NE(World().Find("Delta"), nullptr);
    EXPECT_EQ(World().Find("Beta"), nullptr);
    EXPECT_THAT(changes, ElementsAre("First>Second"));
    // A superset match leaves out order and other entries; the next check covers the one entry
    // that must be absent.
    EXPECT_THAT(Journal(),
                ::testing::IsSupersetOf({"Alpha:OnTeardown", "Child:OnTeardown", "Delta:OnCreate"}));
    EXPECT_THAT(Journal(), ::testing::Not(::testing::Contains("Service:OnTeardown")));
}

TEST_F(SceneTest, BackgroundLoadNeverActivatesBeforeItIsAllowed) {
    ASSERT_TRUE(Scenes().ChangeSceneNow("First"));
    Quiet();
    auto load = Scenes().LoadInBackground("Second");
    ASSERT_TRUE(load);
    // Has to be set before the next step, or the load could activate as soon as it is ready.
    load->AllowSceneActivation = false;

    auto* alphaHost = World().Find("Alpha")->Get<Recorder>();
    bool resumed = false;
    // The lambda is kept in a named variable because a coroutine reaches its captures through the
    // lambda object. Calling a temporary lambda would leave them dangling at the first resume.
    auto waiter = [&]() -> engine::Routine {
        co_await load;
        resumed = true;
    };
    alphaHost->StartRoutine(waiter());

    // Far more frames than the load needs, so a progress of 0.9 means it is held and not still
    // working.
    Steps(200);
    EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
    EXPECT_FALSE(load->IsDone());
    EXPECT_FALSE(resumed);
    EXPECT_EQ(World().Find("Delta"), nullptr);
    EXPECT_EQ(Scenes().ActiveScene().Name, "First");

    load->AllowSceneActivation = true;
    Step();
    EXPECT_TRUE(load->IsDone());
    EXPECT_FLOAT_EQ(load->Progress(), 1.0f);
    EXPECT_NE(World().Find("Delta"), nullptr);
    EXPECT_EQ(Scenes().ActiveScene().Name, "Second");
    EXPECT_FALSE(resumed) << "the waiting routine belonged to the scene that was replaced";
}

// A background load builds its objects over several frames, hidden and with no
// hook run, its progress rising with the work; activation then runs the
// creation hooks in file order with the whole scene in place.
TEST_F(SceneTest, ABackgroundLoadBuildsOverSeveralFramesAndHooksRunAtActivation) {
    ASSERT_TRUE(Scenes().ChangeSceneNow("Second"));
    Quiet();
    Step(); // Delta starts
    Scenes().SetBackgroundBudget(1);
    auto load = Scenes().LoadInBackground("First");
    ASSERT_TRUE(load);
    load->AllowSceneActivation = false;
    // Delta's own start is already recorded by now. Clearing here lets the later checks demand an
    // empty journal during the build and an exact list at activation.
    Journal().clear();

    std::vector<float> progress;
    // Stops at the first frame that reaches 0.9, because a second reading of 0.9 would fail the
    // strictly rising check below. The limit of 30 frames keeps a stuck load from looping for
    // ever.
    for (int frame = 0; frame < 30 && (progress.empty() || progress.back() < 0.9f); ++frame) {
        Step();
        progress.push_back(load->Progress());
    }
    ASSERT_GE(progress.size(), 5u) << "one unit of work a frame";
    for (size_t i = 1; i < progress.size(); ++i)
        EXPECT_GT(progress[i], progress[i - 1]) << "frame " << i;
    EXPECT_FLOAT_EQ(progress.back(), 0.9f);
    EXPECT_TRUE(Journal().empty()) << "no hook of the scene being built runs";
    EXPECT_EQ(World().Find("Alpha"), nullptr) << "nothing of it shows in the running scene";
    // A search by type must skip the hidden objects too, so the running scene's recorder is the
    // one found.
    EXPECT_EQ(World().FindFirst<Recorder>()->Owner().Name(), "Delta");

    Steps(5);
    EXPECT_FLOAT_EQ(load->Progress(), 0.9f) << "held until activation is allowed";
    load->AllowSceneActivation = true;
    Step();
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(Scenes().ActiveScene().Name, "First");
    EXPECT_EQ(World().Find("Delta"), nullptr);
    // The old scene is torn down before the first creation hook of the new one. No OnStart
    // appears, since the step that activates the scene ends before the new behaviours start.
    EXPECT_THAT(Journal(),
                ElementsAre("Delta:OnDeactivated", "Delta:OnTeardown", "Alpha:OnCreate", "Alpha:OnActivated",
                            "Child:OnCreate", "Child:OnActivated", "Gamma:OnCreate"));
    auto* alpha = World().Find("Alpha")->Get<Recorder>();
    EXPECT_EQ(alpha->PeerNameAtAwake, "Gamma") << "forward references are resolved";
    // Objects built while hidden must end up carrying the handle of the scene that became active.
    EXPECT_EQ(alpha->Owner().SceneHandle(), Scenes().ActiveScene().Handle);
    EXPECT_EQ(World().Find("Beta/Child")->Get<Recorder>()->Number, 2);
}

TEST_F(SceneTest, ARoutineInAKeptAliveObjectSeesTheLoadFinish) {
    SceneObject& loader = World().CreateObject("Loader");
    auto& host = loader.Add<Recorder>();
    host.RecordFrames = false;
    // This makes the routine outlive the change of scene. A routine hosted by an object of the
    // replaced scene ends with it and never sees the load finish.
    World().Scenes().KeepAcrossScenes(loader);
    std::vector<float> progress;
    bool done = false;
    auto routine = [&]() -> engine::Routine {
        auto load = Scenes().LoadInBackground("Second");
        load->AllowSceneActivation = false;
        for (int i = 0; i < 3; ++i) {
            co_await engine::NextFrame{};
            // The first reading comes before the load is prepared and gives 0.0. The next two find
            // it ready but held, at 0.9.
            progress.push_back(load->Progress());
        }
        load->AllowSceneActivation = true;
        co_await load;
        done = true;
    };
    host.StartRoutine(routine());
    Steps(6);
    EXPECT_THAT(progress, ElementsAre(0.0f, 0.9f, 0.9f))
        << "the load is prepared at the end of the frame it was asked for in";
    EXPECT_TRUE(done);
    EXPECT_EQ(Scenes().ActiveScene().Name, "Second");
}

TEST_F(SceneTest, FailedLoadsAreReportedAndChangeNothing) {
    ASSERT_TRUE(Scenes().ChangeSceneNow("First"));
    EXPECT_FALSE(Scenes().ChangeScene("Nowhere"));
    EXPECT_TRUE(
        engine::Log::Contains("Scene 'Nowhere' couldn't be loaded because it is not in the scene registry"));
    EXPECT_FALSE(Scenes().ChangeScene(17));
    // A name missing from the registry is refused on the spot, with null instead of a handle, so
    // callers must check before using the result.
    EXPECT_EQ(Scenes().LoadInBackground("Nowhere"), nullptr);

    EXPECT_FALSE(Scenes().ChangeSceneNow("Broken"));
    EXPECT_TRUE(engine::Log::Contains("layer: expected an integer from 0 to 31"));
    // This name is registered but its file is missing, so a handle is returned and the failure
    // shows up on it after a step. A failed load also counts as done, so IsDone alone does not
    // mean success.
    auto absent = Scenes().LoadInBackground("Absent");
    Step();
    EXPECT_TRUE(absent->IsDone());
    EXPECT_TRUE(absent->Failed());
    EXPECT_TRUE(engine::Log::Contains("file 'scenes/Absent.json' not found"));
    EXPECT_EQ(Scenes().ActiveScene().Name, "First");
    EXPECT_NE(World().Find("Alpha"), nullptr);
}

TEST_F(SceneTest, LoadingByBuildIndex) {
    ASSERT_TRUE(Scenes().ChangeScene(1));
    // Loading by index waits for the end of the frame just as loading by name does.
    Step();
    EXPECT_EQ(Scenes().ActiveScene().Name, "Second");
}

} // namespace
