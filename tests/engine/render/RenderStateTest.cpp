// The graphics state game code sets (quality, global values, keywords, the
// frame's queued draws), materials, the environment's fog and sky rules, and
// the camera's and instances' maths.

#include "support/TestEngine.h"

#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Graphics.h"
#include "engine/render/InstancedMeshDrawer.h"
#include "engine/render/Material.h"
#include "engine/render/private/DrawQueue.h"
#include "engine/render/private/Frustum.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

using engine::Graphics;

namespace {

// Walks the quality levels by number and by name on a Graphics that needs no engine or backend.
// Numbers outside 0 to 2 are pulled to the nearest level, so -4 gives 0 and 99 gives 2, whereas an
// unknown name is refused and leaves the level as it was.
TEST(GraphicsState, QualityLevelsClampAndEachSetsWhatTheRendererAndBehavioursRead) {
    Graphics graphics;
    EXPECT_EQ(graphics.Quality(), 2);
    EXPECT_EQ(graphics.QualityName(), "High");

    // Asked is the number passed in and Kept the level that results. The rest is the profile
    // expected at that level.
    struct Case {
        int Asked;
        int Kept;
        bool Shadows;
        float Scale, Grass, GrassDistance, Clouds;
    };
    for (const Case& c :
         {Case{-4, 0, false, 0.5f, 0.4f, 0.6f, 0.25f}, Case{0, 0, false, 0.5f, 0.4f, 0.6f, 0.25f},
          Case{1, 1, false, 0.75f, 0.7f, 0.8f, 0.5f}, Case{2, 2, true, 1.0f, 1.0f, 1.0f, 1.0f},
          Case{99, 2, true, 1.0f, 1.0f, 1.0f, 1.0f}}) {
        graphics.SetQuality(c.Asked);
        const engine::QualityProfile profile = graphics.Profile();
        EXPECT_EQ(graphics.Quality(), c.Kept) << "asked " << c.Asked;
        EXPECT_EQ(profile.Shadows, c.Shadows) << "asked " << c.Asked;
        // Exact comparison is right here: the profile has to hand back the listed constants, not
        // computed values.
        EXPECT_EQ(profile.RenderScale, c.Scale) << "asked " << c.Asked;
        EXPECT_EQ(profile.DetailShare, c.Grass) << "asked " << c.Asked;
        EXPECT_EQ(profile.DetailDistance, c.GrassDistance) << "asked " << c.Asked;
        EXPECT_EQ(profile.CloudSliceShare, c.Clouds) << "asked " << c.Asked;
    }

    EXPECT_TRUE(graphics.SetQuality("Medium"));
    EXPECT_EQ(graphics.Quality(), 1);
    EXPECT_FALSE(graphics.SetQuality("Ultra"));
    EXPECT_EQ(graphics.Quality(), 1) << "an unknown name changes nothing";
    EXPECT_EQ(Graphics::QualityNames(), (std::vector<std::string>{"Low", "Medium", "High"}));
}

// Whatever the values become, no level may cost more than the next in any
// knob, and each must turn at least one down: levels that drift into the same
// settings fail here.
TEST(GraphicsState, EachQualityLevelTurnsSomethingDownAndNothingUp) {
    Graphics graphics;
    // Changes the level of the shared Graphics as a side effect and returns a copy of the profile,
    // so a lower and a higher one can be held side by side.
    auto profileOf = [&graphics](int level) {
        graphics.SetQuality(level);
        return graphics.Profile();
    };
    // Stops one short of the last level because each pass compares a level with the next: 0 with
    // 1, then 1 with 2.
    for (int level = 0; level + 1 < static_cast<int>(Graphics::QualityNames().size()); ++level) {
        const engine::QualityProfile lower = profileOf(level), higher = profileOf(level + 1);
        const std::string pair = Graphics::QualityNames()[static_cast<size_t>(level)] + " against the next";
        // Shadows become one number, the map size or 0 when they are off. Low and Medium both come
        // to 0, a tie that the comparison below accepts.
        const float lowerShadow = lower.Shadows ? static_cast<float>(lower.ShadowMapSize) : 0.0f;
        const float higherShadow = higher.Shadows ? static_cast<float>(higher.ShadowMapSize) : 0.0f;
        const std::vector<std::pair<float, float>> knobs = {{lowerShadow, higherShadow},
                                                            {lower.RenderScale, higher.RenderScale},
                                                            {lower.DetailShare, higher.DetailShare},
                                                            {lower.DetailDistance, higher.DetailDistance},
                                                            {lower.CloudSliceShare, higher.CloudSliceShare}};
        int turnedDown = 0;
        for (size_t i = 0; i < knobs.size(); ++i) {
            EXPECT_LE(knobs[i].first, knobs[i].second) << pair << ", knob " << i;
            // The comparison counts as 1 when the knob is strictly lower. Low against Medium
            // scores 4, because the shadow knob is tied.
            turnedDown += knobs[i].first < knobs[i].second;
        }
        // The bound is two knobs, so a pair of levels that differ in a single setting fails.
        EXPECT_GE(turnedDown, 2) << pair;
        // A share or scale of zero would leave nothing to draw, so even the lowest level must stay
        // above it.
        EXPECT_GT(lower.RenderScale, 0.0f) << pair;
        EXPECT_GT(lower.DetailShare, 0.0f) << pair;
        EXPECT_GT(lower.CloudSliceShare, 0.0f) << pair;
    }
    const engine::QualityProfile high = profileOf(2);
    EXPECT_EQ(high.DetailShare, 1.0f) << "the default level draws the scene as authored";
    EXPECT_EQ(high.DetailDistance, 1.0f);
    EXPECT_EQ(high.CloudSliceShare, 1.0f);
}

// The product is rounded, so 3 * 0.5 = 1.5 gives 2. A result of 0 is raised to 1 as long as there
// was something to share: 5 * 0.01 = 0.05 still keeps 1. Shares below 0 or above 1 act as 0 and 1,
// and a count of zero or less gives 0.
TEST(GraphicsState, SharedCountRoundsAndKeepsOneOfANonEmptyCount) {
    struct Case {
        int Count;
        float Share;
        int Kept;
    };
    for (const Case& c : {Case{2600, 0.4f, 1040}, Case{16, 0.25f, 4}, Case{16, 0.5f, 8}, Case{16, 1.0f, 16},
                          Case{3, 0.5f, 2}, Case{5, 0.01f, 1}, Case{5, 0.0f, 1}, Case{5, -1.0f, 1},
                          Case{5, 1.5f, 5}, Case{0, 0.5f, 0}, Case{-3, 1.0f, 0}})
        EXPECT_EQ(engine::SharedCount(c.Count, c.Share), c.Kept) << c.Count << " at " << c.Share;
}

TEST(GraphicsState, GlobalValuesAndKeywordsByName) {
    Graphics graphics;
    EXPECT_EQ(graphics.SharedFloat("_WindStrength", 0.25f), 0.25f) << "unset names answer the fallback";
    EXPECT_FALSE(graphics.HasSharedVector("_SceneTint"));
    // Taken before the first value is set, so the later check shows that setting values moves the
    // revision on.
    const unsigned before = graphics.Revision();

    graphics.SetSharedFloat("_WindStrength", 2.0f);
    // The second set replaces the first, and the read below must give 3.
    graphics.SetSharedFloat("_WindStrength", 3.0f);
    graphics.SetSharedVector("_SceneTint", {1.0f, 0.5f, 0.5f, 1.0f});
    EXPECT_EQ(graphics.SharedFloat("_WindStrength"), 3.0f);
    EXPECT_EQ(graphics.SharedVector("_SceneTint"), glm::vec4(1.0f, 0.5f, 0.5f, 1.0f));
    // The name was set as a vector only, so asking for a float under it finds nothing.
    EXPECT_FALSE(graphics.HasSharedFloat("_SceneTint")) << "floats and vectors are separate name spaces";
    EXPECT_NE(graphics.Revision(), before);

    EXPECT_FALSE(graphics.IsFlagOn("NIGHT"));
    graphics.TurnOnFlag("NIGHT");
    // Turned on twice on purpose: flags are not counted, so the single TurnOffFlag below is enough
    // to clear it.
    graphics.TurnOnFlag("NIGHT");
    EXPECT_TRUE(graphics.IsFlagOn("NIGHT"));
    EXPECT_FALSE(graphics.IsFlagOn("night"));
    graphics.TurnOffFlag("NIGHT");
    EXPECT_FALSE(graphics.IsFlagOn("NIGHT"));
}

TEST(MaterialValues, SetAddsOrReplacesByNameAndReadsFallBack) {
    engine::Material material;
    EXPECT_EQ(material.Float("_cloudsHeight", 7.0f), 7.0f);
    // FindFloat tells an unset name from a set one by returning null, which Float hides behind its
    // fallback.
    EXPECT_EQ(material.FindFloat("_cloudsHeight"), nullptr);
    material.SetFloat("_cloudsHeight", 500.0f);
    material.SetFloat("_cloudsPosition", 80.0f);
    material.SetFloat("_cloudsHeight", 250.0f);
    // Three sets over two names leave two entries. The repeated name keeps its latest value, 250.
    ASSERT_EQ(material.Values.size(), 2u) << "a second set replaces, never duplicates";
    EXPECT_EQ(material.Float("_cloudsHeight"), 250.0f);
    EXPECT_EQ(material.Float("_cloudsPosition"), 80.0f);
    EXPECT_EQ(material.Float("_CloudsPosition", -1.0f), -1.0f) << "names are case-sensitive";

    // A material is blended when its alpha is below 1 or when its shader is LayeredClouds, which
    // blends even at full alpha.
    struct Case {
        engine::MaterialShader Shader;
        float Alpha;
        bool Blended;
    };
    for (const Case& c :
         {Case{engine::MaterialShader::Lit, 1.0f, false}, Case{engine::MaterialShader::Lit, 0.5f, true},
          Case{engine::MaterialShader::LayeredClouds, 1.0f, true}}) {
        // One material serves all the cases, so shader and alpha are both set on every pass and
        // nothing carries over from the case before.
        material.Shader = c.Shader;
        material.Color.a = c.Alpha;
        EXPECT_EQ(material.IsBlended(), c.Blended) << engine::EnumName(c.Shader) << " at alpha " << c.Alpha;
    }
}

TEST(MaterialValues, ReadAsARecordWithTheShaderByName) {
    engine::Material material;
    // The shader is given by its enum name and the colour as four numbers. Values entries are then
    // read back through the same Float lookup that SetFloat feeds.
    const engine::Status read = engine::ReadRecord(
        R"({"Shader": "LayeredClouds", "Color": [1, 1, 1, 0.5], "Values": [{"Name": "_cloudsScale", "Value": 0.01}]})",
        material);
    EXPECT_TRUE(read) << read.Reason();
    EXPECT_EQ(material.Shader, engine::MaterialShader::LayeredClouds);
    EXPECT_EQ(material.Color, glm::vec4(1, 1, 1, 0.5f));
    EXPECT_FLOAT_EQ(material.Float("_cloudsScale"), 0.01f);
}

TEST(EnvironmentRules, FogRisesLinearlyBetweenStartAndEndAndIsClamped) {
    engine::EnvironmentSettings settings;
    settings.FogStart = 10.0f;
    settings.FogEnd = 30.0f;
    // At 50 m the distance is past FogEnd, so a 0 here can only come from the fog being off.
    EXPECT_EQ(settings.FogAmount(50.0f), 0.0f) << "fog off";
    settings.FogEnabled = true;
    EXPECT_EQ(settings.FogAmount(0.0f), 0.0f);
    EXPECT_EQ(settings.FogAmount(10.0f), 0.0f);
    // (20 - 10) / (30 - 10) = 0.5, halfway between start and end.
    EXPECT_FLOAT_EQ(settings.FogAmount(20.0f), 0.5f);
    EXPECT_EQ(settings.FogAmount(30.0f), 1.0f);
    EXPECT_EQ(settings.FogAmount(1e6f), 1.0f);
    // With the start at 10 and the end at 5 the range is negative. The amount then jumps from 0 to
    // 1 at FogStart, as the checks at 9 and 10 show.
    settings.FogEnd = 5.0f;
    EXPECT_EQ(settings.FogAmount(9.0f), 0.0f)
        << "an end before the start is a hard edge, not a division by zero";
    EXPECT_EQ(settings.FogAmount(10.0f), 1.0f);
}

TEST(EnvironmentRules, GradientSkyAndTextureFallback) {
    engine::EnvironmentSettings settings;
    settings.SkyTopColor = {0, 0, 1, 1};
    settings.SkyHorizonColor = {1, 1, 1, 1};
    settings.GroundColor = {0, 1, 0, 1};
    // Elevation 1 is the top colour, 0 the horizon and the negative end the ground. The -5 below
    // is clamped and gives the pure ground colour.
    EXPECT_EQ(settings.GradientColor(1.0f), glm::vec3(0, 0, 1));
    EXPECT_EQ(settings.GradientColor(0.0f), glm::vec3(1, 1, 1));
    EXPECT_EQ(settings.GradientColor(-5.0f), glm::vec3(0, 1, 0)) << "elevation is clamped";

    settings.Sky = engine::SkyMode::Texture;
    // The chosen mode stays Texture while EffectiveSky answers Color. Once a texture is assigned,
    // even one with no content set, the chosen mode takes effect.
    EXPECT_EQ(settings.EffectiveSky(), engine::SkyMode::Color) << "no texture to draw";
    settings.SkyTexture = std::make_shared<const engine::Texture>();
    EXPECT_EQ(settings.EffectiveSky(), engine::SkyMode::Texture);
}

// Adds nothing to the engine fixture. It gives its own suite name to the tests that need a live
// World.
class RenderWorldTest : public test::EngineTest {};

// Asks for one draw in each of its first `Frames` frames.
class Asker : public engine::Behaviour {
public:
    static constexpr const char* TypeName = "Asker";
    int Frames = 1;
    std::shared_ptr<const engine::Material> Look;
    void OnFrame(double) override {
        // Tested before it is lowered, so Frames = 2 draws in two frames and the third call
        // returns early.
        if (Frames-- <= 0) return;
        GetWorld().GetGraphics().DrawMesh(engine::MeshShape::Plane, Look, GetTransform().LocalToWorld());
    }
};

TEST_F(RenderWorldTest, QueuedDrawsLastTheFrameTheyWereAskedIn) {
    // Done before the first Asker is created.
    engine::RegisterType<Asker>();
    engine::Graphics& graphics = World().GetGraphics();
    auto& asker = World().CreateObjectWith<Asker>("Asker");
    asker.GetTransform().SetPosition({1, 2, 3});
    asker.Frames = 2;
    auto look = std::make_shared<engine::Material>();
    look->Color = {1, 0, 0, 1};
    asker.Look = look;

    // Scaled identities serve as labels: the diagonal value tells which slice a stored placement
    // came from.
    const std::vector<glm::mat4> slices{glm::mat4(1.0f), glm::mat4(2.0f), glm::mat4(3.0f)};
    // Queued outside a frame, so the Step below must discard it and leave only what the asker adds
    // during that frame.
    graphics.DrawMeshInstanced(engine::MeshShape::Box, nullptr, slices);
    Step();
    ASSERT_EQ(graphics.QueuedDraws().Draws().size(), 1u)
        << "a draw asked before the frame is dropped as it begins";
    // This reference into the queue is finished with before more draws are added below.
    const engine::QueuedDraw& first = graphics.QueuedDraws().Draws()[0];
    EXPECT_FALSE(first.Instanced);
    EXPECT_EQ(first.Look, look) << "shared, not copied";
    ASSERT_EQ(graphics.QueuedDraws().Placements(first).size(), 1u);
    // The asker passed its LocalToWorld matrix, so the fourth column holds its position.
    EXPECT_EQ(glm::vec3(graphics.QueuedDraws().Placements(first)[0][3]), glm::vec3(1, 2, 3));

    graphics.DrawMeshInstanced(engine::MeshShape::Box, nullptr, slices);
    graphics.DrawMeshInstanced(engine::MeshShape::Box, nullptr, {});
    const auto& draws = graphics.QueuedDraws().Draws();
    // The asker's draw from the last Step is still queued, and the two requests just made follow
    // it in order.
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_TRUE(draws[1].Instanced);
    ASSERT_NE(draws[1].Look, nullptr) << "no material draws with the default one";
    EXPECT_EQ(draws[1].Look->Shader, engine::MaterialShader::Lit);
    ASSERT_EQ(graphics.QueuedDraws().Placements(draws[1]).size(), 3u);
    EXPECT_EQ(graphics.QueuedDraws().Placements(draws[1])[2], glm::mat4(3.0f));
    EXPECT_EQ(graphics.QueuedDraws().Placements(draws[2]).size(), 0u)
        << "an empty instanced draw is kept as asked";

    // Clears all three draws as it begins, then the asker adds its second and last.
    Step();
    EXPECT_EQ(graphics.QueuedDraws().Draws().size(), 1u) << "the second frame asks again";
    Step();
    EXPECT_TRUE(graphics.QueuedDraws().Draws().empty()) << "the third does not";
}

TEST_F(RenderWorldTest, TheFirstLiveEnvironmentRulesAndChangesShowAtOnce) {
    EXPECT_EQ(engine::ActiveEnvironment(World()).Sky, engine::EnvironmentSettings{}.Sky)
        << "defaults with none";

    auto& off = World().CreateObjectWith<engine::Environment>("Off");
    off.SkyColor = {1, 0, 0, 1};
    // The disabled environment was created first, so being first is not enough: it must also be
    // live.
    off.SetEnabled(false);
    auto& on = World().CreateObjectWith<engine::Environment>("On");
    on.SkyColor = {0, 1, 0, 1};
    EXPECT_EQ(engine::ActiveEnvironment(World()).SkyColor, glm::vec4(0, 1, 0, 1));

    // No frame is run between these changes and the checks, so the active settings must be read
    // from the component at the time of asking.
    on.Sky = engine::SkyMode::Color;
    on.SkyColor = {0, 0, 1, 1};
    EXPECT_EQ(engine::ActiveEnvironment(World()).Sky, engine::SkyMode::Color);
    EXPECT_EQ(engine::ActiveEnvironment(World()).SkyColor, glm::vec4(0, 0, 1, 1));

    // Switching off the owner object takes an environment out just as disabling the component
    // does, and the re-enabled first one takes over.
    on.Owner().SetSwitchedOn(false);
    off.SetEnabled(true);
    EXPECT_EQ(engine::ActiveEnvironment(World()).SkyColor, glm::vec4(1, 0, 0, 1));
}

TEST_F(RenderWorldTest, CameraLooksAlongItsForwardWithRightToTheRight) {
    auto& camera = World().CreateObjectWith<engine::Camera>("Eyes");
    engine::Transform& transform = camera.GetTransform();
    transform.SetPosition({1.0f, 2.0f, 3.0f});
    transform.SetEulerAngles({20.0f, 70.0f, 0.0f});
    // A scale other than 1 would shrink the view distances below if the view matrix took it in.
    // The expected 5, 2 and 1 show that it doesn't.
    transform.SetLocalScale({3.0f, 3.0f, 3.0f});

    const glm::mat4 view = camera.ViewMatrix();
    const glm::vec3 eye = transform.Position();
    auto toView = [&](glm::vec3 world) { return glm::vec3(view * glm::vec4(world, 1.0f)); };
    // View space keeps forward on +Z, so a point 5 m ahead lands at (0, 0, 5) and not at -5.
    const glm::vec3 ahead = toView(eye + 5.0f * transform.Forward());
    const glm::vec3 right = toView(eye + 2.0f * transform.Right());
    const glm::vec3 up = toView(eye + transform.Up());
    EXPECT_NEAR(glm::distance(ahead, glm::vec3(0, 0, 5)), 0.0f, 1e-4f) << "scale does not reach the view";
    EXPECT_NEAR(glm::distance(right, glm::vec3(2, 0, 0)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(up, glm::vec3(0, 1, 0)), 0.0f, 1e-4f);

    const glm::mat4 projection = camera.ProjectionMatrix(16.0f / 9.0f);
    // Depth after the divide by w, which runs from -1 at the near plane to 1 at the far one.
    auto depth = [&](float z) {
        const glm::vec4 clip = projection * glm::vec4(0.0f, 0.0f, z, 1.0f);
        return clip.z / clip.w;
    };
    EXPECT_NEAR(depth(camera.Near), -1.0f, 1e-4f);
    EXPECT_NEAR(depth(camera.Far), 1.0f, 1e-3f);
    const glm::vec4 rightClip = projection * glm::vec4(right.x, 0.0f, 5.0f, 1.0f);
    EXPECT_GT(rightClip.x / rightClip.w, 0.0f) << "the object's right is the picture's right";

    // Built from projection * view, so its planes are in world space and the spheres are given as
    // world positions.
    engine::Frustum frustum(projection * view);
    EXPECT_TRUE(frustum.IntersectsSphere(eye + 10.0f * transform.Forward(), 0.5f));
    EXPECT_FALSE(frustum.IntersectsSphere(eye - 10.0f * transform.Forward(), 0.5f));
    // The centre is 10 m behind the eye, but a radius of 11 reaches 1 m in front of it.
    EXPECT_TRUE(frustum.IntersectsSphere(eye - 10.0f * transform.Forward(), 11.0f))
        << "a large sphere reaches in";
    EXPECT_FALSE(frustum.IntersectsSphere(eye + 600.0f * transform.Forward(), 1.0f)) << "beyond Far";
}

TEST_F(RenderWorldTest, CameraSettingsOutOfRangeStillGiveAUsableProjection) {
    auto& camera = World().CreateObjectWith<engine::Camera>("Eyes");
    // A zero field of view, a negative near plane, a far plane behind it and a zero aspect ratio
    // would put divisions by zero into a plain perspective formula. The camera has to correct them
    // itself.
    camera.FieldOfView = 0.0f;
    camera.Near = -1.0f;
    camera.Far = -5.0f;
    const glm::mat4 projection = camera.ProjectionMatrix(0.0f);
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            EXPECT_TRUE(std::isfinite(projection[c][r]));
    // A determinant other than zero means the matrix can be inverted and doesn't flatten space.
    EXPECT_NE(glm::determinant(projection), 0.0f);
}

TEST_F(RenderWorldTest, TheFirstLiveCameraRenders) {
    EXPECT_EQ(engine::FindRenderingCamera(World()), nullptr);
    // Created before the live camera, to show that a disabled one is passed over and not merely
    // outranked by order.
    auto& disabled = World().CreateObjectWith<engine::Camera>("Off");
    disabled.SetEnabled(false);
    auto& live = World().CreateObjectWith<engine::Camera>("On");
    EXPECT_EQ(engine::FindRenderingCamera(World()), &live);
    live.Owner().SetSwitchedOn(false);
    EXPECT_EQ(engine::FindRenderingCamera(World()), nullptr);
}

TEST_F(RenderWorldTest, InstancesArePlacedTurnedAndScaledWithinTheObject) {
    auto& forest = World().CreateObjectWith<engine::InstancedMeshDrawer>("Forest");
    forest.Shape = engine::MeshShape::Sphere;
    const uint64_t start = forest.Revision();
    // The fields are position, yaw in degrees and scale.
    forest.AddInstance({{4.0f, 0.0f, 0.0f}, 90.0f, 2.0f});
    forest.AddInstance({{-4.0f, 0.0f, 0.0f}, 0.0f, 1.0f});
    EXPECT_NE(forest.Revision(), start);

    std::vector<glm::mat4> matrices;
    forest.LocalMatrices(matrices);
    ASSERT_EQ(matrices.size(), 2u);
    // Yaw 90 turns the mesh's +Z onto +X, as a transform's Y rotation does.
    const glm::vec3 tip = glm::vec3(matrices[0] * glm::vec4(0.0f, 0.0f, 0.5f, 1.0f));
    // Scale comes first, then yaw, then position: (0, 0, 0.5) doubles to (0, 0, 1), turns to (1,
    // 0, 0) and moves by 4 to (5, 0, 0).
    EXPECT_NEAR(glm::distance(tip, glm::vec3(5.0f, 0.0f, 0.0f)), 0.0f, 1e-5f);
    // A transform with the same yaw is checked too, so that instances and objects agree on which
    // way a positive turn goes.
    engine::Transform& probe = World().CreateObject("Probe").GetTransform();
    probe.SetEulerAngles({0.0f, 90.0f, 0.0f});
    EXPECT_NEAR(glm::distance(probe.Forward(), glm::vec3(1, 0, 0)), 0.0f, 1e-5f);

    glm::vec3 centre;
    float radius = 0.0f;
    forest.LocalBounds(centre, radius);
    EXPECT_EQ(centre, glm::vec3(0.0f));
    // The instances lie 4 m either side of the centre. To that is added the largest scale, 2,
    // times the sphere's radius of 0.5, which makes 5.
    EXPECT_FLOAT_EQ(radius, 4.0f + 2.0f * 0.5f);

    const uint64_t before = forest.Revision();
    forest.ClearInstances();
    EXPECT_NE(forest.Revision(), before);
    // radius still holds 5 from the earlier call, so the 0 below shows that an empty drawer writes
    // its result and doesn't leave the old one.
    forest.LocalBounds(centre, radius);
    EXPECT_EQ(radius, 0.0f);
}

} // namespace
