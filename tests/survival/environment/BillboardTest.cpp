// A billboard turns its canvas to look the way the camera looks, after the
// frame's updates; with no camera it leaves the canvas alone.

#include "EnvironmentFixture.h"

#include "survival/Billboard.h"
#include "survival/TheGameManager.h"

#include <glm/gtc/quaternion.hpp>

namespace {

using Tamberworks::Survival::Billboard;

// Turns its object each frame in the update, before billboards run.
class Turner : public engine::Behaviour {
public:
    static constexpr const char* TypeName = "Turner";
    // Tests set this and not the transform, which OnFrame overwrites every frame.
    glm::vec3 Angles{0.0f};
    void OnFrame(double) override { GetTransform().SetEulerAngles(Angles); }
};

class BillboardTest : public test::EnvironmentTest {
protected:
    void SetUp() override {
        // The base set-up comes first, as the steps after it need the engine's world.
        EnvironmentTest::SetUp();
        engine::RegisterType<Turner>();
        eye_ = &World().CreateObjectWith<Turner>("Eyes");
        eye_->GetTransform().SetPosition({0.0f, 1.7f, -5.0f});
    }
    // Points to a component that belongs to the world, so it must not be used once its object is
    // destroyed.
    Turner* eye_ = nullptr;
};

TEST_F(BillboardTest, TheCanvasLooksTheWayTheCameraLooksFromEveryAngle) {
    auto& sign = World().CreateObjectWith<Billboard>("Sign");
    sign.GetTransform().SetPosition({2.0f, 2.0f, 3.0f});
    sign.cam = &eye_->Owner();
    struct Case {
        glm::vec3 Angles; // the camera's pitch, yaw, roll
    };
    // The last case adds a roll of 15 degrees. Roll does not alter the camera's forward direction,
    // and the sign must not take it over.
    for (const Case& c : {Case{{0, 0, 0}}, Case{{0, 90, 0}}, Case{{25, -140, 0}}, Case{{-40, 200, 15}}}) {
        eye_->Angles = c.Angles;
        // One frame is enough for both: Turner turns the camera in the update and the billboard
        // follows after it. If they ran the other way round, the sign would lag a frame behind.
        Step();
        const engine::Transform& turned = sign.GetTransform();
        EXPECT_TRUE(test::Along(turned.Forward(), eye_->GetTransform().Forward()))
            << "camera at " << c.Angles.x << ", " << c.Angles.y << ": turned in the same frame";
        // A right axis with no vertical part means the sign has pitch and yaw but no roll.
        EXPECT_NEAR(turned.Right().y, 0.0f, 1e-4f) << "kept upright: world up is its up";
        EXPECT_TRUE(test::Along(turned.Position(), {2.0f, 2.0f, 3.0f})) << "only turned, never moved";
    }
}

TEST_F(BillboardTest, ItTurnsItsCanvasOrItselfWhenNoneIsSet) {
    auto& holder = World().CreateObjectWith<Billboard>("Holder");
    engine::SceneObject& panel = World().CreateObject("Panel");
    holder.cam = &eye_->Owner();
    // A separate object, not a child of the holder, so the two rotations can be checked
    // independently.
    holder.canvas = &panel;
    eye_->Angles = {0.0f, 60.0f, 0.0f};
    Step();
    EXPECT_TRUE(test::Along(panel.GetTransform().Forward(), eye_->GetTransform().Forward()));
    EXPECT_TRUE(test::Along(holder.GetTransform().Forward(), {0, 0, 1})) << "the holder itself stays";

    auto& own = World().CreateObjectWith<Billboard>("Own");
    own.cam = &eye_->Owner();
    // The canvas is filled in on the billboard's first frame, so it is read only after this Step.
    Step();
    EXPECT_EQ(own.canvas.Get(), &own.Owner()) << "its own transform, taken when it starts";
    EXPECT_TRUE(test::Along(own.GetTransform().Forward(), eye_->GetTransform().Forward()));
}

TEST_F(BillboardTest, WithoutACameraItDoesNothing) {
    auto& sign = World().CreateObjectWith<Billboard>("Sign");
    sign.GetTransform().SetEulerAngles({0.0f, 33.0f, 0.0f});
    const glm::quat before = sign.GetTransform().Rotation();
    eye_->Angles = {10.0f, 80.0f, 0.0f};
    Steps(3);
    // Compared exactly: the rotation has to be left alone, not worked out again to nearly the same
    // value.
    EXPECT_EQ(sign.GetTransform().Rotation(), before) << "no camera named";

    // Named after the billboard has already started, which shows that the camera is looked at on
    // later frames too.
    sign.cam = &eye_->Owner();
    Step();
    EXPECT_TRUE(test::Along(sign.GetTransform().Forward(), eye_->GetTransform().Forward()));
    const glm::quat turned = sign.GetTransform().Rotation();
    // From here on eye_ points to a destroyed object and is not used again.
    World().Destroy(&eye_->Owner());
    Steps(2);
    EXPECT_EQ(sign.GetTransform().Rotation(), turned) << "a camera gone since leaves it where it was";
}

TEST_F(BillboardTest, AGameManagerWithoutACameraReferenceLeavesItStill) {
    World().CreateObjectWith<Tamberworks::Survival::TheGameManager>("GameManager");
    auto& sign = World().CreateObjectWith<Billboard>("Sign");
    // Set before the first frame on purpose: without the replacement at the start, the sign would
    // turn to 90 degrees with this camera.
    sign.cam = &eye_->Owner(); // the manager's camera, none, replaces it when the billboard starts
    eye_->Angles = {0.0f, 90.0f, 0.0f};
    Steps(2);
    EXPECT_EQ(sign.cam.Get(), nullptr);
    EXPECT_TRUE(test::Along(sign.GetTransform().Forward(), {0, 0, 1}));
}

TEST_F(BillboardTest, ASceneBillboardFacesItsCameraFromTheFirstFrame) {
    LoadEffects();
    Step();
    // The camera is found by name in the loaded scene. The eye_ made in SetUp does not belong to
    // that scene.
    const engine::Transform& sign = World().Find("Sign")->GetTransform();
    EXPECT_TRUE(test::Along(sign.Forward(), World().Find("Eyes")->GetTransform().Forward()));
}

} // namespace
