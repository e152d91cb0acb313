// The level records read from a gameplay scene file.

#include "SessionFixture.h"

#include "session/LevelData.h"

#include "engine/core/Behaviour.h"
#include "engine/core/SceneLoader.h"

using namespace Tamberworks::Playframe::Controllers;

namespace {

// A component that exists only to hold the records, so that the scene loader fills them through
// the same field visiting as for any other behaviour.
class LevelTable : public engine::Behaviour {
public:
    static constexpr const char* TypeName = "LevelTable";
    std::vector<LevelData> Levels;
    std::vector<PlayerAttributesGameplay> Players;
    std::vector<GameOverReason> Reasons;
    GamePlayUI UI;
    // The strings are the keys used in the scene data, so they must match the fixture file. A
    // change to a member's name alone does not affect loading.
    template <class V> void Fields(V& v) {
        v("Levels", Levels);
        v("Players", Players);
        v("Reasons", Reasons);
        v("UI", UI);
    }
};

class LevelDataTest : public test::SessionTest {
protected:
    // Types are registered before a scene is loaded, since an unknown one is only logged and its
    // component would be missing. The label and the control group are needed because the UI and
    // player records refer to them.
    void SetUp() override {
        SessionTest::SetUp();
        engine::RegisterType<LevelTable>();
        engine::RegisterType<PFK_GameController>();
        engine::RegisterType<engine::TextLabel>();
        engine::RegisterType<engine::ControlGroup>();
    }
};

TEST_F(LevelDataTest, LevelRecordsReadFromSceneData) {
    // The controller types of the scene are registered by the manager tests; unknown ones only log.
    ASSERT_TRUE(Engine().Scenes().ChangeSceneNow("GamePlay"));
    auto* table = World().Find("Designer")->Get<LevelTable>();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->Levels.size(), 1u);
    LevelData& shore = table->Levels[0];
    // Compares identity, not names: the reference must lead to the very object the path finds.
    EXPECT_EQ(shore.LevelObject.Get(), World().Find("Levels/Shore"));
    EXPECT_EQ(shore.LevelBrief, "Find shelter before dark");
    EXPECT_EQ(shore.PrimaryPlayer.PlayerIndex, 1);
    EXPECT_EQ(shore.PrimaryPlayer.SpawnPoint->GetTransform().Position(), glm::vec3(3, 0, 4));
    EXPECT_EQ(shore.CountdownSeconds(), 90) << "1 minute 30 seconds";
    EXPECT_FALSE(shore.EnableSecondaryPlayers);

    ASSERT_EQ(shore.Objectives.size(), 2u);
    EXPECT_EQ(shore.Objectives[0].ObjectiveMarker.Get(), World().Find("Levels/Shore/Marker"));
    EXPECT_FALSE(shore.Objectives[1].ObjectiveMarker) << "a marker is optional";
    EXPECT_EQ(shore.Objectives[1].Instruction, "");
    // Raising the event by hand runs the action wired in the scene data, which switches off the
    // Forest object.
    shore.Objectives[0].OnObjectiveComplete.Raise();
    EXPECT_FALSE(World().Find("Levels/Forest")->IsSwitchedOn()) << "the wired action ran";

    ASSERT_EQ(shore.LevelRewards.size(), 2u);
    EXPECT_EQ(shore.LevelRewards[0].RewardType, Tamberworks::Playframe::Generic::CurrencyTypes::Coins);
    EXPECT_EQ(shore.LevelRewards[1].RewardType, Tamberworks::Playframe::Generic::CurrencyTypes::Other);
    ASSERT_EQ(shore.LevelRewards[0].RewardConditions.size(), 2u);
    // Equal ends are kept as written, so a range may cover a single value.
    EXPECT_EQ(shore.LevelRewards[0].RewardConditions[0].MinMaxTime, glm::vec2(100, 100));
    EXPECT_EQ(shore.LevelRewards[0].RewardConditions[1].RewardAmount, 10);

    ASSERT_EQ(table->Players.size(), 1u);
    // Stops the test here if the reference is empty, since the next line reads through it.
    ASSERT_TRUE(table->Players[0].PlayerControls);
    EXPECT_FLOAT_EQ(table->Players[0].PlayerControls->Alpha(), 0.5f);
    // The size of this list is not checked first, so at() is used: an empty list throws instead of
    // being read out of range.
    EXPECT_EQ(table->Reasons.at(0).Reason, "You starved");
    EXPECT_FALSE(table->Reasons.at(0).Icon);
    ASSERT_TRUE(table->UI.TimerText);
    EXPECT_EQ(table->UI.TimerText->Value, "00:00");
    EXPECT_EQ(table->UI.RewardsText.size(), 1u);
    EXPECT_FALSE(table->UI.PauseScreen) << "slots the scene leaves out are none";
}

} // namespace
