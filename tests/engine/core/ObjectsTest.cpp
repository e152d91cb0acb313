// Scene objects: handles, transforms, lookups, templates and wired events.

#include "support/Recorder.h"
#include "support/TestEngine.h"

#include "engine/assets/SceneData.h"
#include "engine/base/Assert.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Template.h"
#include "engine/core/WiredEvent.h"

#include <glm/gtc/epsilon.hpp>
#include <gmock/gmock.h>

using engine::Ref;
using engine::SceneObject;

namespace {

// Exercises scene objects through a small component, Counter, whose fields and methods are
// reachable by name, so that templates and scenes can fill it in and wire calls to it. The tests
// create or spawn objects in the fixture's world, act on them, and advance frames with Step where
// an effect is due later. Destruction is such an effect: a destroyed target stays readable through
// its handles until the frame ends, and reads as absent afterwards. Expected values for spawned
// copies, such as a Value of 7, come from the template assets the tests load.
class Counter : public engine::Behaviour {
public:
    static constexpr const char* TypeName = "Counter";
    int Value = 0;
    Ref<SceneObject> Target;
    Ref<Counter> Other;
    engine::WiredEvent OnFire;

    // One list serves whatever visitor is passed in: it receives each key with a reference to the
    // member. The keys are the ones template and scene files use, so renaming one here leaves the
    // files' value without a field.
    template <class V> void Fields(V& v) {
        v("Value", Value);
        v("Target", Target);
        v("Other", Other);
        v("OnFire", OnFire);
    }
    // Wired calls and CallByName find methods by these strings. A call to a name that is not in
    // the table is dropped when its template loads, as the wiring test shows with 'NoSuchMethod'.
    static void Methods(engine::MethodTable& m) {
        m.Add("Add", &Counter::Add);
        m.Add("Fire", &Counter::Fire);
    }
    void Add(int amount) { Value += amount; }
    // Raising the event runs the calls wired in the asset as well as listeners added in code.
    void Fire() { OnFire.Raise(); }
};

class ObjectsTest : public test::EngineTest {
protected:
    // Registration ties the type name to the class, which the loaders need in order to create a
    // component from "type": "Counter".
    void SetUp() override {
        EngineTest::SetUp();
        engine::RegisterType<Counter>();
        engine::RegisterType<test::Recorder>();
    }
};

// Compares component by component with a tolerance of 1e-4, since positions that went through
// quaternions and parent scales carry rounding errors.
bool Near(const glm::vec3& a, const glm::vec3& b) {
    return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}

TEST_F(ObjectsTest, HandlesReadAbsentOnceTheTargetIsDestroyed) {
    SceneObject& object = World().CreateObject("Box");
    auto& counter = object.Add<Counter>();
    auto& second = object.Add<test::Recorder>();
    Ref<SceneObject> objectRef(&object);
    Ref<Counter> counterRef(&counter);
    Ref<engine::Behaviour> secondRef(&second);

    // Destroys one component and not its object, so that the checks after the step can tell the
    // two lifetimes apart.
    World().Destroy(&second);
    EXPECT_TRUE(secondRef) << "still there until the end of the frame";
    Step();
    EXPECT_FALSE(secondRef) << "a destroyed component reads as absent";
    EXPECT_TRUE(objectRef && counterRef) << "its object and siblings live on";
    EXPECT_EQ(object.Get<test::Recorder>(), nullptr);

    // Here the object itself goes, and its remaining component with it: counterRef turns absent
    // although nobody destroyed the counter directly.
    World().Destroy(&object);
    Step();
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(counterRef);
    EXPECT_EQ(counterRef.Get(), nullptr);
}

// Reading through a dead or empty handle is a programmer error: it stops
// through the assert handler with a message instead of dereferencing null.
TEST_F(ObjectsTest, DereferencingADeadOrEmptyHandleFailsWithAMessage) {
    struct Stopped {
        std::string Message;
    };
    // The handler throws so that control leaves the dereference before a null reference can be
    // used; the catch below then reads the message. The earlier handler is kept to be put back at
    // the end, because the handler is shared beyond this test.
    const engine::AssertHandler previous = engine::SetAssertHandler(
        [](std::string_view, std::string_view message, std::string_view, int) {
            throw Stopped{std::string(message)};
        });
    SceneObject& object = World().CreateObject("Box");
    const Ref<SceneObject> live(&object);
    EXPECT_EQ(&*live, &object) << "a live handle reads its object";
    World().Destroy(&object);
    Step();
    // live is copied into the table after its target has gone, so this also shows that copying a
    // dead handle gives a dead handle.
    const struct {
        const char* Name;
        Ref<SceneObject> Handle;
    } cases[] = {{"destroyed", live}, {"empty", Ref<SceneObject>()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        try {
            // Binding a reference is enough to run the handle's dereference check; the object is
            // not used.
            [[maybe_unused]] SceneObject& unreachable = *c.Handle;
            ADD_FAILURE() << "dereferenced without stopping";
        } catch (const Stopped& stopped) {
            EXPECT_THAT(stopped.Message, ::testing::HasSubstr("gone"));
        }
    }
    engine::SetAssertHandler(previous);
}

TEST_F(ObjectsTest, HandlesConvertToBaseTypesAndCompareByTarget) {
    SceneObject& object = World().CreateObject("Box");
    auto& counter = object.Add<Counter>();
    auto& other = object.Add<Counter>();
    const Ref<Counter> counterRef(&counter);
    // Converts implicitly in two stages, Counter to Behaviour to Component, and both results keep
    // following the same target.
    const Ref<engine::Behaviour> asBehaviour = counterRef;
    const Ref<engine::Component> asComponent = asBehaviour;

    EXPECT_EQ(asComponent.Get(), &counter);
    EXPECT_TRUE(asBehaviour == Ref<engine::Behaviour>(&counter));
    EXPECT_TRUE(asBehaviour == &counter);
    EXPECT_FALSE(asBehaviour == Ref<engine::Behaviour>(&other));
    EXPECT_FALSE(counterRef == Ref<Counter>()) << "an empty handle differs from a live one";

    World().Destroy(&counter);
    Step();
    EXPECT_FALSE(asComponent) << "a converted handle reads as absent with the original";
    // Equality goes by what the handles read now. The counter has gone, so both sides read null,
    // although counterRef once had a target and the other never did.
    EXPECT_TRUE(counterRef == Ref<Counter>()) << "a handle to a destroyed object equals the empty one";
    EXPECT_EQ(Ref<engine::Behaviour>(&other).Get(), &other);
}

// A released slot goes to the next object created; handles to the old one
// must stay absent, whether it went with its frame or with the whole engine
// (handles in statics outlive engines).
TEST_F(ObjectsTest, AStaleHandleNeverReachesALaterObjectInItsSlot) {
    const struct {
        const char* Name;
        bool RestartEngine;
    } cases[] = {{"destroyed in a frame", false}, {"engine restarted", true}};
    for (const auto& c : cases) {
        SceneObject& doomed = World().CreateObject("Doomed");
        const Ref<SceneObject> stale(&doomed);
        // Noted while the object is alive, since the reference must not be read after the
        // destruction below.
        const uint32_t slot = doomed.Handle().Slot;
        if (c.RestartEngine) {
            RestartEngine();
        } else {
            World().Destroy(&doomed);
            Step();
        }
        SceneObject& successor = World().CreateObject("Successor");
        // Reuse of the slot is the precondition of the checks below. If the successor sat in
        // another slot, the stale handle would read absent without proving anything.
        ASSERT_EQ(successor.Handle().Slot, slot) << c.Name << ": the new object should reuse the slot";
        EXPECT_EQ(stale.Get(), nullptr) << c.Name;
        EXPECT_FALSE(stale == &successor) << c.Name;
        EXPECT_EQ(Ref<SceneObject>(&successor).Get(), &successor) << c.Name;
    }
}

TEST_F(ObjectsTest, HandlesToThousandsOfObjectsEachReadTheirOwnUntilDestroyed) {
    // Enough objects that the handle table grows (and moves) several times while handles are out.
    constexpr int kObjects = 10000;
    // Plain addresses kept beside the handles as the expected answers. Half of them dangle after
    // the step, so they may be compared only for the survivors.
    std::vector<Counter*> counters;
    std::vector<Ref<Counter>> refs;
    for (int i = 0; i < kObjects; ++i) {
        auto& counter = World().CreateObject("Item").Add<Counter>();
        counter.Value = i;
        counters.push_back(&counter);
        refs.emplace_back(&counter);
    }
    // Destroys the owners at even indices, 5000 of the 10000, so dead and live entries alternate
    // in the table.
    for (int i = 0; i < kObjects; i += 2)
        World().Destroy(&counters[i]->Owner());
    Step();

    int wrong = 0;
    for (int i = 0; i < kObjects; ++i) {
        const Counter* read = refs[i].Get();
        // An even index must read null; its plain pointer is not touched. An odd one must give the
        // same address and still hold its own number, so index 7 must read a counter whose Value
        // is 7.
        const bool ok = i % 2 == 0 ? read == nullptr : read == counters[i] && read->Value == i;
        wrong += ok ? 0 : 1;
    }
    EXPECT_EQ(wrong, 0) << "handles that read the wrong object (or a destroyed one)";
}

TEST_F(ObjectsTest, ReparentingKeepsTheWorldPlacement) {
    SceneObject& parent = World().CreateObject("Parent");
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetEulerAngles({0, 90, 0});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    SceneObject& child = World().CreateObject("Child");
    child.GetTransform().SetPosition({10, 0, 5});

    // Keeping the world placement means new local values. The child is (0, 0, 5) away from the
    // parent; undoing the quarter turn about y gives (-5, 0, 0), and undoing the scale of 2 gives
    // (-2.5, 0, 0).
    child.GetTransform().SetParent(&parent.GetTransform());
    EXPECT_TRUE(Near(child.GetTransform().Position(), {10, 0, 5}));
    EXPECT_TRUE(Near(child.GetTransform().WorldScale(), {1, 1, 1}));
    EXPECT_TRUE(Near(child.GetTransform().LocalPosition(), {-2.5f, 0, 0}))
        << "(0,0,5) in the parent's turned, doubled frame";

    parent.GetTransform().Translate({0, 3, 0});
    EXPECT_TRUE(Near(child.GetTransform().Position(), {10, 3, 5})) << "children follow their parent";

    // Without keepWorld the local values stay and are read against the world instead: the local
    // (-2.5, 0, 0) becomes the position, and the parent's offset, turn and scale drop out.
    child.GetTransform().SetParent(nullptr, /*keepWorld=*/false);
    EXPECT_TRUE(Near(child.GetTransform().Position(), {-2.5f, 0, 0}));
    EXPECT_EQ(child.Path(), "Child");
}

TEST_F(ObjectsTest, LookAtTurnsForwardToThePointWithUpTowardsTheHint) {
    SceneObject& parent = World().CreateObject("Parent");
    // The parent is turned about two axes so that a LookAt that wrote a world rotation as a local
    // one would miss its target.
    parent.GetTransform().SetEulerAngles({0, 45, 30});
    SceneObject& eye = World().CreateObject("Eye", &parent.GetTransform());
    engine::Transform& t = eye.GetTransform();
    t.SetPosition({1, 2, 3});

    struct Case {
        glm::vec3 Target;
        glm::vec3 Forward;
    };
    // From the eye at (1, 2, 3) the targets lie straight ahead, to the side and diagonally up. The
    // last is (0, 3, 3) away, which normalises to (0, 0.7071, 0.7071).
    for (const Case& c : {Case{{1, 2, 10}, {0, 0, 1}}, Case{{-4, 2, 3}, {-1, 0, 0}},
                          Case{{1, 5, 6}, {0, 0.70710677f, 0.70710677f}}}) {
        t.LookAt(c.Target);
        EXPECT_TRUE(Near(t.Forward(), c.Forward)) << "towards " << c.Target.x << "," << c.Target.z;
        EXPECT_NEAR(t.Right().y, 0.0f, 1e-5f) << "no roll: right stays level";
        EXPECT_GT(t.Up().y, 0.0f) << "up leans towards world up";
        EXPECT_TRUE(Near(t.Position(), {1, 2, 3})) << "only the rotation changes, under a turned parent too";
    }

    // Sets a known heading, +z, which the two special cases below depend on.
    t.LookAt({1, 2, 10});
    const glm::quat before = t.Rotation();
    // The direction to the eye's own position has no length and cannot be normalised, so the
    // rotation has to stay as it was.
    t.LookAt(t.Position());
    EXPECT_TRUE(Near(t.Forward(), before * glm::vec3(0, 0, 1))) << "a target at the eye changes nothing";
    // The target is 10 straight below, parallel to world up, so that hint cannot fix the roll. The
    // previous forward, +z, becomes the up direction instead.
    t.LookAt({1, -8, 3});
    EXPECT_TRUE(Near(t.Forward(), {0, -1, 0})) << "straight down still turns";
    EXPECT_TRUE(Near(t.Up(), {0, 0, 1})) << "keeping the heading it had as its up";
}

TEST_F(ObjectsTest, FindsByPathTagAndType) {
    SceneObject& root = World().CreateObject("UI");
    SceneObject& panel = World().CreateObject("Panel", &root.GetTransform());
    SceneObject& label = World().CreateObject("Label", &panel.GetTransform());
    label.SetTag("Title");
    label.Add<Counter>().Value = 1;
    SceneObject& hidden = World().CreateObject("Hidden");
    // Switched off before its Counter is added; the lookups below differ on whether they see it.
    hidden.SetSwitchedOn(false);
    hidden.Add<Counter>().Value = 2;

    EXPECT_EQ(World().Find("UI/Panel/Label"), &label);
    EXPECT_EQ(label.Path(), "UI/Panel/Label");
    EXPECT_EQ(World().Find("UI/Label"), nullptr);
    EXPECT_EQ(World().Find("Hidden"), &hidden) << "paths find inactive objects";
    EXPECT_EQ(World().FindByTag("Title"), &label);
    EXPECT_EQ(World().FindFirst<Counter>()->Value, 1);
    EXPECT_EQ(World().FindAll<Counter>().size(), 1u) << "type lookups skip inactive objects";
    EXPECT_EQ(World().FindAll<Counter>(true).size(), 2u);

    // No step follows: the label still exists until the frame ends, yet tag and type lookups must
    // pass over it already. FindFirst then has nothing to return, because the other Counter sits
    // on an inactive object.
    World().Destroy(&label);
    EXPECT_EQ(World().FindByTag("Title"), nullptr) << "an object being destroyed is no longer found by tag";
    EXPECT_EQ(World().FindFirst<Counter>(), nullptr);
}

TEST_F(ObjectsTest, TemplateCopiesArePlacedAndReferToTheirOwnParts) {
    auto turret = World().Assets().Load<engine::Template>("Templates/Turret");
    ASSERT_TRUE(turret);
    EXPECT_EQ(World().Assets().Load<engine::Template>("Templates/Turret"), turret) << "loaded once, shared";
    SceneObject& holder = World().CreateObject("Holder");
    holder.GetTransform().SetPosition({0, 0, 100});

    // Position and rotation are meant in world space even with a parent given. With the holder at
    // z = 100, the copy still ends up at (1, 2, 3) in the world, so its local z is -97.
    SceneObject* first = World().Spawn(*turret, {1, 2, 3}, glm::quat(glm::radians(glm::vec3(0, 90, 0))),
                                       &holder.GetTransform());
    // The quaternion takes w first, so this is the identity rotation.
    SceneObject* second = World().Spawn(*turret, {5, 0, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->Name(), "Turret");
    EXPECT_EQ(first->GetTransform().Parent(), &holder.GetTransform());
    EXPECT_TRUE(Near(first->GetTransform().Position(), {1, 2, 3}));
    EXPECT_TRUE(Near(first->GetTransform().Forward(), {1, 0, 0})) << "turned a quarter about y";

    auto* firstCounter = first->Get<Counter>();
    auto* secondCounter = second->Get<Counter>();
    ASSERT_TRUE(firstCounter && secondCounter);
    EXPECT_EQ(firstCounter->Value, 7);
    ASSERT_TRUE(firstCounter->Target);
    EXPECT_EQ(firstCounter->Target->GetTransform().Parent(), &first->GetTransform())
        << "a reference inside a template resolves to the same copy";
    // Each copy refers to its own part. Had the reference been resolved once for the template,
    // both counters would share a target.
    EXPECT_NE(firstCounter->Target.Get(), secondCounter->Target.Get());

    EXPECT_EQ(World().Assets().Load<engine::Template>("Templates/Missing"), nullptr);
}

TEST_F(ObjectsTest, WiredEventsCallMethodsAndSwitchObjects) {
    auto wiring = World().Assets().Load<engine::Template>("Templates/Wiring");
    ASSERT_TRUE(wiring);
    SceneObject* root = World().Spawn(*wiring);
    ASSERT_TRUE(root);
    auto* button = World().Find("Wiring/Button")->Get<Counter>();
    auto* score = World().Find("Wiring/Score")->Get<Counter>();
    SceneObject* banner = World().Find("Wiring/Banner");
    ASSERT_TRUE(button && score && banner);
    EXPECT_EQ(button->OnFire.Calls().size(), 2u) << "the call to a missing method is dropped at load";
    EXPECT_TRUE(engine::Log::Contains("Wired call 'NoSuchMethod' has no receiver on 'Wiring/Score'"));
    EXPECT_EQ(button->Other.Get(), score) << "component references resolve by type";

    int listened = 0;
    button->OnFire.AddListener([&] { ++listened; });
    // Goes the long way round: the object looks "Fire" up in the method table, Fire raises the
    // event, and the wired calls add 3 to the score and switch the banner off.
    button->Owner().CallByName("Fire");
    EXPECT_EQ(score->Value, 3);
    EXPECT_FALSE(banner->IsSwitchedOn());
    EXPECT_EQ(listened, 1);

    // The listener must still hear the second Fire, which shows that a wired call whose target has
    // gone does not stop the rest of the event.
    World().Destroy(&score->Owner());
    Step();
    button->Fire(); // the destroyed target is skipped
    EXPECT_EQ(listened, 2);
}

// A scene places a template as one of its roots: the copy's own wiring holds,
// the scene's objects refer into it by the template's root name (forward
// references included), and a template that cannot be had is reported and left
// out while the rest loads; built at once and in the background alike.
TEST_F(ObjectsTest, ASceneThatPlacesATemplateIsWiredToTheCopy) {
    World().Scenes().Register("Placed", "scenes/Placed.json");
    for (const bool background : {false, true}) {
        SCOPED_TRACE(background ? "in the background" : "at once");
        // The missing template is reported in both passes. Without clearing, the message from the
        // first pass would satisfy the check in the second.
        engine::Log::ClearHistory();
        if (background) {
            World().Scenes().SetBackgroundBudget(1);
            auto load = World().Scenes().LoadInBackground("Placed");
            ASSERT_TRUE(load);
            // The bound makes a load that never finishes fail at the assertion below instead of
            // hanging the test.
            for (int frame = 0; frame < 30 && !load->IsDone(); ++frame)
                Step();
            ASSERT_TRUE(load->IsDone());
        } else {
            ASSERT_TRUE(World().Scenes().ChangeSceneNow("Placed"));
        }
        auto* remote = World().Find("Remote")->Get<Counter>();
        auto* score = World().Find("Wiring/Score")->Get<Counter>();
        ASSERT_TRUE(remote && score);
        EXPECT_EQ(remote->Other.Get(), score) << "the scene refers into the copy";
        remote->Fire(); // the scene's call reaches the copy's button, whose own wiring adds 3
        EXPECT_EQ(score->Value, 3);
        EXPECT_FALSE(World().Find("Wiring/Banner")->IsSwitchedOn());
        // The copy has to belong to the scene that placed it, as the scene's own objects do.
        EXPECT_EQ(World().Find("Wiring")->SceneHandle(), World().Scenes().ActiveScene().Handle);
        EXPECT_TRUE(engine::Log::Contains(
            "scenes/Placed.json: the template 'Templates/Missing' is missing or unreadable; it is left out"));
        // The three are on Remote, the button and the score. On the second pass the count also
        // shows that the scene loaded first has gone with its copy.
        EXPECT_EQ(World().FindAll<Counter>(true).size(), 3u) << "one copy, nothing of the missing one";
    }
}

// Start calls run once, in the first frame, when every object of the copy
// exists (the target comes after them in the file).
TEST_F(ObjectsTest, StartCallsRunOnceWhenTheirObjectStarts) {
    const auto parsed = engine::ParseSceneData(R"({"objects": [{
        "name": "Start",
        "components": [{"type": "StartCalls", "fields": {"Calls": [
            {"target": "Start/Score", "method": "Add", "argument": 2}]}}],
        "children": [{"name": "Score", "components": [{"type": "Counter"}]}]
    }]})",
                                               "start.json");
    ASSERT_TRUE(parsed) << parsed.Reason();
    // The template is built from parsed text instead of an asset, so the whole set-up can be read
    // in this test.
    ASSERT_TRUE(World().Spawn(engine::Template("start", parsed.Value())));
    auto* score = World().Find("Start/Score")->Get<Counter>();
    EXPECT_EQ(score->Value, 0) << "nothing runs at creation";
    Step();
    EXPECT_EQ(score->Value, 2);
    // Calls repeated every frame would bring the score to 8 by now: 2, then three times 2 more.
    Steps(3);
    EXPECT_EQ(score->Value, 2) << "once";
}

TEST_F(ObjectsTest, KeptAliveObjectsMoveToTheRoot) {
    SceneObject& parent = World().CreateObject("Parent");
    SceneObject& service = World().CreateObject("Service", &parent.GetTransform());
    service.GetTransform().SetLocalPosition({1, 0, 0});
    // The service leaves its parent, so the parent's fate no longer decides its own; the parent
    // itself is not kept. The world position stays (1, 0, 0).
    World().Scenes().KeepAcrossScenes(service);
    EXPECT_EQ(service.GetTransform().Parent(), nullptr);
    EXPECT_TRUE(World().Scenes().IsKeptAlive(service));
    EXPECT_FALSE(World().Scenes().IsKeptAlive(parent));
    EXPECT_TRUE(Near(service.GetTransform().Position(), {1, 0, 0}));
}

} // namespace
