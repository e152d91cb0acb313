// Fire places, fires and traps on the Hearth fixture (level 2 of a four-level
// story; a recipe book asking 2 wood and 1 stone for a fire, 1 fish for a
// meal), and the countdown labels.

#include "SurvivalFixture.h"

#include "survival/CollectableObject.h"
#include "survival/Fire.h"
#include "survival/FirePlace.h"
#include "survival/Inventory.h"
#include "survival/MinutesSeconds.h"
#include "survival/Timer.h"
#include "survival/Trap.h"

#include "kit/PFK_SaveSystem.h"

#include "engine/assets/FileSystemCalls.h"
#include "engine/assets/JsonText.h"

namespace test {
namespace {

using Tamberworks::Playframe::SaveData;
using Tamberworks::Playframe::Generic::GameMode;
using Tamberworks::Survival::CollectableObject;
using Tamberworks::Survival::CollectableType;
using Tamberworks::Survival::Fire;
using Tamberworks::Survival::FirePlace;
using Tamberworks::Survival::Inventory;
using Tamberworks::Survival::MinutesSeconds;
using Tamberworks::Survival::Timer;
using Tamberworks::Survival::Trap;

// Plays fire places, cooking, traps and countdown labels frame by frame and reads back what
// changed. A test fills the bag, calls Interact on the component itself rather than through the
// player's look, and then steps a frame before it looks for spawned or removed objects. The level
// and mode set on the shared GameManager decide whether a fire or a meal counts as an objective.
// Times are game seconds on frames of an eighth of a second, so a checkpoint such as 19.875 s
// falls exactly on a frame.
class FireAndTrap : public SurvivalTest {
protected:
    // The scene started (its first frame run) at this level.
    void StartAt(int level, GameMode mode = GameMode::LevelMode) {
        Load("Hearth");
        // Loading starts nothing, so the level and mode set here are in place before the first
        // frame starts the scene's components.
        GameManager::Instance().CurrentLevel = level;
        GameManager::Instance().CurrentGameMode = mode;
        Step(FrameSeconds);
    }
    Inventory& Bag() { return *Player().PlayerInventory; }
    // Puts `count` of a kind into the bag, as collecting would.
    void Give(CollectableType kind, int count) {
        // The item is a throwaway: the inventory takes its kind and count, and the object is
        // destroyed so that it does not linger in the scene.
        auto& item = World().CreateObjectWith<CollectableObject>("Given");
        item.CollectableName = kind;
        item.Value = count;
        Bag().AddItemToInventory(item);
        World().Destroy(&item.Owner());
    }
    engine::Transform& Hands() { return Object("Player").GetTransform(); }
    int Held(CollectableType kind) { return Bag().GetItemValue(kind); }
    // Looks the fire up by name at each call and gives null while none is built, so a test can use
    // it both before and after building.
    Fire* BuiltFire() {
        engine::SceneObject* fire = World().Find("Fire");
        return fire ? fire->Get<Fire>() : nullptr;
    }
};

// ---------------------------------------------------------------- fire places

TEST_F(FireAndTrap, AFirePlaceWithoutTheMaterialsStaysAFirePlace) {
    StartAt(2);
    Give(CollectableType::Wood, 1); // one short
    Give(CollectableType::Stone, 1);
    // Taken before the interaction, so the check holds whatever number of objectives the level
    // starts with.
    const int objectives = GameManager::Instance().Objectives;
    At<FirePlace>("FirePlace").Interact(Hands());
    Step(FrameSeconds);
    EXPECT_NE(World().Find("FirePlace"), nullptr);
    EXPECT_EQ(BuiltFire(), nullptr);
    EXPECT_EQ(Held(CollectableType::Wood), 1);
    EXPECT_EQ(Held(CollectableType::Stone), 1);
    EXPECT_EQ(GameManager::Instance().Objectives, objectives);
}

TEST_F(FireAndTrap, BuildingAFireTakesTheMaterialsOnceAndCountsInLevelTwoOnly) {
    struct Case {
        const char* Name;
        int Level;
        GameMode Mode;
        int ObjectivesReported;
    };
    const Case cases[] = {
        {"level 2", 2, GameMode::LevelMode, 1},
        {"level 1", 1, GameMode::LevelMode, 0},
        {"level 3", 3, GameMode::LevelMode, 0},
        // A survival round after level 2 keeps the level number: its own rules end it.
        {"a survival round after level 2", 2, GameMode::SurvivalMode, 0},
    };
    // The scene is loaded anew for each case, but GameManager lives on through the whole test,
    // which is why StartAt sets both level and mode again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        StartAt(c.Level, c.Mode);
        // With 5 wood and 1 stone, one fire leaves 3 wood and no stone, so a single stack remains
        // in the bag.
        Give(CollectableType::Wood, 5);
        Give(CollectableType::Stone, 1);
        const int objectives = GameManager::Instance().Objectives;
        auto& place = At<FirePlace>("FirePlace");
        place.Interact(Hands());
        place.Interact(Hands()); // asked again before it is gone
        Step(FrameSeconds);
        EXPECT_EQ(World().Find("FirePlace"), nullptr) << "a fire place is used once";
        Fire* fire = BuiltFire();
        ASSERT_NE(fire, nullptr);
        EXPECT_EQ(fire->GetTransform().Position(), glm::vec3(0.0f, 0.0f, -6.0f))
            << "in the fire place's stead";
        EXPECT_EQ(Held(CollectableType::Wood), 3) << "deducted once";
        EXPECT_EQ(Held(CollectableType::Stone), 0);
        EXPECT_EQ(Bag().items.size(), 1u) << "the used-up stone stack is gone";
        // A reported objective lowers the count, so before minus after gives 1 in level 2 of the
        // story and 0 elsewhere.
        EXPECT_EQ(objectives - GameManager::Instance().Objectives, c.ObjectivesReported);
    }
}

TEST_F(FireAndTrap, ABuiltFireWarmsThePlayerStandingAtIt) {
    StartAt(1);
    Give(CollectableType::Wood, 2);
    Give(CollectableType::Stone, 1);
    At<FirePlace>("FirePlace").Interact(Hands());
    Step(FrameSeconds);
    ASSERT_NE(BuiltFire(), nullptr);
    // The fire stands at (0, 0, -6), so this is 1.5 m to its side. The body moves there at the
    // next physics step.
    PlaceAt({1.5f, 0.0f, -6.0f});
    RunFor(1.0);
    EXPECT_FALSE(Player().OneTimeTrigger) << "inside the template's volume tagged Fire";
    // One second has room for two half-second points, but a lower bound of one leaves slack for
    // the moment the player enters the volume.
    EXPECT_GE(Player().Temperature, 91) << "warming a point every half second from 90";
}

TEST_F(FireAndTrap, AFirePlaceWithoutATemplateIsReportedAndKeepsTheMaterials) {
    Load("Hearth");
    // Load is used instead of StartAt because the template must be gone before the first frame, in
    // which the fire place checks it.
    At<FirePlace>("FirePlace").FireTemplate = nullptr;
    Step(FrameSeconds);
    EXPECT_TRUE(engine::Log::Contains(
        "FirePlace on 'FirePlace': FireTemplate names no template; no fire can be built here"));
    Give(CollectableType::Wood, 2);
    Give(CollectableType::Stone, 1);
    At<FirePlace>("FirePlace").Interact(Hands());
    Step(FrameSeconds);
    EXPECT_NE(World().Find("FirePlace"), nullptr);
    EXPECT_EQ(Held(CollectableType::Wood), 2);
}

// ---------------------------------------------------------------- cooking

TEST_F(FireAndTrap, CookingInLevelTwoFinishesTheLevelOnceAndSavesIt) {
    StartAt(2);
    ASSERT_TRUE(SaveData::Instance);
    GameManager& manager = GameManager::Instance();
    Give(CollectableType::Wood, 2);
    Give(CollectableType::Stone, 1);
    At<FirePlace>("FirePlace").Interact(Hands());
    Step(FrameSeconds);
    ASSERT_EQ(manager.Objectives, 1) << "the fire was the first of two";
    // Two fish for three interactions: the first two each eat one, and the third finds none.
    Give(CollectableType::Fish, 2);
    Player().Hunger = 7;

    // This meal reports the second objective, which takes the count from 1 to 0 and so moves the
    // story on to level 3.
    BuiltFire()->Interact(Hands());
    EXPECT_EQ(Player().Hunger, 100);
    EXPECT_EQ(Held(CollectableType::Fish), 1);
    EXPECT_EQ(manager.Objectives, 0);
    EXPECT_EQ(manager.CurrentLevel, 3);
    EXPECT_EQ(SaveData::Instance->Level, 3) << "the next level unlocked, not the one after it";
    // Reads the file back from disk, since SaveData in memory could hold the new level without it
    // ever having been written.
    const auto file = engine::ReadFileText(data_.Path() / Tamberworks::Playframe::PFK_SaveSystem::FileName);
    ASSERT_TRUE(file);
    EXPECT_EQ((*engine::ParseJson(*file))["Level"], 3) << "and saved";

    Player().Hunger = 40;
    BuiltFire()->Interact(Hands());
    EXPECT_EQ(Player().Hunger, 100) << "the fire cooks again";
    EXPECT_EQ(Held(CollectableType::Fish), 0);
    EXPECT_EQ(manager.CurrentLevel, 3) << "now in level 3: nothing more is reported";
    EXPECT_EQ(SaveData::Instance->Level, 3);

    Player().Hunger = 40;
    BuiltFire()->Interact(Hands());
    EXPECT_EQ(Player().Hunger, 40) << "no fish left: nothing happens";
}

TEST_F(FireAndTrap, CookingOutsideLevelTwoOfTheStoryOnlyFeedsThePlayer) {
    struct Case {
        const char* Name;
        int Level;
        GameMode Mode;
    };
    const Case cases[] = {
        {"level 1", 1, GameMode::LevelMode},
        {"a survival round after level 2", 2, GameMode::SurvivalMode},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        StartAt(c.Level, c.Mode);
        // SaveData also outlives the scene load, so the unlocked level is put back to 1 in each
        // round; an unlock would then show as a higher number.
        SaveData::Instance->Level = 1;
        Give(CollectableType::Wood, 2);
        Give(CollectableType::Stone, 1);
        At<FirePlace>("FirePlace").Interact(Hands());
        Step(FrameSeconds);
        ASSERT_NE(BuiltFire(), nullptr);
        Give(CollectableType::Fish, 1);
        const int objectives = GameManager::Instance().Objectives;
        // Starting one point below full shows that a meal stops at 100 instead of adding on top.
        Player().Hunger = 99;
        BuiltFire()->Interact(Hands());
        EXPECT_EQ(Player().Hunger, 100);
        EXPECT_EQ(Held(CollectableType::Fish), 0);
        EXPECT_EQ(GameManager::Instance().Objectives, objectives);
        EXPECT_EQ(GameManager::Instance().CurrentLevel, c.Level);
        EXPECT_EQ(SaveData::Instance->Level, 1) << "no level unlocked";
    }
}

// ---------------------------------------------------------------- traps

TEST_F(FireAndTrap, ATrapGivesOneCatchThenCountsDownTwentySecondsOnItsLabel) {
    StartAt(1);
    auto& trap = At<Trap>("Trap");
    auto& label = At<engine::TextLabel>("UI/TrapTime");
    // The checkpoints below are offsets from this moment, because StartAt has already run a frame
    // and the clock is not at 0.
    const double takenAt = Time().GameTime();
    trap.Interact(Hands());
    trap.Interact(Hands());
    EXPECT_EQ(Held(CollectableType::Fish), 1) << "taken twice within 20 s: one catch";
    EXPECT_EQ(label.Value, "--:--") << "untouched until the next frame";
    Step(FrameSeconds);
    // One frame leaves 19.875 s, and the label drops the fraction instead of rounding up to 00:20.
    EXPECT_EQ(label.Value, "00:19");
    // At 10.5 s after the take 9.5 s are left, which shows as 00:09.
    RunUntil(takenAt + 10.5);
    EXPECT_EQ(label.Value, "00:09");
    trap.Interact(Hands());
    EXPECT_EQ(Held(CollectableType::Fish), 1) << "still counting";
    // The last frame before the refill: 0.125 s is left, so the label already reads 00:00 while
    // the trap is still empty. The text alone does not tell that a trap is ready.
    RunUntil(takenAt + 19.875);
    EXPECT_FALSE(trap.IsPreyAvailable);
    EXPECT_EQ(label.Value, "00:00");
    RunUntil(takenAt + 20.0);
    EXPECT_TRUE(trap.IsPreyAvailable) << "ready 20 s after the take";
    RunFor(3.0);
    EXPECT_EQ(label.Value, "00:00") << "a ready trap's label keeps its last text";
    EXPECT_FALSE(trap.StartTimer);
    trap.Interact(Hands());
    EXPECT_EQ(Held(CollectableType::Fish), 2) << "the same catch again";
    EXPECT_NE(World().Find("Catch"), nullptr) << "never used up";
}

TEST_F(FireAndTrap, ATrapRefillsOnGameTimeAsTheTimeScaleChanges) {
    StartAt(1);
    auto& trap = At<Trap>("Trap");
    trap.Interact(Hands());
    Time().SetTimeScale(0.5f);
    // At half speed a frame adds 0.0625 s, so 320 frames would make the full 20 s; two fewer, 318,
    // stop at 19.875 s.
    Steps(2 * 8 * 20 - 2, FrameSeconds); // 19.875 s of game time in twice as many frames
    EXPECT_FALSE(trap.IsPreyAvailable);
    EXPECT_EQ(At<engine::TextLabel>("UI/TrapTime").Value, "00:00");
    Time().SetTimeScale(2.0f);
    // At double speed this one frame adds 0.25 s, which carries the trap from 19.875 to 20.125 s,
    // past the refill.
    Step(FrameSeconds);
    EXPECT_TRUE(trap.IsPreyAvailable) << "the label and the refill slowed together";
}

TEST_F(FireAndTrap, ATrapWithoutAPositiveRefreshTimeIsReportedAndRefillsInTwentySeconds) {
    Load("Hearth");
    // Set before the first frame, in which the trap reports the bad value and replaces it with 20.
    At<Trap>("Trap").RefreshTime = 0;
    Step(FrameSeconds);
    EXPECT_TRUE(engine::Log::Contains("Trap on 'Trap': RefreshTime is 0, not a positive number of seconds; "
                                      "it refills after 20 seconds"));
    EXPECT_EQ(At<Trap>("Trap").RefreshTime, 20);
}

// ---------------------------------------------------------------- countdown labels

TEST(MinutesSecondsText, WholeMinutesAndSecondsWithTwoDigitsEach) {
    struct Case {
        double Seconds;
        const char* Shown;
    };
    // Fractions are cut off, so 59.99 does not become 01:00. Negative and NaN input shows as zero,
    // and minutes grow past two digits instead of wrapping into hours: 6000 s is 100:00.
    for (const Case c : {Case{20, "00:20"}, Case{75.4, "01:15"}, Case{59.99, "00:59"}, Case{0, "00:00"},
                         Case{-3, "00:00"}, Case{6000, "100:00"}, Case{std::nan(""), "00:00"}}) {
        EXPECT_EQ(MinutesSeconds(c.Seconds), c.Shown) << c.Seconds;
    }
}

TEST_F(FireAndTrap, ATimerTurnsYellowBelowFifteenRedBelowTenAndEndsOnce) {
    Load("Hearth");
    auto& timer = At<Timer>("Countdown");
    auto& label = At<engine::TextLabel>("UI/Countdown");
    // Kept because the timer leaves the scene's own colour alone until it falls below fifteen
    // seconds.
    const glm::vec4 sceneColour = label.Color;
    int ended = 0;
    timer.OnTimerEnd.AddListener([&ended] { ++ended; });
    struct Check {
        double At;
        const char* Shown;
        glm::vec4 Colour;
    };
    // 16 s on frames of 1/8 s: the countdown lands exactly on 0 at 16 s.
    for (const Check c : {Check{0.5, "00:15", sceneColour}, Check{1.5, "00:14", Timer::Yellow},
                          Check{4.0, "00:12", Timer::Yellow}, Check{7.0, "00:09", Timer::Red},
                          Check{15.875, "00:00", Timer::Red}}) {
        // The time left is 16 minus the checkpoint: 15.5 s at 0.5 keeps the scene colour, 14.5 s
        // at 1.5 is yellow, and 9 s at 7.0 is red.
        RunUntil(c.At);
        EXPECT_EQ(label.Value, c.Shown) << "at " << c.At;
        EXPECT_EQ(label.Color, c.Colour) << "at " << c.At;
    }
    EXPECT_EQ(ended, 0);
    // The scene's end event switches this object on, so it has to be off until then for the later
    // check to mean anything.
    EXPECT_FALSE(Object("Fish").IsSwitchedOn());
    RunUntil(16.0);
    EXPECT_EQ(ended, 1) << "landing exactly on 0 ends it";
    EXPECT_TRUE(Object("Fish").IsSwitchedOn()) << "its wired end event ran";
    RunFor(2.0);
    EXPECT_EQ(ended, 1) << "once";
    EXPECT_EQ(label.Value, "00:00");
    EXPECT_EQ(label.Color, Timer::Red);
}

TEST_F(FireAndTrap, ATimerThatOvershootsZeroEndsOnceAndOneStartingAtZeroNever) {
    Load("Hearth");
    auto& timer = At<Timer>("Countdown");
    // Not a multiple of the frame length: ten frames leave 0.05 s and the eleventh would go to
    // -0.075, so the timer has to catch the crossing and settle on 0.
    timer.timeValue = 1.3f;
    int ended = 0;
    timer.OnTimerEnd.AddListener([&ended] { ++ended; });
    RunFor(3.0);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(timer.timeValue, 0.0f) << "it rests at 0";

    // Its timeValue is left at the default of 0, so there is no crossing to zero that could raise
    // the event.
    auto& idle = World().CreateObjectWith<Timer>("Idle");
    idle.timerText = &At<engine::TextLabel>("UI/TrapTime");
    int idleEnded = 0;
    idle.OnTimerEnd.AddListener([&idleEnded] { ++idleEnded; });
    RunFor(2.0);
    EXPECT_EQ(idleEnded, 0);
    EXPECT_EQ(idle.timerText->Value, "00:00");
    EXPECT_TRUE(engine::Log::Contains("Timer on 'Idle': timeValue is 0, not a positive number of seconds; it "
                                      "shows 00:00 and never raises OnTimerEnd"));
}

} // namespace
} // namespace test
