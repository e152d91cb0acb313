// The environment manager publishes its nine wind and grass values and the
// wind debug keyword every frame, from its fields as they are that frame.

#include "EnvironmentFixture.h"

#include "survival/EnvironmentManager.h"

#include <utility>
#include <vector>

namespace {

using Tamberworks::Survival::EnvironmentManager;

// One spelling for the tests that raise, clear and read this flag, so a renamed keyword is changed
// in one place.
constexpr const char* Keyword = "_WINDDEBUGVIEW_ON";

// The shared value each field feeds, with the field's default.
struct Published {
    const char* Name;
    // A pointer to member, so one loop can read or write the field of whichever manager a test has
    // created.
    float EnvironmentManager::*Field;
    float Default;
};
// Both loops over the published values run from this table, so a value without a row here is not
// covered by them. Defaults are compared exactly, which works because the manager is expected to
// pass the number on unchanged.
const Published Table[] = {
    {"WindPower", &EnvironmentManager::baseWindPower, 3.0f},
    {"WindSpeed", &EnvironmentManager::baseWindSpeed, 1.0f},
    {"WindBurstsPower", &EnvironmentManager::burstsPower, 0.5f},
    {"WindBurstsSpeed", &EnvironmentManager::burstsSpeed, 5.0f},
    {"WindBurstsScale", &EnvironmentManager::burstsScale, 10.0f},
    {"MicroPower", &EnvironmentManager::microPower, 0.1f},
    {"MicroSpeed", &EnvironmentManager::microSpeed, 1.0f},
    {"MicroFrequency", &EnvironmentManager::microFrequency, 3.0f},
    {"GrassRenderDist", &EnvironmentManager::renderDistance, 30.0f},
};

class EnvironmentManagerTest : public test::EnvironmentTest {};

TEST_F(EnvironmentManagerTest, PublishesItsDefaultsFromTheFirstFrame) {
    auto& manager = World().CreateObjectWith<EnvironmentManager>("Wind");
    for (const Published& value : Table) {
        EXPECT_EQ(manager.*value.Field, value.Default) << value.Name;
        // Creating the manager must not publish by itself. This has to be checked before the first
        // Step, after which the names exist.
        EXPECT_FALSE(Graphics().HasSharedFloat(value.Name)) << "nothing before a frame has run";
    }
    EXPECT_FALSE(manager.showWind);

    Step();
    for (const Published& value : Table) {
        EXPECT_TRUE(Graphics().HasSharedFloat(value.Name)) << value.Name;
        EXPECT_EQ(Graphics().SharedFloat(value.Name), value.Default) << value.Name;
    }
    EXPECT_FALSE(Graphics().IsFlagOn(Keyword));
}

TEST_F(EnvironmentManagerTest, EveryFrameRepublishesTheFieldsAsTheyAreThen) {
    auto& manager = World().CreateObjectWith<EnvironmentManager>("Wind");
    Step();
    // Each field to a value of its own, and the shared values spoiled meanwhile: the next frame wins.
    float next = 11.0f;
    // The fields get 11, 12 and so on up to 19 in table order, so two swapped names would show as
    // wrong numbers. Writing -1 to the shared side makes sure a value left over from the first
    // frame cannot pass.
    for (const Published& value : Table) {
        manager.*value.Field = next;
        Graphics().SetSharedFloat(value.Name, -1.0f);
        next += 1.0f;
    }
    EXPECT_EQ(Graphics().SharedFloat("WindPower"), -1.0f) << "not before the next frame";
    Step();
    // The count restarts so that the second loop, in the same table order, expects the numbers the
    // first one assigned.
    next = 11.0f;
    for (const Published& value : Table) {
        EXPECT_EQ(Graphics().SharedFloat(value.Name), next) << value.Name << " from its own field";
        next += 1.0f;
    }

    // An unchanged field is pushed again regardless.
    Graphics().SetSharedFloat("MicroPower", 0.0f);
    // The field still holds 16 from the loop above, so a manager that pushed on change alone would
    // leave the 0 in place.
    Step();
    EXPECT_EQ(Graphics().SharedFloat("MicroPower"), manager.microPower);

    // A disabled manager publishes nothing more.
    manager.SetEnabled(false);
    // 0.25 differs from both the default 3 and the 11 the field now holds, so a single publish
    // during the three frames would overwrite it visibly.
    Graphics().SetSharedFloat("WindPower", 0.25f);
    Steps(3);
    EXPECT_EQ(Graphics().SharedFloat("WindPower"), 0.25f);
}

TEST_F(EnvironmentManagerTest, ShowWindTurnsTheDebugKeywordOnAndOffOnTheNextFrame) {
    auto& manager = World().CreateObjectWith<EnvironmentManager>("Wind");
    // Raised by hand first: if the flag started off, the next check would pass even for a manager
    // that never touches it.
    Graphics().TurnOnFlag(Keyword);
    Step();
    EXPECT_FALSE(Graphics().IsFlagOn(Keyword)) << "off unless asked: the manager turns it off";

    manager.showWind = true;
    EXPECT_FALSE(Graphics().IsFlagOn(Keyword));
    Step();
    EXPECT_TRUE(Graphics().IsFlagOn(Keyword));
    // A second frame with the same request tells setting the flag apart from toggling it, which
    // would turn it off here.
    Step();
    EXPECT_TRUE(Graphics().IsFlagOn(Keyword)) << "and stays on while asked";

    manager.showWind = false;
    Step();
    EXPECT_FALSE(Graphics().IsFlagOn(Keyword));
}

TEST_F(EnvironmentManagerTest, SceneValuesOverrideTheDefaults) {
    LoadEffects();
    Step();
    EXPECT_EQ(Graphics().SharedFloat("WindPower"), 6.0f);
    EXPECT_EQ(Graphics().SharedFloat("WindBurstsScale"), 25.0f);
    EXPECT_EQ(Graphics().SharedFloat("GrassRenderDist"), 45.0f);
    EXPECT_EQ(Graphics().SharedFloat("WindSpeed"), 1.0f) << "what the scene leaves out keeps its default";
    // The field defaults to false, so a raised flag shows that the scene's own showWind was loaded
    // too.
    EXPECT_TRUE(Graphics().IsFlagOn(Keyword));
}

TEST_F(EnvironmentManagerTest, LowerGraphicsLevelsPullTheGrassEdgeIn) {
    auto& manager = World().CreateObjectWith<EnvironmentManager>("Wind");
    manager.renderDistance = 40.0f;
    struct Case {
        const char* Level;
        float Distance;
    };
    // The factors on 40 are 0.6, 0.8 and 1. Going upwards matters: if the manager scaled its field
    // in place, Medium would start from 24 and give 19.2 instead of 32.
    for (const Case& c : {Case{"Low", 24.0f}, Case{"Medium", 32.0f}, Case{"High", 40.0f}}) {
        // Stops the test if the level name is refused, since the distance would then still belong
        // to the previous level.
        ASSERT_TRUE(Graphics().SetQuality(c.Level));
        Step();
        EXPECT_FLOAT_EQ(Graphics().SharedFloat("GrassRenderDist"), c.Distance) << c.Level;
        EXPECT_EQ(manager.renderDistance, 40.0f) << "the authored distance is kept";
    }
}

} // namespace
