// Physics components from scene files: fields and layer names read as
// written, and bad values refused with a message naming the object and the
// field while everything else loads (or, for object members, the file is
// refused), without a crash.

#include "support/TestEngine.h"

#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsAccess.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The tests load small scenes by name through ChangeSceneNow, find objects by name, and ask each
// collider whether it is in the physics world. One scene is sound and is also checked with a ray;
// a table of faulty scenes pairs each with the message the log must contain. The last test needs
// no scene file: it builds an object in code with a height that is not a number.
class PhysicsSceneTest : public test::EngineTest {};

TEST_F(PhysicsSceneTest, CollidersAndBodiesReadTheirFields) {
    ASSERT_TRUE(Engine().Scenes().ChangeSceneNow("Physics"));
    engine::SceneObject* crate = World().Find("Crate");
    ASSERT_TRUE(crate);
    EXPECT_EQ(crate->Layer(), engine::InteractableLayer) << "the layer by name";
    auto* box = crate->Get<engine::Collider>();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->Shape(), engine::ColliderShape::Box);
    EXPECT_EQ(box->Size(), glm::vec3(1, 2, 1));
    auto* body = crate->Get<engine::RigidBody>();
    ASSERT_TRUE(body);
    EXPECT_FLOAT_EQ(body->Mass(), 3.0f);
    EXPECT_TRUE(body->InWorld());
    auto* fire = World().Find("Fire")->Get<engine::Collider>();
    EXPECT_EQ(fire->Shape(), engine::ColliderShape::Sphere);
    EXPECT_TRUE(fire->IsVolume());
    auto* ground = World().Find("Ground")->Get<engine::Collider>();
    EXPECT_EQ(ground->Shape(), engine::ColliderShape::Mesh);
    EXPECT_TRUE(ground->InWorld());

    // The plane mesh (10 x 10, scaled 4 times) is hit from above.
    engine::RayQuery query;
    // At 15 and -15 the ray would miss an unscaled 10 x 10 plane centred on the origin, which
    // reaches only 5 each way, so a hit shows the mesh was scaled. Starting at height 5, a
    // distance of 5 puts the surface at y = 0.
    query.Origin = {15, 5, -15};
    query.Direction = {0, -1, 0};
    engine::RayHit hit;
    ASSERT_TRUE(engine::CastRay(World(), query, hit));
    EXPECT_EQ(hit.HitObject->Name(), "Ground");
    EXPECT_NEAR(hit.Distance, 5.0f, 1e-3f);
}

// FileRefused separates the two outcomes: false means the scene loads with one collider left out,
// true means the scene change itself fails.
struct RefusedCase {
    const char* Scene;
    const char* Message; // what the log must contain
    bool FileRefused;
};

class RefusedSceneTest : public PhysicsSceneTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedSceneTest, BadValuesAreRefusedNamingTheObjectAndField) {
    const RefusedCase& c = GetParam();
    const bool loaded = Engine().Scenes().ChangeSceneNow(c.Scene);
    EXPECT_EQ(loaded, !c.FileRefused);
    EXPECT_TRUE(engine::Log::Contains(c.Message)) << "expected a message containing: " << c.Message;
    // The objects are looked up only after a successful load. "Bad" must still exist with its
    // collider out of the world, while "Good" shows that one bad value does not stop its
    // neighbours.
    if (loaded) {
        engine::SceneObject* bad = World().Find("Bad");
        ASSERT_TRUE(bad);
        EXPECT_FALSE(bad->Get<engine::Collider>()->InWorld());
        ASSERT_TRUE(World().Find("Good"));
        EXPECT_TRUE(World().Find("Good")->Get<engine::Collider>()->InWorld()) << "the rest loads";
    }
    // The frames run after a refused file too, so the engine must keep working when the scene
    // change failed.
    Steps(10); // and nothing breaks later
}

// The scene name doubles as the test's name, so it must be unique in the table and keep to
// characters GoogleTest accepts, such as letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Table, RefusedSceneTest,
    ::testing::Values(RefusedCase{"NegativeSize", "Collider on 'Bad': Size (-1, 1, 1) must be above 0",
                                  false},
                      RefusedCase{"NegativeRadius", "Collider on 'Bad': Radius -0.5 must be above 0", false},
                      RefusedCase{"MissingMesh", "Collider on 'Bad': Mesh 'Teapot' names no mesh", false},
                      RefusedCase{"UnknownLayer", "(Bad).layer: unknown layer name \"Grund\"", true},
                      RefusedCase{"InfinitePosition", "(Bad).position: expected a number within a float's range", true}),
    [](const ::testing::TestParamInfo<RefusedCase>& param) { return std::string(param.param.Scene); });

TEST_F(PhysicsSceneTest, APlacementThatIsNotANumberKeepsTheCollidersOut) {
    engine::SceneObject& object = World().CreateObject("Drifter");
    // The position is set before the collider is added, so the collider meets the bad value as it
    // tries to enter the world.
    object.GetTransform().SetPosition({0, std::nanf(""), 0});
    auto& collider = object.Add<engine::Collider>();
    EXPECT_FALSE(collider.InWorld());
    EXPECT_TRUE(engine::Log::Contains("'Drifter': position or rotation is not finite"));
    Steps(5);
    // A count of zero after five frames shows that no later step let the collider in.
    EXPECT_EQ(engine::FindPhysics(World())->BodyCount(), 0);
}

} // namespace
