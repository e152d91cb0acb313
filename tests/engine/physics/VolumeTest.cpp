// Trigger volumes: each pair reports its enter and its exit once, to the
// behaviours of both objects, carrying the other collider (and so its tag);
// an object destroyed, deactivated or whose collider is disabled inside a
// volume is reported out once, and nothing is reported afterwards.

#include "PhysicsTestWorld.h"

#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Records each enter and exit that a listener hears as one line of text in a list shared by the
// whole file, then compares that list with the exact lines and order expected. The fixture places
// a tagged zone that listens, and tests add balls, step the world and read the list. Because the
// list is static it outlives a test, so it is emptied in set-up and again whenever a test wants to
// see only what comes next. The leave cases run one test body over a table of ways to end an
// overlap.
std::vector<std::string>& Heard() {
    static std::vector<std::string> heard;
    return heard;
}

// Writes "<own object>: enter|exit <other object> [<other tag>]".
class VolumeListener : public engine::Behaviour {
public:
    // Optional hook, run after the enter has been recorded, so the line is in the list even when
    // the hook destroys or disables the other side.
    std::function<void(engine::Collider&)> WhenEntered;

    void OnVolumeEnter(engine::Collider& other) override {
        Heard().push_back(Line("enter", other));
        if (WhenEntered) WhenEntered(other);
    }
    void OnVolumeExit(engine::Collider& other) override { Heard().push_back(Line("exit", other)); }

private:
    std::string Line(const char* what, engine::Collider& other) const {
        return Owner().Name() + ": " + what + " " + other.Owner().Name() + " [" + other.Owner().Tag() + "]";
    }
};

class VolumeTest : public test::PhysicsTest {
protected:
    void SetUp() override {
        // The base must be set up first, since the zone is created in its world.
        PhysicsTest::SetUp();
        Heard().clear();
        zone_ = &Volume("Zone", {0, 0, 0}, glm::vec3(2.0f), "Fire");
        zone_->Owner().Add<VolumeListener>();
    }

    // A ball at rest inside the zone (no gravity), both sides heard entering.
    engine::RigidBody& BallInside() {
        engine::RigidBody& ball = Ball("Ball", {0, 0, 0});
        ball.SetUsesGravity(false);
        // Tag and listener are in place before the first step, because the enter lines carry the
        // tag and the ball must already be listening.
        ball.Owner().SetTag("Player");
        ball.Owner().Add<VolumeListener>();
        Steps(2);
        // The order is part of the check: the zone hears first, then the ball.
        EXPECT_EQ(Heard(),
                  (std::vector<std::string>{"Zone: enter Ball [Player]", "Ball: enter Zone [Fire]"}));
        Heard().clear();
        return ball;
    }

    engine::Collider* zone_ = nullptr;
};

TEST_F(VolumeTest, AFallingBallEntersAndLeavesOnce) {
    engine::RigidBody& ball = Ball("Ball", {0, 3, 0});
    ball.Owner().SetTag("Player");
    ball.Owner().Add<VolumeListener>();
    // With no floor, two seconds of fall cover about 19.6 m, taking the ball from y = 3 to roughly
    // -16.6, well past the zone.
    RunSeconds(2.0);
    ASSERT_LT(ball.GetTransform().Position().y, -3.0f) << "the ball fell through";
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Zone: enter Ball [Player]", "Ball: enter Zone [Fire]",
                                                 "Zone: exit Ball [Player]", "Ball: exit Zone [Fire]"}));
}

// One way of ending an overlap. Expected holds the exit lines in their exact order, and Return
// undoes Leave so that the pair can meet again.
struct LeaveCase {
    const char* Name;
    std::function<void(engine::World&)> Leave;
    std::vector<std::string> Expected;
    std::function<void(engine::World&)> Return; // none for destruction
};

class VolumeLeaveTest : public VolumeTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(VolumeLeaveTest, LeavingInsideReportsTheExitOnce) {
    const LeaveCase& c = GetParam();
    BallInside();
    c.Leave(World());
    Step(); // destruction happens at the end of this frame
    EXPECT_EQ(Heard(), c.Expected);
    Heard().clear();
    RunSeconds(1.0);
    // The streamed front() is evaluated only when the check fails, that is when the list has an
    // element.
    EXPECT_TRUE(Heard().empty()) << Heard().front();
    if (!c.Return) return;
    c.Return(World());
    Steps(2);
    EXPECT_EQ(Heard().size(), 2u) << "back inside, the pair enters again";
}

// Both the object and its collider must exist, as the two results are dereferenced directly.
engine::Collider& ColliderOf(engine::World& world, const char* name) {
    return *world.Find(name)->Get<engine::Collider>();
}

// When a whole object is destroyed or switched off, its own listener stays silent and only the
// other side hears the exit. When just a collider goes, both sides hear it.
const std::vector<std::string> ZoneHearsBall{"Zone: exit Ball [Player]"};
const std::vector<std::string> BallHearsZone{"Ball: exit Zone [Fire]"};

// In the collider rows the side that keeps its collider hears first: losing the ball's gives the
// zone's line and then the ball's, and losing the zone's gives the reverse. Each row's name
// becomes the suffix of its test.
INSTANTIATE_TEST_SUITE_P(
    Table, VolumeLeaveTest,
    ::testing::Values(LeaveCase{"BallDestroyed", [](engine::World& w) { w.Destroy(w.Find("Ball")); },
                                ZoneHearsBall, nullptr},
                      LeaveCase{"ZoneDestroyed", [](engine::World& w) { w.Destroy(w.Find("Zone")); },
                                BallHearsZone, nullptr},
                      LeaveCase{"BallColliderDestroyed",
                                [](engine::World& w) { w.Destroy(&ColliderOf(w, "Ball")); },
                                {"Zone: exit Ball [Player]", "Ball: exit Zone [Fire]"},
                                nullptr},
                      LeaveCase{"BallDeactivated",
                                [](engine::World& w) { w.Find("Ball")->SetSwitchedOn(false); }, ZoneHearsBall,
                                [](engine::World& w) { w.Find("Ball")->SetSwitchedOn(true); }},
                      LeaveCase{"ZoneDeactivated",
                                [](engine::World& w) { w.Find("Zone")->SetSwitchedOn(false); }, BallHearsZone,
                                [](engine::World& w) { w.Find("Zone")->SetSwitchedOn(true); }},
                      LeaveCase{"BallColliderDisabled",
                                [](engine::World& w) { ColliderOf(w, "Ball").SetEnabled(false); },
                                {"Zone: exit Ball [Player]", "Ball: exit Zone [Fire]"},
                                [](engine::World& w) { ColliderOf(w, "Ball").SetEnabled(true); }},
                      LeaveCase{"ZoneColliderDisabled",
                                [](engine::World& w) { ColliderOf(w, "Zone").SetEnabled(false); },
                                {"Ball: exit Zone [Fire]", "Zone: exit Ball [Player]"},
                                [](engine::World& w) { ColliderOf(w, "Zone").SetEnabled(true); }}),
    [](const ::testing::TestParamInfo<LeaveCase>& param) { return std::string(param.param.Name); });

TEST_F(VolumeTest, AHookThatDestroysTheOtherSideGetsOneExitAndNoDanglingCollider) {
    // Destroys the ball from inside its own enter call, while the step's events are still being
    // handed out. The ball has no listener here, so only the zone's lines can appear.
    zone_->Owner().Get<VolumeListener>()->WhenEntered = [this](engine::Collider& other) {
        World().Destroy(&other.Owner());
    };
    engine::RigidBody& ball = Ball("Ball", {0, 0, 0});
    ball.SetUsesGravity(false);
    ball.Owner().SetTag("Player");
    Steps(2);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Zone: enter Ball [Player]", "Zone: exit Ball [Player]"}));
    EXPECT_EQ(World().Find("Ball"), nullptr);
    Heard().clear();
    RunSeconds(0.5);
    EXPECT_TRUE(Heard().empty());
}

TEST_F(VolumeTest, AHookThatDisablesTheOtherColliderBeforeItsEnterSilencesThePair) {
    // Two balls enter in the same step; the first enter's hook takes the second
    // ball out before its own enter goes out, so it reports neither.
    zone_->Owner().Get<VolumeListener>()->WhenEntered = [this](engine::Collider& other) {
        // Relies on First being reported before Second. The name check keeps the hook from acting
        // on any other collider.
        if (other.Owner().Name() == "First") ColliderOf(World(), "Second").SetEnabled(false);
    };
    Ball("First", {0, 0, 0}).SetUsesGravity(false);
    Ball("Second", {0.2f, 0, 0}).SetUsesGravity(false);
    Steps(2);
    // Neither enter nor exit appears for Second, since an exit is owed only for an enter that was
    // reported. An object with no tag set reads as Untagged.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Zone: enter First [Untagged]"}));
}

TEST_F(VolumeTest, FixedCollidersInsideAVolumeReportNothing) {
    // The floor's top is at y = 0, so it cuts through the zone around the origin, yet neither
    // object has a rigid body.
    Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    RunSeconds(0.5);
    EXPECT_TRUE(Heard().empty());
}

} // namespace
