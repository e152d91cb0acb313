// The level scripts as the player and the level controller reach them: used
// objects taken back (their spawn point freed), and the hunger boost.

#include "SurvivalFixture.h"

#include "survival/Billboard.h"
#include "survival/CollectableObject.h"
#include "survival/TheGameManager.h"

#include "session/PFK_GameController.h"

#include <gmock/gmock.h>

namespace test {
namespace {

using Tamberworks::Playframe::Generic::GameMode;
using Tamberworks::Survival::Billboard;
using Tamberworks::Survival::CollectableObject;
using Tamberworks::Survival::TheGameManager;
using ::testing::ElementsAre;

// Checks what the level scripts do with used objects and with the player. The first tests build a
// bare world by hand and watch a spawn point move from the used list to the free one as its object
// is taken back. The later ones load a scene and check that the hunger boost, the camera and the
// signs reach the character that the level spawned. That choice is made in the first frame, from
// the session values set before the scene loads.
class LevelScripts : public SurvivalTest {
protected:
    engine::SceneObject& Point(const char* name) { return World().CreateObject(name); }
    std::vector<std::string> Names(const std::vector<engine::Ref<engine::SceneObject>>& points) {
        // Turns the references into names so that a failed match prints readable text; a reference
        // whose object no longer exists shows as (gone).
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
    // B is listed twice on purpose: taking back one object must remove one entry, leaving C and B,
    // and not clear out all that match.
    scripts.UsedPositions = {&b, &c, &b};
    auto& placed = World().CreateObjectWith<CollectableObject>("Placed");
    placed.PositionTf = &b;
    // Its PositionTf stays unset, so taking it back must leave both lists as they are.
    auto& loose = World().CreateObjectWith<CollectableObject>("Loose");

    scripts.ObjectPicked(placed.Owner());
    EXPECT_THAT(Names(scripts.Positions), ElementsAre("A", "B"));
    EXPECT_THAT(Names(scripts.UsedPositions), ElementsAre("C", "B")) << "only its first entry leaves";
    scripts.ObjectPicked(loose.Owner());
    EXPECT_THAT(Names(scripts.Positions), ElementsAre("A", "B")) << "an object without a point frees none";
    // The objects are looked for after a frame, when their removal has taken effect.
    Step(FrameSeconds);
    EXPECT_EQ(World().Find("Placed"), nullptr);
    EXPECT_EQ(World().Find("Loose"), nullptr);
}

TEST_F(LevelScripts, WithoutLevelScriptsAUsedObjectIsStillRemoved) {
    auto& item = World().CreateObjectWith<CollectableObject>("Stray");
    // Called on the class, since there is no instance in this world; the object has to go all the
    // same, or it could be used again.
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

    // Neither a wired player nor one the level controller spawned.
    At<TheGameManager>("LevelScripts").MyPlayer = nullptr;
    // Both sources of a player have to be emptied, because either one would still give the boost
    // someone to feed.
    At<Tamberworks::Playframe::Controllers::PFK_GameController>("GameController").MainPlayer = nullptr;
    At<TheGameManager>("LevelScripts").EnergyBoostAd();
    EXPECT_TRUE(
        engine::Log::Contains("TheGameManager on 'LevelScripts': no MyPlayer to give the hunger boost to"));
}

// The party: three characters, one level each played by another of them, and
// level scripts wired to the first, as a designer wires the shipped scene.
struct PlayedCase {
    // Becomes the last part of the test's name through CaseNameOf, so it must be unique and hold
    // no spaces or punctuation.
    const char* Name;
    int32_t Level;
    GameMode Mode;
    const char* Played;
};

const PlayedCase kPlayedCases[] = {
    {"RangerInLevelOne", 1, GameMode::LevelMode, "Ranger"},
    {"ScoutInLevelTwo", 2, GameMode::LevelMode, "Scout"},
    {"TrapperInLevelThree", 3, GameMode::LevelMode, "Trapper"},
    // A round from the main menu takes the character of the level played last.
    {"ScoutInASurvivalRoundAfterLevelTwo", 2, GameMode::SurvivalMode, "Scout"},
};

class PlayedCharacter : public SurvivalTest, public ::testing::WithParamInterface<PlayedCase> {};

TEST_P(PlayedCharacter, TheBoostAndTheCameraFollowTheCharacterSpawnedForTheLevel) {
    const PlayedCase& c = GetParam();
    // The session values come before Load, because the first frame reads them to pick the
    // character to spawn.
    GameManager& manager = GameManager::Instance();
    manager.SessionStartScene = Tamberworks::Playframe::Generic::Scenes::LevelSelection;
    manager.CurrentLevel = c.Level;
    manager.CurrentGameMode = c.Mode;
    Load("Party");
    Step(FrameSeconds);
    const std::string played = std::string("Players/") + c.Played;
    ASSERT_TRUE(Object(played).IsActive()) << "the level spawned it";

    auto& scripts = At<TheGameManager>("LevelScripts");
    // The scene wires the scripts to the first character, so for Scout and Trapper these checks
    // pass only if the spawn rewired them.
    EXPECT_EQ(scripts.MyPlayer.Get(), &At<ThePlayer>(played));
    EXPECT_EQ(scripts.MainCam.Get(), &Object(played + "/Head"));
    EXPECT_EQ(At<Billboard>("Sign").cam.Get(), &Object(played + "/Head")) << "signs face its eyes";

    At<ThePlayer>(played).Hunger = 12;
    scripts.EnergyBoostAd();
    EXPECT_EQ(At<ThePlayer>(played).Hunger, 100) << "the boost feeds the one played";
    for (const char* other : {"Ranger", "Scout", "Trapper"}) {
        // The string_view makes this compare the text; two plain char pointers would compare
        // addresses.
        if (std::string_view(other) == c.Played) continue;
        // An upper bound is enough here, since a character fed by mistake would stand at 100.
        EXPECT_LE(At<ThePlayer>(std::string("Players/") + other).Hunger, 40) << other << " is not fed";
    }
}

INSTANTIATE_TEST_SUITE_P(LevelScripts, PlayedCharacter, ::testing::ValuesIn(kPlayedCases), CaseNameOf());

} // namespace
} // namespace test
