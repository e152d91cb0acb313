// The player's look and what it leads to, in the camp fixture: the three
// interaction states (nothing, aiming, carrying), the hint panel's slides,
// moving from one interactable to another or onto a wall, the aiming cone, reach, the
// interact key and button, carrying and dropping.

#include "SurvivalFixture.h"

#include "survival/CollectableObject.h"
#include "survival/ConsumableObject.h"
#include "survival/Interactable.h"
#include "survival/Inventory.h"
#include "survival/PickableObject.h"
#include "survival/TheGameManager.h"

#include "engine/input/InputEvent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/FirstPersonBody.h"
#include "engine/physics/RigidBody.h"
#include "engine/touch/TouchButton.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRect.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace test {
namespace {

using Tamberworks::Survival::CollectableObject;
using Tamberworks::Survival::CollectableType;
using Tamberworks::Survival::Interactable;
using Tamberworks::Survival::Inventory;

constexpr glm::vec4 White{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 Red{1.0f, 0.0f, 0.0f, 1.0f};
constexpr float ShownX = 300.0f;  // the scene's HintX
constexpr float HiddenX = 930.0f; // 3.1 times it, where the scene puts the panel

// Headings from the start point at (0, 0, 0), in degrees right of +Z.
constexpr float AtNothing = -90.0f; // west: only the (ray-transparent) fire volumes
constexpr float AtWood = 0.0f;
const float AtStone = glm::degrees(std::atan2(0.5f, 2.5f));
const float AtWall = glm::degrees(std::atan2(1.25f, 2.5f));
constexpr float AtCrate = 90.0f;
constexpr float AtBerry = 180.0f; // 5 m away: out of reach from the start

class LookRay : public SurvivalTest {
protected:
    // The camp started, facing `yaw`, after a frame of look rays (the first
    // frame's steps place the fixed colliders; the player starts after them).
    ThePlayer& StartFacing(float yaw) {
        ThePlayer& player = LoadCamp();
        FaceYaw(yaw);
        Steps(2, FrameSeconds);
        return player;
    }
    void Look(float yaw) {
        FaceYaw(yaw);
        Step(FrameSeconds);
    }
    // A key pressed in one frame and let go in the next.
    void Press(engine::Key key) {
        World().GetInput().Push(engine::InputEvent::OfKey(engine::InputEvent::Kind::KeyDown, key));
        Step(FrameSeconds);
        World().GetInput().Push(engine::InputEvent::OfKey(engine::InputEvent::Kind::KeyUp, key));
        Step(FrameSeconds);
    }
    Interactable* Aimed() { return Player().InContactWith.Get(); }
    Interactable* Thing(const std::string& name) { return Object("Things/" + name).Get<Interactable>(); }
    float HintPosition() { return At<engine::UiRect>("UI/Hint").PivotOffset.x; }
    std::string Title() { return At<engine::RichTextLabel>("UI/Hint/Title").Value; }
    std::string Description() { return At<engine::RichTextLabel>("UI/Hint/Description").Value; }
    glm::vec4 Crosshair() { return At<engine::Image>("UI/Crosshair").Color; }
    bool ButtonOn() { return At<engine::TouchButton>("UI/Interact").Enabled(); }
    Inventory& Bag() { return At<Inventory>("Player"); }
};

// ------------------------------------------------------------ idle and aiming

TEST_F(LookRay, WithNothingInSightThePlayerStaysIdle) {
    ThePlayer& player = StartFacing(AtNothing);
    RunFor(1.0);
    EXPECT_TRUE(player.OneTimeRaycast);
    EXPECT_EQ(Aimed(), nullptr);
    EXPECT_EQ(Crosshair(), White);
    EXPECT_FLOAT_EQ(HintPosition(), HiddenX);
    EXPECT_FALSE(ButtonOn());
    Press(engine::Key::P);
    EXPECT_TRUE(Bag().items.empty()) << "interact with nothing aimed at does nothing";
    Press(engine::Key::O);
    EXPECT_FALSE(player.CurrentPickedUpGO) << "drop with nothing carried does nothing";
}

TEST_F(LookRay, AimingSlidesTheHintInAndLookingAtNothingSlidesItOut) {
    ThePlayer& player = StartFacing(AtWood);
    EXPECT_FALSE(player.OneTimeRaycast);
    EXPECT_EQ(Aimed(), Thing("Wood"));
    EXPECT_EQ(Title(), "Wood");
    EXPECT_EQ(Description(), "Dry branches");
    EXPECT_EQ(Crosshair(), Red);
    EXPECT_TRUE(ButtonOn());
    EXPECT_FLOAT_EQ(HintPosition(), HiddenX) << "the slide starts in the next frame";
    Step(FrameSeconds);
    EXPECT_GT(HintPosition(), ShownX);
    EXPECT_LT(HintPosition(), HiddenX);
    Step(FrameSeconds); // 0.25 s: past the 0.2 s slide
    EXPECT_FLOAT_EQ(HintPosition(), ShownX);

    Look(AtNothing);
    EXPECT_TRUE(player.OneTimeRaycast);
    EXPECT_EQ(Aimed(), nullptr);
    EXPECT_EQ(Title(), "");
    EXPECT_EQ(Description(), "");
    EXPECT_EQ(Crosshair(), White);
    EXPECT_FALSE(ButtonOn());
    RunFor(0.25);
    EXPECT_FLOAT_EQ(HintPosition(), HiddenX);
}

TEST_F(LookRay, FromOneInteractableStraightOntoAnotherThePanelFollows) {
    StartFacing(AtWood);
    Look(AtStone);
    EXPECT_EQ(Aimed(), Thing("Stone")) << "interaction follows the look";
    EXPECT_EQ(Title(), "Stone") << "the panel names what would be used";
    EXPECT_EQ(Description(), "A flint");
    Press(engine::Key::P);
    ASSERT_EQ(Bag().items.size(), 1u);
    EXPECT_EQ(Bag().items[0].ItemName, CollectableType::Stone);
    EXPECT_EQ(Bag().items[0].ItemCount, 2);
}

TEST_F(LookRay, OntoAWallThePanelGoesAndInteractDoesNothing) {
    StartFacing(AtStone);
    Look(AtWall);
    EXPECT_EQ(Aimed(), nullptr);
    EXPECT_TRUE(Player().OneTimeRaycast) << "a wall is nothing usable";
    EXPECT_EQ(Crosshair(), White);
    EXPECT_EQ(Title(), "");
    EXPECT_FALSE(ButtonOn());
    RunFor(0.5);
    EXPECT_FLOAT_EQ(HintPosition(), HiddenX);
    Press(engine::Key::P);
    EXPECT_TRUE(Bag().items.empty());

    Look(AtWood);
    EXPECT_EQ(Aimed(), Thing("Wood"));
    EXPECT_EQ(Title(), "Wood");
}

// The straight ray passes below or beside a small thing; the look still
// finds it within a 10-degree cone, and never through a wall.
struct AimCase {
    const char* Name;
    glm::vec3 Feet;
    float Yaw;
    float PitchDown;
    const char* Expected; // nullptr: nothing aimed at
};

class AimCone : public LookRay, public ::testing::WithParamInterface<AimCase> {};

TEST_P(AimCone, FindsTheThingNearestTheViewCentreInSight) {
    const AimCase& c = GetParam();
    LoadCamp();
    PlaceAt(c.Feet);
    FaceYaw(c.Yaw);
    At<engine::FirstPersonBody>("Player").Look({0.0f, -c.PitchDown});
    Steps(2, FrameSeconds);
    if (c.Expected) {
        EXPECT_EQ(Aimed(), Thing(c.Expected));
        EXPECT_EQ(Title(), c.Expected == std::string("Berry") ? "Berries" : c.Expected);
    } else {
        EXPECT_EQ(Aimed(), nullptr);
        EXPECT_EQ(Title(), "");
    }
}

INSTANTIATE_TEST_SUITE_P(LookRay, AimCone, ::testing::Values(
    AimCase{"EightDegreesBelowTheWood", {0.0f, 0.0f, 0.0f}, AtWood, 8.0f, "Wood"},
    AimCase{"FifteenDegreesBelowTheWood", {0.0f, 0.0f, 0.0f}, AtWood, 15.0f, nullptr},
    AimCase{"BesideTheBerryWithinReach", {0.4f, 0.0f, -2.5f}, AtBerry, 0.0f, "Berry"},
    AimCase{"TheStoneBehindTheWall", {2.5f, 0.0f, 2.5f}, -90.0f, 0.0f, nullptr}),
    CaseNameOf());

TEST_F(LookRay, BeyondReachNothingIsAimedAt) {
    StartFacing(AtBerry);
    EXPECT_EQ(Aimed(), nullptr) << "5 m away, 3 m of reach";
    EXPECT_TRUE(Player().OneTimeRaycast);
    PlaceAt({0.0f, 0.0f, -2.5f});
    Step(FrameSeconds);
    EXPECT_EQ(Aimed(), Thing("Berry"));
    EXPECT_EQ(Title(), "Berries");
}

// ------------------------------------------------------------ using things

TEST_F(LookRay, TheInteractButtonUsesWhatIsAimedAt) {
    StartFacing(AtNothing);
    Tap("UI/Interact");
    EXPECT_TRUE(Bag().items.empty()) << "disabled while nothing is aimed at";
    Look(AtWood);
    ASSERT_TRUE(ButtonOn());
    Tap("UI/Interact");
    ASSERT_EQ(Bag().items.size(), 1u);
    EXPECT_EQ(Bag().items[0].ItemName, CollectableType::Wood);
    EXPECT_EQ(Aimed(), nullptr) << "cleared by the interaction";
    Step(FrameSeconds);
    EXPECT_EQ(World().Find("Things/Wood"), nullptr) << "collected, and taken away";
}

TEST_F(LookRay, EatingRefillsHungerAndFreesTheSpawnPoint) {
    ThePlayer& player = StartFacing(AtBerry);
    player.Hunger = 50;
    PlaceAt({0.0f, 0.0f, -2.5f});
    Step(FrameSeconds);
    ASSERT_EQ(Aimed(), Thing("Berry"));
    Press(engine::Key::P);
    EXPECT_EQ(player.Hunger, 80) << "its Value of 30";
    EXPECT_EQ(World().Find("Things/Berry"), nullptr);
    auto& scripts = At<Tamberworks::Survival::TheGameManager>("LevelScripts");
    ASSERT_EQ(scripts.Positions.size(), 2u);
    EXPECT_EQ(scripts.Positions.back().Get(), &Object("Spots/UnderBerry")) << "its point is free again, last";
    EXPECT_TRUE(scripts.UsedPositions.empty());
}

// ------------------------------------------------------------ carrying

TEST_F(LookRay, APickedUpObjectIsCarriedWithItsPhysicsOff) {
    ThePlayer& player = StartFacing(AtCrate);
    ASSERT_EQ(Aimed(), Thing("Crate"));
    Press(engine::Key::P);
    engine::SceneObject& crate = Object("Player/Crate");
    EXPECT_EQ(player.CurrentPickedUpGO.Get(), &crate);
    EXPECT_LT(glm::length(crate.GetTransform().Position() - Object("Player/Hold").GetTransform().Position()),
              1e-4f);
    EXPECT_TRUE(crate.Get<engine::RigidBody>()->IsKinematic());
    EXPECT_FALSE(crate.Get<engine::Collider>()->Enabled());

    // No ray while carrying: the panel and crosshair stay as they were.
    Look(AtWood);
    EXPECT_EQ(Aimed(), nullptr);
    EXPECT_EQ(Title(), "Crate");
    EXPECT_EQ(Crosshair(), Red);
    Press(engine::Key::P);
    EXPECT_TRUE(Bag().items.empty()) << "interaction is ignored while carrying";
    Look(AtNothing);
    EXPECT_EQ(Title(), "Crate");

    PlaceAt({0.0f, 0.0f, 3.0f});
    RunFor(0.5);
    EXPECT_LT(glm::length(crate.GetTransform().Position() - Object("Player/Hold").GetTransform().Position()),
              1e-3f)
        << "it moves with the player";
}

struct DropCase {
    const char* Name;
    double Frame; // the length of the frame in which O is pressed
};

class Drop : public LookRay, public ::testing::WithParamInterface<DropCase> {};

TEST_P(Drop, RestoresPhysicsAndPushesByTheFrameLength) {
    const double frame = GetParam().Frame;
    ThePlayer& player = StartFacing(AtCrate);
    Press(engine::Key::P);
    engine::SceneObject& crate = Object("Player/Crate");
    crate.SetLayer(engine::InteractableLayer);
    FaceYaw(AtNothing); // drop it forward, along -X, where nothing stops it
    Step(FrameSeconds); // the turn swings the held crate; let it come to rest first
    World().GetInput().Push(engine::InputEvent::OfKey(engine::InputEvent::Kind::KeyDown, engine::Key::O));
    Step(frame);
    EXPECT_FALSE(player.CurrentPickedUpGO);
    EXPECT_EQ(crate.GetTransform().Parent(), nullptr) << "detached";
    auto* body = crate.Get<engine::RigidBody>();
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_TRUE(crate.Get<engine::Collider>()->Enabled());
    EXPECT_EQ(crate.Layer(), 0) << "on the default layer";
    // 300 x the frame's seconds, on a body of 2 kg, along the player's forward.
    EXPECT_NEAR(body->Velocity().x, -300.0f * static_cast<float>(frame) / 2.0f, 1e-4f);
    EXPECT_NEAR(body->Velocity().z, 0.0f, 1e-4f);
    EXPECT_NEAR(body->Velocity().y, 0.0f, 0.01f) << "no push up or down";
    const float height = crate.GetTransform().Position().y;
    RunFor(0.5);
    EXPECT_LT(crate.GetTransform().Position().y, height - 0.1f) << "it falls again";
    RunFor(0.5);
    EXPECT_EQ(Title(), "") << "the next ray that hits nothing hides the panel";
    EXPECT_TRUE(player.OneTimeRaycast);
}

INSTANTIATE_TEST_SUITE_P(LookRay, Drop,
                         ::testing::Values(DropCase{"ShortFrame", 1.0 / 60.0},
                                           DropCase{"LongFrame", 1.0 / 8.0}),
                         CaseNameOf());

} // namespace
} // namespace test
