// What the HUD tells the player: the toast naming what was just done and how
// long it stays, the compass bearing toward a target, and the saved look
// settings reaching the character's look input.

#include "SurvivalFixture.h"

#include "survival/ActionToast.h"
#include "survival/CollectableObject.h"
#include "survival/ObjectiveCompass.h"
#include "survival/SavedLookSettings.h"

#include "engine/physics/FirstPersonInput.h"
#include "engine/ui/TextLabel.h"

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

namespace test {
namespace {

using Tamberworks::Survival::ActionToast;
using Tamberworks::Survival::CollectableObject;
using Tamberworks::Survival::CollectableType;
using Tamberworks::Survival::ObjectiveCompass;
using Tamberworks::Survival::SavedLookSettings;

// Drives the toast through real pickups: SetUp builds the toast by hand in the loaded camp, PickUp
// makes it speak, and Showing and Line read back its panel and label. Each test starts one frame
// after the toast was wired.
class ToastTest : public SurvivalTest {
protected:
    void SetUp() override {
        SurvivalTest::SetUp();
        LoadCamp();
        auto& toast = World().CreateObjectWith<ActionToast>("Toast");
        engine::SceneObject& panel = World().CreateObject("Panel", &toast.GetTransform());
        // Panel and Text are assigned before the first Step, so the toast already has both when
        // its first frame runs.
        toast.Panel = &panel;
        toast.Text = &panel.Add<engine::TextLabel>();
        toast_ = &toast;
        Step(FrameSeconds);
    }
    // Kind and value go in before Interact because the toast's line is made from them: Wood with 1
    // reads "Wood +1". No frame is stepped here, so a caller's check right afterwards needs the
    // toast to react within the Interact call.
    void PickUp(CollectableType kind, int value) {
        auto& item = World().CreateObjectWith<CollectableObject>("Loose");
        item.CollectableName = kind;
        item.Value = value;
        item.Interact(Player().GetTransform());
    }
    bool Showing() const { return toast_->Panel->IsActive(); }
    std::string Line() const { return toast_->Text->Value; }
    // Not owned: the toast was created in the engine's world, so the pointer is good only while
    // that engine lives.
    ActionToast* toast_ = nullptr;
};

TEST_F(ToastTest, APickupIsNamedForTwoSecondsAndANewerOneStartsTheTimeAgain) {
    EXPECT_FALSE(Showing()) << "nothing to say yet";
    PickUp(CollectableType::Wood, 1);
    EXPECT_TRUE(Showing());
    EXPECT_EQ(Line(), "Wood +1");

    RunFor(1.5);
    PickUp(CollectableType::Stone, 2);
    EXPECT_EQ(Line(), "Stone +2");
    RunFor(1.75); // 3.25 s after the first, 1.75 s after the second
    EXPECT_TRUE(Showing()) << "the second line has its own two seconds";
    // Now 2.25 s after the second pickup, past its two seconds.
    RunFor(0.5);
    EXPECT_FALSE(Showing());
    // Hiding the panel leaves the last line readable.
    EXPECT_EQ(toast_->LastLine, "Stone +2");
}

TEST_F(ToastTest, TheToastCountsGameTimeSoAPausedGameKeepsItUp) {
    PickUp(CollectableType::Fish, 1);
    EXPECT_EQ(Line(), "Fish +1");
    // At this scale the 40 frames use up only 0.05 s of the toast's two seconds; a toast counting
    // real time would have gone after 2 s of the 5.
    Time().SetTimeScale(0.01f);
    for (int i = 0; i < 40; ++i)
        Step(FrameSeconds); // 5 s of real time, 0.05 s of game time
    EXPECT_TRUE(Showing());
    Time().SetTimeScale(1.0f);
    // With the 0.05 s already spent this makes 2.05 s of game time, just past the limit.
    RunFor(2.0);
    EXPECT_FALSE(Showing());
}

// Bearings on the ground plane, from the origin; +x lies right of +z.
struct BearingCase {
    const char* Name;
    // Need not be of unit length or level: {0, -0.9, 0.1} is a valid heading along +z.
    glm::vec3 Forward;
    glm::vec3 Target;
    // Signed, relative to Forward and not to the world: facing +x, a target on +z is a quarter
    // turn to the left, so -90.
    float Degrees;
    friend void PrintTo(const BearingCase& c, std::ostream* os) { *os << c.Name; }
};

// Height is dropped from both vectors before the angle is taken. The last case therefore leaves no
// direction at all, since {0, 3, 0} flattens to zero, and 0 is expected.
const BearingCase kBearings[] = {
    {"StraightAhead", {0, 0, 1}, {0, 0, 10}, 0.0f},
    {"ToTheRight", {0, 0, 1}, {10, 0, 0}, 90.0f},
    {"ToTheLeft", {0, 0, 1}, {-10, 0, 0}, -90.0f},
    {"AheadAndRight", {0, 0, 1}, {10, 0, 10}, 45.0f},
    {"BehindAndLeft", {0, 0, 1}, {-10, 0, -10}, -135.0f},
    {"FacingRightTheZAxisIsOnTheLeft", {1, 0, 0}, {0, 0, 10}, -90.0f},
    {"HeightDoesNotCount", {0, 0, 1}, {0, 50, 10}, 0.0f},
    {"ALookDownStillHasItsHeading", {0, -0.9f, 0.1f}, {10, 0, 0}, 90.0f},
    {"OnTheTargetIsNoBearing", {0, 0, 1}, {0, 3, 0}, 0.0f},
};

class BearingTest : public ::testing::TestWithParam<BearingCase> {};

TEST_P(BearingTest, DegreesFromTheHeadingPositiveToTheRight) {
    const BearingCase& c = GetParam();
    EXPECT_NEAR(ObjectiveCompass::BearingDegrees({0, 0, 0}, c.Forward, c.Target), c.Degrees, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Compass, BearingTest, ::testing::ValuesIn(kBearings), CaseNameOf());

// Finite values are clamped to the nearer bound, but NaN and infinity give 1.0, so infinity does
// not end up at MaxSensitivity.
TEST(SavedLookSettings, AHandEditedSensitivityIsHeldToAUsableRange) {
    EXPECT_FLOAT_EQ(SavedLookSettings::UsableSensitivity(1.5f), 1.5f);
    EXPECT_FLOAT_EQ(SavedLookSettings::UsableSensitivity(0.0f), SavedLookSettings::MinSensitivity);
    EXPECT_FLOAT_EQ(SavedLookSettings::UsableSensitivity(-3.0f), SavedLookSettings::MinSensitivity);
    EXPECT_FLOAT_EQ(SavedLookSettings::UsableSensitivity(100.0f), SavedLookSettings::MaxSensitivity);
    EXPECT_FLOAT_EQ(SavedLookSettings::UsableSensitivity(std::numeric_limits<float>::quiet_NaN()), 1.0f);
    EXPECT_FLOAT_EQ(SavedLookSettings::UsableSensitivity(std::numeric_limits<float>::infinity()), 1.0f);
}

class SavedLookTest : public SurvivalTest {};

TEST_F(SavedLookTest, TheSavedLookReachesTheCharactersLookInput) {
    LoadCamp();
    auto& input = Object("Player").Add<engine::FirstPersonInput>();
    Object("Player").Add<SavedLookSettings>();
    Tamberworks::Playframe::SaveData::Instance = std::make_shared<Tamberworks::Playframe::SaveData>();
    Tamberworks::Playframe::SaveData::Instance->LookSensitivity = 2.5f;
    Tamberworks::Playframe::SaveData::Instance->InvertLook = true;
    Step(FrameSeconds);
    EXPECT_FLOAT_EQ(input.LookSensitivity, 2.5f);
    EXPECT_TRUE(input.InvertLook);

    // Changes the same record after the look was already applied once, so a copy made only at the
    // start would fail here. 40 also shows that the clamp applies on the way to the input, while
    // 2.5 above passed unchanged.
    Tamberworks::Playframe::SaveData::Instance->LookSensitivity = 40.0f;
    Tamberworks::Playframe::SaveData::Instance->InvertLook = false;
    Step(FrameSeconds);
    EXPECT_FLOAT_EQ(input.LookSensitivity, SavedLookSettings::MaxSensitivity);
    EXPECT_FALSE(input.InvertLook);
}

} // namespace
} // namespace test
