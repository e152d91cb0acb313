// The level scripts on the Hearth fixture: the sky and level-4 collectables
// at start, random spawning over the free and used spawn points, the
// cut-scene fades, the one-shot detectors and the storm.

#include "SurvivalFixture.h"

#include "survival/CollectableObject.h"
#include "survival/StormScene.h"
#include "survival/TheGameManager.h"
#include "survival/TriggerDetector.h"
#include "survival/TriggerStayDetector.h"

#include "kit/SaveData.h"

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Environment.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace test {
namespace {

using Tamberworks::Playframe::SaveData;
using Tamberworks::Survival::CollectableObject;
using Tamberworks::Survival::Interactable;
using Tamberworks::Survival::StormScene;
using Tamberworks::Survival::TheGameManager;
using Tamberworks::Survival::TriggerDetector;
using Tamberworks::Survival::TriggerStayDetector;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Runs the level scripts on the Hearth scene: skies, spawning, fades, detectors and the storm. A
// test usually loads the scene for a level, adjusts the scripts or adds points, and only then
// steps the first frame, because the start logic reads the level and the lists in that frame.
// Afterwards it calls the scripts directly or moves the player, and advances game time to see the
// result. The spawning tests follow points as they move between the free list, Positions, and
// UsedPositions, and match spawned objects to points by position.
class StoryScripts : public SurvivalTest {
protected:
    // The scene loaded for this level; its first frame not yet run.
    TheGameManager& LoadAt(int level) {
        Load("Hearth");
        // The level is set after loading but before any frame runs, so whatever the scripts do at
        // start already sees it. Calling this again within a test reloads the scene and gives
        // fresh lists.
        GameManager::Instance().CurrentLevel = level;
        return Scripts();
    }
    TheGameManager& Scripts() { return At<TheGameManager>("LevelScripts"); }
    engine::Environment& Sky() { return At<engine::Environment>("Environment"); }
    void AddPoints(std::initializer_list<const char*> names) {
        float x = 16.0f;
        for (const char* name : names) {
            engine::SceneObject& point = World().CreateObject(name, &Object("Spots").GetTransform());
            // x grows before it is used, so the added points stand at 18, 20, 22 and so on. They
            // must not share a position, since Placed() tells points apart by position alone.
            point.GetTransform().SetPosition({x += 2.0f, 0.0f, 10.0f});
            // Being a child of Spots only makes a point visible to Placed(); the spawners can use
            // it once it is in Positions too.
            Scripts().Positions.emplace_back(&point);
        }
    }
    void RainyToBeginWith() { Scripts().RainySkybox.ApplyTo(Sky()); }
    static std::vector<std::string> Names(const std::vector<engine::Ref<engine::SceneObject>>& points) {
        std::vector<std::string> names;
        for (const auto& point : points)
            names.push_back(point ? point->Name() : "(gone)");
        return names;
    }
    // Every spawned collectable or consumable: its name and the point it stands on.
    std::vector<std::pair<std::string, std::string>> Placed() {
        std::vector<std::pair<std::string, std::string>> placed;
        for (Interactable* interactable : World().FindAll<Interactable>(true)) {
            engine::SceneObject* object = &interactable->Owner();
            const std::string& name = object->Name();
            if (name != "LooseWood" && name != "LooseStone" && name != "Berry") continue;
            // An object already taken back can still be found until its removal completes;
            // counting it would make its freed point look occupied.
            if (object->IsDestroying()) continue;
            std::string at;
            for (const engine::Transform* point : Object("Spots").GetTransform().Children()) {
                // The comparison is exact, so an object must stand precisely on its point. One
                // that matches no point is still listed, with an empty point name.
                if (point->Position() == object->GetTransform().Position()) at = point->Owner().Name();
            }
            placed.emplace_back(name, at);
        }
        return placed;
    }
};

// ---------------------------------------------------------------- at start

TEST_F(StoryScripts, LevelFourFillsEveryFreePointButTheLastWithTheTemplatesInTurn) {
    LoadAt(4);
    // With the scene's own A, B and C this makes five free points. The start fill uses four of
    // them, alternating the two templates, and leaves E.
    AddPoints({"D", "E"});
    // The scene's own sky is already a gradient, so without applying the rainy one first the sky
    // check below would pass even if nothing were cleared.
    RainyToBeginWith();
    Step(FrameSeconds);
    EXPECT_THAT(Placed(), ElementsAre(std::pair{"LooseWood", "A"}, std::pair{"LooseStone", "B"},
                                      std::pair{"LooseWood", "C"}, std::pair{"LooseStone", "D"}));
    EXPECT_THAT(Names(Scripts().Positions), ElementsAre("E")) << "the last point stays free";
    EXPECT_THAT(Names(Scripts().UsedPositions), ElementsAre("A", "B", "C", "D"));
    EXPECT_EQ(Sky().Sky, engine::SkyMode::Gradient) << "the rainy sky cleared";

    // So a random spawn can only take the one free point, never a filled one.
    Scripts().RandomCollectablesSpawning();
    EXPECT_THAT(Names(Scripts().Positions), IsEmpty());
    // The previous call used up E, so this one finds no free point and must only log; the final
    // count is therefore four from the start plus one, not six.
    Scripts().RandomCollectablesSpawning();
    EXPECT_TRUE(engine::Log::Contains("TheGameManager on 'LevelScripts': no free spawn point in Positions; "
                                      "nothing is spawned from Collectables"));
    Step(FrameSeconds);
    EXPECT_EQ(Placed().size(), 5u);
}

TEST_F(StoryScripts, TheSkyDependsOnTheLevel) {
    LoadAt(3);
    Step(FrameSeconds);
    EXPECT_EQ(Sky().Sky, engine::SkyMode::Color);
    EXPECT_EQ(Sky().SkyColor, glm::vec4(0.3f, 0.32f, 0.35f, 1.0f)) << "rainy in level 3";

    // Level 1 is loaded after the rainy level, so the check also shows that the rain does not
    // carry over into a freshly loaded scene.
    LoadAt(1);
    Step(FrameSeconds);
    EXPECT_EQ(Sky().Sky, engine::SkyMode::Gradient) << "the scene's own sky elsewhere";
    EXPECT_TRUE(Placed().empty());
}

// ---------------------------------------------------------------- random spawning

TEST_F(StoryScripts, ARandomSpawnNeverTakesTheLastFreePointWhileOthersAreFree) {
    LoadAt(1);
    Step(FrameSeconds);
    TheGameManager& scripts = Scripts();
    scripts.Positions.pop_back(); // A and B free
    // The draw is random, so a single pass could land on A by luck; twenty rounds make a draw that
    // sometimes includes the last point very likely to show.
    for (int i = 0; i < 20; ++i) {
        scripts.RandomConsumablesSpawning();
        ASSERT_THAT(Names(scripts.UsedPositions), ElementsAre("A")) << "two free: always the first";
        Step(FrameSeconds);
        // Picked again, A goes behind B; put it back in front for the next draw.
        engine::SceneObject* berry = World().Find("Berry");
        ASSERT_NE(berry, nullptr);
        EXPECT_EQ(berry->Get<Interactable>()->PositionTf.Get(), &Object("Spots/A"));
        // The pick empties UsedPositions again and turns the free list from B into B, A. Without
        // the swap that follows, the next draw would take B and the check for A would fail.
        scripts.ObjectPicked(*berry);
        EXPECT_THAT(Names(scripts.Positions), ElementsAre("B", "A"));
        std::swap(scripts.Positions[0], scripts.Positions[1]);
        Step(FrameSeconds);
    }
    // A list of one is the exception to leaving the last point out: here B is both first and last,
    // and it is taken.
    scripts.Positions = {&Object("Spots/B")};
    scripts.RandomCollectablesSpawning();
    EXPECT_THAT(Names(scripts.UsedPositions), ElementsAre("B")) << "one free: that one";
}

TEST_F(StoryScripts, APickedObjectsPointGoesToTheEndOfTheFreeList) {
    LoadAt(1);
    Step(FrameSeconds);
    TheGameManager& scripts = Scripts();
    scripts.Positions.pop_back();
    scripts.RandomCollectablesSpawning(); // on A, the first of two
    // C was removed so that the first spawn had to take A; it is put back now so that two points
    // stand ahead of A once A is freed.
    scripts.Positions.emplace_back(&Object("Spots/C"));
    Step(FrameSeconds);
    ASSERT_THAT(Names(scripts.Positions), ElementsAre("B", "C"));
    engine::SceneObject* first = World().Find("LooseWood");
    ASSERT_NE(first, nullptr);
    TheGameManager::TakeBack(*first);
    EXPECT_THAT(Names(scripts.Positions), ElementsAre("B", "C", "A"));
    EXPECT_THAT(scripts.UsedPositions, IsEmpty());
    // The list is now B, C, A, and leaving out the last entry limits the draw to B and C.
    scripts.RandomCollectablesSpawning();
    ASSERT_EQ(scripts.UsedPositions.size(), 1u);
    EXPECT_NE(scripts.UsedPositions[0]->Name(), "A")
        << "the freed point is not chosen while others are before it";
}

TEST_F(StoryScripts, NoPointIsEverGivenToTwoObjects) {
    LoadAt(1);
    Step(FrameSeconds);
    TheGameManager& scripts = Scripts();
    // An object that names a point it was never placed on (a template's own
    // PositionTf) frees nothing when picked: the point stays the free one it was.
    auto& stray = World().CreateObjectWith<CollectableObject>("Stray");
    stray.PositionTf = &Object("Spots/A");
    scripts.ObjectPicked(stray.Owner());
    EXPECT_THAT(Names(scripts.Positions), ElementsAre("A", "B", "C"));

    // Each round spawns up to two objects and takes back at most one. Three free points drop to
    // one in round 0 and to none in round 1, so from round 2 on the spawners also meet a list with
    // too few points.
    for (int i = 0; i < 10; ++i) {
        scripts.RandomCollectablesSpawning();
        scripts.RandomConsumablesSpawning();
        Step(FrameSeconds);
        std::vector<std::string> taken;
        for (const auto& [name, at] : Placed())
            taken.push_back(at);
        std::sort(taken.begin(), taken.end());
        // After sorting, a point used twice would show as two equal neighbours. Two objects
        // standing on no point would be caught as well, both having an empty name.
        EXPECT_EQ(std::adjacent_find(taken.begin(), taken.end()), taken.end()) << "round " << i;
        EXPECT_EQ(taken.size() + scripts.Positions.size(), 3u) << "every point free or used, once";
        // Pick one at random-ish to keep points moving.
        if (engine::SceneObject* any = World().Find(i % 2 ? "Berry" : "LooseWood"))
            TheGameManager::TakeBack(*any);
        Step(FrameSeconds);
    }
}

TEST_F(StoryScripts, SpawnersWithNothingToSpawnSayWhichList) {
    TheGameManager& scripts = LoadAt(4);
    // The lists are emptied before the first frame, so the level 4 fill at start is what meets the
    // empty Collectables. Consumables is reported only when its random spawner is called.
    scripts.Collectables.clear();
    scripts.Consumables.clear();
    Step(FrameSeconds);
    EXPECT_TRUE(engine::Log::Contains(
        "TheGameManager on 'LevelScripts': Collectables is empty; no collectables are spawned"));
    scripts.RandomCollectablesSpawning();
    scripts.RandomConsumablesSpawning();
    EXPECT_TRUE(
        engine::Log::Contains("TheGameManager on 'LevelScripts': Consumables is empty; nothing is spawned"));
    // A spawner with no template must not use up a point: all three are still free after both
    // calls.
    EXPECT_THAT(Names(scripts.Positions), ElementsAre("A", "B", "C"));
    Step(FrameSeconds);
    EXPECT_TRUE(Placed().empty());
}

TEST_F(StoryScripts, TheSameSeedSpawnsTheSameObjectsOnTheSamePoints) {
    auto run = [this](uint64_t seed) {
        LoadAt(1);
        // Each run reloads the scene and then seeds, so both start from the same lists and the
        // same random state; seeding must come before the first draw.
        World().GetRandom().Seed(seed);
        // Six points for four spawns keep several free at every draw, so the choice of point
        // really depends on the seed.
        AddPoints({"D", "E", "F"});
        Scripts().Collectables.push_back(Scripts().Consumables[0]); // three templates to choose from
        Step(FrameSeconds);
        for (int i = 0; i < 4; ++i)
            Scripts().RandomCollectablesSpawning();
        Step(FrameSeconds);
        return Placed();
    };
    const auto first = run(11);
    EXPECT_EQ(first.size(), 4u);
    EXPECT_EQ(run(11), first);
}

// ---------------------------------------------------------------- story objects and fades

TEST_F(StoryScripts, TheCinematicGoesAtOnceWhileThePanelDarkensAndClearsInLevelThree) {
    LoadAt(1);
    Step(FrameSeconds);
    auto& panel = At<engine::ControlGroup>("UI/Fade");
    Scripts().TurnOnCinematic();
    RunFor(0.5);
    EXPECT_TRUE(Object("Cinematic").IsSwitchedOn()) << "outside level 3 nothing happens";
    EXPECT_EQ(panel.Alpha(), 0.0f);

    GameManager::Instance().CurrentLevel = 3;
    // Times are measured from the call. Darkening takes 0.3 s and clearing 2 s, so the panel is
    // clear at about 2.3 s: still partly dark at 2.0, fully clear at 2.5.
    const double from = Time().GameTime();
    Scripts().TurnOnCinematic();
    EXPECT_FALSE(Object("Cinematic").IsSwitchedOn());
    RunUntil(from + 0.125);
    EXPECT_GT(panel.Alpha(), 0.0f);
    EXPECT_LT(panel.Alpha(), 1.0f);
    RunUntil(from + 0.375);
    EXPECT_GT(panel.Alpha(), 0.9f) << "dark after 0.3 s, clearing since";
    RunUntil(from + 2.0);
    EXPECT_GT(panel.Alpha(), 0.0f);
    RunUntil(from + 2.5);
    EXPECT_EQ(panel.Alpha(), 0.0f) << "clear 2 s later";

    Scripts().FadeIn();
    RunFor(1.0);
    EXPECT_EQ(panel.Alpha(), 1.0f);
    Scripts().FadeOut();
    RunFor(0.5);
    EXPECT_GT(panel.Alpha(), 0.0f);
    RunFor(0.5);
    EXPECT_EQ(panel.Alpha(), 0.0f);
}

// ---------------------------------------------------------------- detectors

TEST_F(StoryScripts, ADetectorReportsTheFirstTaggedEntryOnceAfterItsDelay) {
    LoadAt(2);
    Step(FrameSeconds);
    auto& gate = At<TriggerDetector>("Gate");
    EXPECT_TRUE(gate.Col && gate.Col->IsVolume()) << "its collider became a volume";
    EXPECT_TRUE(Object("Gate/Sign").IsSwitchedOn()) << "shown at start";
    int reports = 0;
    gate.OnDetectionEvent.AddListener([&reports] { ++reports; });

    // A body of another tag passes through: the detector stays armed.
    engine::SceneObject& crate = World().CreateObject("Crate");
    crate.SetTag("Crate");
    crate.Add<engine::Collider>().SetBox({0.5f, 0.5f, 0.5f});
    // Without gravity the crate stays where it is put for the whole 1.5 s, longer than the 1 s
    // delay, so a report that was merely late would still be seen.
    crate.Add<engine::RigidBody>().SetUsesGravity(false);
    crate.GetTransform().SetPosition({1.2f, 1.0f, 6.0f});
    RunFor(1.5);
    EXPECT_TRUE(gate.CanDetect);
    EXPECT_EQ(reports, 0);

    PlaceAt({0.0f, 0.0f, 6.0f});
    Step(FrameSeconds);
    // Taken after the frame in which the player is detected. The latch and the sign change in that
    // frame, while the report and the fish wait for the delay.
    const double enteredBy = Time().GameTime();
    EXPECT_FALSE(gate.CanDetect);
    EXPECT_FALSE(Object("Gate/Sign").IsSwitchedOn()) << "hidden on detection";
    EXPECT_FALSE(Object("Fish").IsSwitchedOn());
    RunUntil(enteredBy + 0.75);
    EXPECT_EQ(reports, 0) << "the default delay is 1 s";
    RunUntil(enteredBy + 1.0);
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(Object("Fish").IsSwitchedOn()) << "its wired event showed the level-2 fish";

    PlaceAt({0.0f, 0.0f, 0.0f});
    RunFor(0.5);
    PlaceAt({0.0f, 0.0f, 6.0f});
    // Two seconds outlast the 1 s delay, so a second detection would have had time to report.
    RunFor(2.0);
    EXPECT_EQ(reports, 1) << "it never re-arms";
}

TEST_F(StoryScripts, ACodeCallbackRunsOnceAndSwitchesTheDetectorOff) {
    LoadAt(2);
    auto& gate = At<TriggerDetector>("Gate");
    gate.DelayCallBack = false;
    int called = 0;
    int wired = 0;
    // OnDetection is a single callback set from code, apart from the wired event and its
    // listeners. Once it has run it is cleared, and the detector and its collider are disabled.
    gate.OnDetection = [&called] { ++called; };
    gate.OnDetectionEvent.AddListener([&wired] { ++wired; });
    Step(FrameSeconds);
    PlaceAt({0.0f, 0.0f, 6.0f});
    Step(FrameSeconds);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(wired, 1) << "at once without a delay";
    EXPECT_FALSE(gate.OnDetection);
    EXPECT_FALSE(gate.Enabled());
    EXPECT_FALSE(gate.Col->Enabled());
    // Calling this directly bypasses the entry check, so the listener counts again, while the
    // cleared callback stays at one.
    gate.ObjectDetected();
    EXPECT_EQ(called, 1) << "cleared";
    EXPECT_EQ(wired, 2) << "the wired event has no latch of its own";
}

TEST_F(StoryScripts, AStayDetectorNoticesAnObjectTaggedWhileInside) {
    LoadAt(2);
    engine::SceneObject& zone = World().CreateObject("Zone");
    zone.GetTransform().SetPosition({0.0f, 1.0f, -12.0f});
    zone.Add<engine::Collider>().SetBox({3.0f, 2.0f, 3.0f});
    auto& stay = zone.Add<TriggerStayDetector>();
    stay.TagToDetect = "Hero";
    int reports = 0;
    stay.OnDetectionEvent.AddListener([&reports] { ++reports; });
    Step(FrameSeconds);
    PlaceAt({0.0f, 0.0f, -12.0f});
    RunFor(0.5);
    EXPECT_EQ(reports, 0) << "the player is tagged Player";
    // The player does not move, so no new entry happens; only a check repeated while a body is
    // inside can notice the changed tag. The report comes within one frame, and the following
    // second shows it is not repeated.
    Object("Player").SetTag("Hero");
    Step(FrameSeconds);
    EXPECT_EQ(reports, 1);
    RunFor(1.0);
    EXPECT_EQ(reports, 1);
}

TEST_F(StoryScripts, ADetectorWithoutAColliderIsReported) {
    LoadAt(2);
    World().CreateObjectWith<TriggerDetector>("Bare");
    Step(FrameSeconds);
    EXPECT_TRUE(engine::Log::Contains(
        "TriggerDetector on 'Bare': the object has no Collider; nothing can ever be detected"));
}

// ---------------------------------------------------------------- the storm

TEST_F(StoryScripts, TheStormAdvancesTheLevelFiveGameSecondsAfterItStartsWhateverTheTimeScale) {
    LoadAt(3);
    Step(FrameSeconds);
    GameManager& manager = GameManager::Instance();
    const int objectives = manager.Objectives;
    World().CreateObjectWith<StormScene>("Storm");
    Step(FrameSeconds); // it starts: the wait begins
    const double start = Time().GameTime();
    const double realStart = Time().RealTime();
    // Half speed makes 2.5 game seconds last 5 real ones, and double speed fits the next 2.25 into
    // 1.125. That is about 6.1 s of real time with the level still 3, so a wait counted in real
    // time would already have ended.
    Time().SetTimeScale(0.5f);
    RunUntil(start + 2.5);
    Time().SetTimeScale(2.0f);
    RunUntil(start + 4.75);
    EXPECT_EQ(manager.CurrentLevel, 3);
    EXPECT_NEAR(Time().RealTime() - realStart, 2.5 / 0.5 + 2.25 / 2.0, 0.2) << "over 5 s of real time";
    Time().SetTimeScale(1.0f);
    RunUntil(start + 5.0);
    EXPECT_EQ(manager.CurrentLevel, 4);
    EXPECT_EQ(manager.Objectives, objectives - 1);
    ASSERT_TRUE(SaveData::Instance);
    EXPECT_EQ(SaveData::Instance->Level, 4);
    // Six more seconds exceed the 5 s wait, so a wait that started over would have raised the
    // level again.
    RunFor(6.0);
    EXPECT_EQ(manager.CurrentLevel, 4) << "once per storm scene";
}

} // namespace
} // namespace test
