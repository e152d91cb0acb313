// The render components as scene files write them: names for enumerations,
// textures as resources, instance lists as records, wind sway by name.

#include "support/TestEngine.h"

#include "engine/core/SceneLoader.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/InstancedMeshDrawer.h"
#include "engine/render/Light.h"
#include "engine/render/MeshDrawer.h"
#include "engine/render/RenderTypes.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {

// Loads a scene called Render and checks that each component holds the values the tests expect
// from its data. Set-up registers the render types and switches to the scene, and each test then
// fetches components by object path and compares their fields. Besides plain values this covers
// references to textures, lists of records, and bad entries that must leave defaults behind.
class RenderSceneTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Registration has to come before the scene change, as the loader can only build component
        // types it knows. If the load fails, the fatal check in set-up keeps the test body from
        // running.
        engine::RegisterRenderTypes();
        ASSERT_TRUE(Engine().Scenes().ChangeSceneNow("Render"));
    }
    template <class T> T& On(std::string_view path) {
        engine::SceneObject* object = World().Find(path);
        // Fatal assertions return without a value, so they can't be used in a function that
        // returns a reference; the path in the message tells which lookup failed.
        EXPECT_NE(object, nullptr) << path;
        T* component = object ? object->Get<T>() : nullptr;
        EXPECT_NE(component, nullptr) << path;
        return *component;
    }
};

TEST_F(RenderSceneTest, CameraLightAndEnvironmentReadTheirFields) {
    auto& camera = On<engine::Camera>("Eyes");
    EXPECT_EQ(camera.FieldOfView, 70.0f);
    EXPECT_FLOAT_EQ(camera.Near, 0.3f);
    EXPECT_EQ(camera.Far, 250.0f);
    // Compares addresses: the camera chosen for rendering must be this very component.
    EXPECT_EQ(engine::FindRenderingCamera(World()), &camera);

    auto& light = On<engine::Light>("Sun");
    EXPECT_EQ(light.Color, glm::vec4(1.0f, 0.9f, 0.8f, 1.0f));
    EXPECT_FLOAT_EQ(light.Intensity, 1.2f);
    EXPECT_FALSE(light.Shadows);
    // The sine of 50 degrees is about 0.77, so y should be near -0.77.
    EXPECT_LT(light.Direction().y, -0.5f) << "pitched 50 degrees, the sun shines downwards";
    EXPECT_NEAR(glm::length(light.Direction()), 1.0f, 1e-5f);

    const engine::EnvironmentSettings environment = engine::ActiveEnvironment(World());
    EXPECT_TRUE(environment.FogEnabled);
    EXPECT_EQ(environment.FogStart, 10.0f);
    EXPECT_EQ(environment.FogEnd, 80.0f);
    EXPECT_EQ(environment.AmbientColor, glm::vec4(0.2f, 0.25f, 0.3f, 1.0f));
    EXPECT_EQ(environment.Sky, engine::SkyMode::Texture);
    // Fatal, because the next line reads through the pointer.
    ASSERT_NE(environment.SkyTexture, nullptr);
    EXPECT_EQ(environment.SkyTexture->ResourcePath, "Textures/Checker");
    // The texture was found, so the requested sky is kept; without one the result would be the
    // plain colour.
    EXPECT_EQ(environment.EffectiveSky(), engine::SkyMode::Texture);
}

TEST_F(RenderSceneTest, MeshRenderersReadShapesByNameAndTexturesAsResources) {
    auto& ground = On<engine::MeshDrawer>("Ground");
    EXPECT_EQ(ground.Shape, engine::MeshShape::Plane);
    EXPECT_EQ(ground.Color, glm::vec4(0.3f, 0.6f, 0.2f, 1.0f));
    ASSERT_NE(ground.Texture, nullptr);
    // The resource name carries no extension; resolving it to a file adds the .png.
    EXPECT_EQ(ground.Texture->File.filename(), "Checker.png");
    EXPECT_EQ(ground.Tiling, glm::vec2(8.0f, 8.0f));
    EXPECT_FALSE(ground.CastShadows);

    // Bad data keeps the defaults and says where it was.
    auto& rock = On<engine::MeshDrawer>("Rock");
    EXPECT_EQ(rock.Shape, engine::MeshShape::Box) << "an unknown shape name keeps the default";
    EXPECT_EQ(rock.Texture, nullptr);
    EXPECT_TRUE(rock.CastShadows);
    // A missing texture does not stop the scene from loading: the pointer stays null and the log
    // holds the path.
    EXPECT_TRUE(engine::Log::Contains("Textures/Missing"));
}

TEST_F(RenderSceneTest, InstancedRenderersReadTheirInstanceList) {
    auto& forest = On<engine::InstancedMeshDrawer>("Forest");
    EXPECT_EQ(forest.Shape, engine::MeshShape::Cone) << "shapes may be numbered too";
    // Fatal, because both elements are indexed below.
    ASSERT_EQ(forest.Instances().size(), 2u);
    EXPECT_EQ(forest.Instances()[0].Position, glm::vec3(3.0f, 0.0f, 4.0f));
    EXPECT_EQ(forest.Instances()[0].Yaw, 90.0f);
    EXPECT_EQ(forest.Instances()[0].Scale, 2.0f);
    EXPECT_EQ(forest.Instances()[1].Position, glm::vec3(-2.0f, 0.0f, 7.0f));
    EXPECT_EQ(forest.Instances()[1].Yaw, 0.0f) << "missing members keep their defaults";
    EXPECT_EQ(forest.Instances()[1].Scale, 1.0f);
    EXPECT_EQ(forest.Sway, engine::WindSway::Foliage);

    auto& meadow = On<engine::InstancedMeshDrawer>("Meadow");
    EXPECT_EQ(meadow.Shape, engine::MeshShape::Tuft);
    EXPECT_EQ(meadow.Sway, engine::WindSway::Grass);
    EXPECT_EQ(On<engine::MeshDrawer>("Ground").Sway, engine::WindSway::None) << "nothing sways unless asked";
}

} // namespace
