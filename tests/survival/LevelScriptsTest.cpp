// The level scripts as the player and the level controller reach them: used
// objects taken back (their spawn point freed), and the hunger boost.

#include "SurvivalFixture.h"

#include "survival/CollectableObject.h"
#include "survival/TheGameManager.h"

#include <gmock/gmock.h>

namespace test {
namespace {

using Tamberworks::Survival::CollectableObject;
using Tamberworks::Survival::TheGameManager;
using ::testing::ElementsAre;

// Checks how TheGameManager takes used objects back and gives the hunger boost. The first two
// tests build bare worlds by hand, with and without a manager in them, while the last loads the
// camp because it needs a real player. Spawn points are plain named objects, so the free and used
// lists can be compared by name and order.
class LevelScripts : public SurvivalTest {
protected:
    engine::SceneObject& Point(const char* name) { return World().CreateObject(name); }
    std::vector<std::string> Names(const std::vector<engine::Ref<engine::SceneObject>>& points) {
        std::vector<std::string> names;
        for (const auto& point : points)
            names.push_back(point ? point->Name() : "(gone)");
        return names;
    }
};

TEST_F(LevelScripts, APickedObjectFreesItsSpawnPointToTheEndOfTheFreeList) {
    auto& scripts = World().CreateObjectWith<TheGameManager>("LevelScripts");
    engine::SceneObject& a = Point("A");
    engine::SceneObject& b = Point("B");
    engine::SceneObject& c = Point("C");
    scripts.Positions = {&a};
    // B is listed twice on purpose: picking the object on B must turn B, C, B into C, B and add a
    // single B behind A in the free list.
    scripts.UsedPositions = {&b, &c, &b};
    auto& placed = World().CreateObjectWith<CollectableObject>("Placed");
    placed.PositionTf = &b;
    auto& loose = World().CreateObjectWith<CollectableObject>("Loose");

    scripts.ObjectPicked(placed.Owner());
    EXPECT_THAT(Names(scripts.Positions), ElementsAre("A", "B"));
    EXPECT_THAT(Names(scripts.UsedPositions), ElementsAre("C", "B")) << "only its first entry leaves";
    scripts.ObjectPicked(loose.Owner());
    EXPECT_THAT(Names(scripts.Positions), ElementsAre("A", "B")) << "an object without a point frees none";
    Step(FrameSeconds);
    EXPECT_EQ(World().Find("Placed"), nullptr);
    EXPECT_EQ(World().Find("Loose"), nullptr);
}

TEST_F(LevelScripts, WithoutLevelScriptsAUsedObjectIsStillRemoved) {
    auto& item = World().CreateObjectWith<CollectableObject>("Stray");
    // TakeBack is static, so it can be called with no manager in the world; it must then remove
    // the object itself and log that none was found.
    TheGameManager::TakeBack(item.Owner());
    Step(FrameSeconds);
    EXPECT_EQ(World().Find("Stray"), nullptr) << "it cannot be used a second time";
    EXPECT_TRUE(engine::Log::Contains("No TheGameManager in the scene to take 'Stray' back"));
}

TEST_F(LevelScripts, TheHungerBoostFillsThePlayersHunger) {
    ThePlayer& player = LoadCamp();
    player.Hunger = 12;
    At<TheGameManager>("LevelScripts").EnergyBoostAd();
    EXPECT_EQ(player.Hunger, 100);

    // Without a player the boost must leave a log message instead of dereferencing the empty
    // reference.
    At<TheGameManager>("LevelScripts").MyPlayer = nullptr;
    At<TheGameManager>("LevelScripts").EnergyBoostAd();
    EXPECT_TRUE(
        engine::Log::Contains("TheGameManager on 'LevelScripts': no MyPlayer to give the hunger boost to"));
}

} // namespace
} // namespace test
