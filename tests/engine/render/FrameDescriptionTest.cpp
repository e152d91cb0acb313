// What a frame would draw, read from the null backend: the order of opaque
// and blended items, culling against the view and the shadow volume,
// instanced batches (their counts, the graphics level's thinning, a blended
// batch's order, when a backend must upload again), queued draws and cloud
// slices, canvases in the world, and the UI's items and batches.

#include "support/TestEngine.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/InstancedMeshDrawer.h"
#include "engine/render/Light.h"
#include "engine/render/MeshDrawer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/touch/TouchButton.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ControlGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::DrawItem;
using engine::DrawSurface;

// Runs the engine with a null backend that keeps the last frame's description, so tests can read
// what would be drawn without a graphics device. SetUp attaches the backend and creates a camera,
// tests add drawers with Mesh and Batch, and a Step renders them into the frame that Frame
// returns. Names turns the drawer ids in a frame's items back into the names given to Mesh, which
// lets draw order be compared as a list of words.
class FrameDescriptionTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        World().GetGraphics().AttachBackend(&backend_);
        // The camera at the origin looks along +Z.
        World().CreateObjectWith<engine::Camera>("Eyes");
    }
    void TearDown() override {
        // Graphics holds a plain pointer to backend_, a member of this fixture, so it is detached
        // while the member still exists and before the base class tears down.
        World().GetGraphics().AttachBackend(nullptr);
        EngineTest::TearDown();
    }
    // Alpha picks the list the mesh lands in: 1 is opaque, a value between 0 and 1 is blended, and
    // 0 is not drawn.
    engine::MeshDrawer& Mesh(const std::string& name, glm::vec3 at, float alpha = 1.0f) {
        auto& drawer = World().CreateObjectWith<engine::MeshDrawer>(name);
        drawer.GetTransform().SetPosition(at);
        drawer.Color.a = alpha;
        names_[drawer.ObjectId()] = name;
        return drawer;
    }
    // The object sits at z = 20 and instance i adds i metres, with x cycling from -2 to 2. Fifty
    // instances therefore reach from z = 20 to z = 69, all in front of the camera, in order from
    // near to far. Batches are not entered in names_, so Names would show them as "?".
    engine::InstancedMeshDrawer& Batch(const std::string& name, int count, bool thinned, float alpha = 1.0f) {
        auto& drawer = World().CreateObjectWith<engine::InstancedMeshDrawer>(name);
        drawer.GetTransform().SetPosition({0.0f, 0.0f, 20.0f});
        drawer.ThinnedByQuality = thinned;
        drawer.Color.a = alpha;
        std::vector<engine::MeshInstance> instances;
        for (int i = 0; i < count; ++i)
            instances.push_back({{static_cast<float>(i % 5) - 2.0f, 0.0f, static_cast<float>(i)}, 0.0f, 1.0f});
        drawer.SetInstances(std::move(instances));
        return drawer;
    }
    const engine::RenderFrame& Frame() const { return backend_.LastFrame(); }
    // The names of the items' drawers, in the frame's order.
    std::vector<std::string> Names(const std::vector<DrawItem>& items) const {
        std::vector<std::string> names;
        for (const DrawItem& item : items) {
            auto it = names_.find(item.Source);
            // An unknown source still takes a place in the list, so a stray item fails the
            // comparison instead of vanishing from it.
            names.push_back(it == names_.end() ? "?" : it->second);
        }
        return names;
    }

    engine::NullRenderBackend backend_;
    std::map<uint64_t, std::string> names_;
};

TEST_F(FrameDescriptionTest, OpaqueGoNearestFirstBlendedFarthestFirstAndWhatIsOutOfViewIsLeftOut) {
    Mesh("FarWall", {0, 0, 30});
    Mesh("NearBox", {0, 0, 5});
    Mesh("MidBox", {1, 0, 12});
    Mesh("Behind", {0, 0, -10});
    Mesh("GlassNear", {0, 0, 4}, 0.5f);
    Mesh("GlassFar", {0, 0, 25}, 0.5f);
    Mesh("GlassMid", {-1, 0, 9}, 0.5f);
    // Fully transparent, so it must be in neither list although it is in view.
    Mesh("Invisible", {0, 0, 6}, 0.0f);
    Step();

    ASSERT_EQ(backend_.FramesDrawn(), 1);
    ASSERT_TRUE(Frame().HasCamera);
    // Distances are 5, about 12 and 30 for the opaque meshes. The blended ones below run the other
    // way, 25, about 9 and 4, since each must be laid over what is behind it.
    EXPECT_EQ(Names(Frame().Opaque), (std::vector<std::string>{"NearBox", "MidBox", "FarWall"}));
    EXPECT_EQ(Names(Frame().Blended), (std::vector<std::string>{"GlassFar", "GlassMid", "GlassNear"}));

    // Turned round, what was behind is the only thing in view.
    World().Find("Eyes")->GetTransform().SetEulerAngles({0.0f, 180.0f, 0.0f});
    Step();
    EXPECT_EQ(Names(Frame().Opaque), (std::vector<std::string>{"Behind"}));
    EXPECT_TRUE(Frame().Blended.empty());
}

TEST_F(FrameDescriptionTest, WithoutACameraOnlyTheUiIsDescribed) {
    // Removes the camera that SetUp made. The frame is still described, but with nothing from the
    // 3D scene.
    World().Destroy(World().Find("Eyes"));
    Mesh("Box", {0, 0, 5});
    auto& canvas = World().CreateObjectWith<engine::Canvas>("Hud");
    engine::SceneObject& panel = World().CreateObject("Panel", &canvas.GetTransform());
    panel.Add<engine::UiRect>();
    panel.Add<engine::Image>();
    Step();
    EXPECT_FALSE(Frame().HasCamera);
    EXPECT_TRUE(Frame().Opaque.empty());
    EXPECT_EQ(Frame().Ui.Items.size(), 1u);
}

struct LevelCase {
    const char* Level;
    int Grass;     // of 50 thinned instances drawn
    bool Shadowed; // with a light that casts shadows
    float RenderScale;
};

class GraphicsLevels : public FrameDescriptionTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(GraphicsLevels, ThinTheGrassAndDecideShadowsAndResolution) {
    const LevelCase& c = GetParam();
    // An unknown level name returns false and keeps the old level, which would make the counts
    // below meaningless, so the test stops here.
    ASSERT_TRUE(World().GetGraphics().SetQuality(c.Level));
    auto& sun = World().CreateObjectWith<engine::Light>("Sun");
    sun.GetTransform().SetEulerAngles({90.0f, 0.0f, 0.0f});
    // Both batches hold 50 instances and differ only in ThinnedByQuality, so a difference in count
    // comes from the level alone.
    Batch("Grass", 50, true);
    Batch("Trees", 50, false);
    Step();

    const engine::RenderFrame& frame = Frame();
    ASSERT_EQ(frame.Opaque.size(), 2u) << "each batch is one draw";
    std::vector<int> counts;
    for (const DrawItem& item : frame.Opaque)
        counts.push_back(frame.Instances(item));
    // Sorted so that the test doesn't depend on which batch is drawn first. The thinned count is
    // never the larger one.
    std::sort(counts.begin(), counts.end());
    // Low keeps 50 * 0.4 = 20 and Medium 50 * 0.7 = 35, while High keeps all 50.
    EXPECT_EQ(counts, (std::vector<int>{c.Grass, 50}));
    EXPECT_EQ(frame.Shadowed, c.Shadowed);
    // Both batches cast when shadows are on, and the caster list stays empty when they are off.
    EXPECT_EQ(frame.Casters.size(), c.Shadowed ? 2u : 0u);
    EXPECT_FLOAT_EQ(frame.Quality.RenderScale, c.RenderScale);
}

INSTANTIATE_TEST_SUITE_P(FrameDescription, GraphicsLevels,
                         ::testing::Values(LevelCase{"Low", 20, false, 0.5f}, LevelCase{"Medium", 35, false, 0.75f},
                                           LevelCase{"High", 50, true, 1.0f}),
                         [](const auto& level) { return std::string(level.param.Level); });

TEST_F(FrameDescriptionTest, ABackendUploadsADrawersPlacementsAgainOnlyWhenTheyChange) {
    auto& trees = Batch("Trees", 10, false);
    auto& glass = Batch("Glass", 10, false, 0.5f);
    Step();
    // Finds a drawer's batch by its object id and returns the revision a backend would compare
    // with the one it last uploaded. ADD_FAILURE doesn't end the lambda, so a missing batch is
    // reported and then answered with 0.
    auto revisionOf = [this](const engine::InstancedMeshDrawer& drawer) {
        for (const engine::InstanceBatch& batch : Frame().Batches)
            if (batch.Key == drawer.ObjectId()) return batch.Revision;
        ADD_FAILURE() << "no batch for " << drawer.Owner().Name();
        return uint64_t{0};
    };
    const uint64_t trees1 = revisionOf(trees), glass1 = revisionOf(glass);
    Step();
    EXPECT_EQ(revisionOf(trees), trees1) << "nothing changed";
    EXPECT_NE(revisionOf(glass), glass1) << "a blended batch is ordered again every frame";

    // Placements are stored in world space, so moving the object changes them all even though no
    // instance was edited.
    trees.GetTransform().SetPosition({0.0f, 1.0f, 20.0f});
    Step();
    const uint64_t moved = revisionOf(trees);
    EXPECT_NE(moved, trees1);
    trees.AddInstance({{0.0f, 0.0f, 40.0f}, 0.0f, 1.0f});
    Step();
    EXPECT_NE(revisionOf(trees), moved);
    // The glass batch is blended, which leaves the trees as the only opaque item and makes index 0
    // theirs.
    ASSERT_EQ(Frame().Opaque.size(), 1u);
    EXPECT_EQ(Frame().Instances(Frame().Opaque[0]), 11);
    // The last matrix is the added instance, whose own y is 0. The 1 comes from the object's
    // position, found in the matrix's fourth column.
    EXPECT_FLOAT_EQ(backend_.Placements(Frame().Opaque[0]).back()[3].y, 1.0f) << "placed in the world";

    // The level's share changes what a thinned batch holds.
    trees.ThinnedByQuality = true;
    World().GetGraphics().SetQuality("Low");
    Step();
    // 11 * 0.4 = 4.4, rounded to 4.
    EXPECT_EQ(Frame().Instances(Frame().Opaque[0]), 4);
}

TEST_F(FrameDescriptionTest, ABlendedBatchIsOneDrawWithItsInstancesFarthestFirst) {
    Batch("Glass", 12, false, 0.5f);
    Step();
    ASSERT_EQ(Frame().Blended.size(), 1u);
    const std::span<const glm::mat4> placements = backend_.Placements(Frame().Blended[0]);
    // Asserted first because the loop below would pass without checking anything if the span were
    // empty.
    ASSERT_EQ(placements.size(), 12u);
    const glm::vec3 eye = Frame().Camera.Eye;
    // Batch adds its instances from near to far, so the order has to be turned round to pass.
    // Neighbours at equal distance are allowed.
    for (size_t i = 1; i < placements.size(); ++i)
        EXPECT_GE(glm::distance(glm::vec3(placements[i - 1][3]), eye),
                  glm::distance(glm::vec3(placements[i][3]), eye))
            << "instance " << i;
}

TEST_F(FrameDescriptionTest, QueuedDrawsAndCloudSlicesJoinTheBlendedOrder) {
    auto clouds = std::make_shared<engine::Material>();
    clouds->Shader = engine::MaterialShader::LayeredClouds;
    auto lit = std::make_shared<engine::Material>();
    Mesh("GlassNear", {0, 0, 8}, 0.5f);
    World().CreateObjectWith<engine::Canvas>("Sign").InWorld = true;
    World().Find("Sign")->GetTransform().SetPosition({0, 0, 15});
    World().Find("Sign")->GetTransform().SetLocalScale(glm::vec3(0.01f));
    // Asked for after the behaviours' frame hooks, so the render phase sees them.
    auto ask = [&] {
        engine::Graphics& graphics = World().GetGraphics();
        graphics.DrawMesh(engine::MeshShape::Plane, clouds, glm::translate(glm::mat4(1.0f), {0, 0, 40}));
        // Given nearest first, against the order expected at the end, so the slices must be sorted
        // within their batch.
        const std::vector<glm::mat4> slices{glm::translate(glm::mat4(1.0f), {0, 0, 20}),
                                            glm::translate(glm::mat4(1.0f), {0, 0, 30})};
        graphics.DrawMeshInstanced(engine::MeshShape::Plane, clouds, slices);
        graphics.DrawMesh(engine::MeshShape::Box, lit, glm::translate(glm::mat4(1.0f), {0, 0, 3}));
        graphics.DrawMeshInstanced(engine::MeshShape::Box, lit, {}); // asked for, nothing to show
    };
    // A frame drops the draws queued before it begins. The draws are therefore asked for after a
    // whole Step, and the render phase is then run by hand to pick them up.
    Step();
    ask();
    World().GetGraphics().OnRender(World());

    std::vector<DrawSurface> kinds;
    std::vector<int> instances;
    for (const DrawItem& item : Frame().Blended) {
        kinds.push_back(item.Kind);
        instances.push_back(Frame().Instances(item));
    }
    // From far to near: the single cloud plane at 40, the slices at 20 and 30, the sign at 15 and
    // the glass at 8.
    EXPECT_EQ(kinds, (std::vector<DrawSurface>{DrawSurface::Clouds, DrawSurface::Clouds, DrawSurface::Canvas,
                                               DrawSurface::Lit}));
    // Only the slices are instanced. A count of 0 marks an item drawn once by its own matrix or,
    // for the sign, a canvas.
    EXPECT_EQ(instances, (std::vector<int>{0, 2, 0, 0}));
    // The instanced request with no placements yields no item, so the single box is alone here.
    ASSERT_EQ(Frame().Opaque.size(), 1u) << "the queued box";
    EXPECT_EQ(Frame().Opaque[0].Look, lit.get());
    EXPECT_EQ(Frame().Blended[0].Look, clouds.get());
    EXPECT_EQ(Frame().Canvases.size(), 1u);
    // The slices are the only batch. Its key is 0 because no drawer object stands behind it, and
    // its two matrices are the frame's streamed ones.
    ASSERT_EQ(Frame().Batches.size(), 1u);
    EXPECT_EQ(Frame().Batches[0].Key, 0u) << "queued: streamed each frame";
    EXPECT_EQ(Frame().Streamed.size(), 2u);
    EXPECT_EQ(glm::vec3(backend_.Placements(Frame().Blended[1])[0][3]), glm::vec3(0, 0, 30)) << "farthest first";

    Step(); // the queue lasts one frame
    EXPECT_EQ(Frame().Blended.size(), 2u) << "the glass and the sign";
}

TEST_F(FrameDescriptionTest, UiItemsFollowTheLayoutAndShareBatchesByTexture) {
    auto& canvas = World().CreateObjectWith<engine::Canvas>("Hud");
    // Makes a child of the canvas, or of the given parent, with a UiRect. The order of the calls
    // below is the order in which the items are expected.
    auto add = [&](const std::string& name, engine::Transform* parent) -> engine::SceneObject& {
        engine::SceneObject& object = World().CreateObject(name, parent ? parent : &canvas.GetTransform());
        object.Add<engine::UiRect>();
        return object;
    };
    auto picture = std::make_shared<engine::Texture>();
    add("Backdrop", nullptr).Add<engine::Image>();
    add("Title", nullptr).Add<engine::TextLabel>().Value = "Hello";
    add("Logo", nullptr).Add<engine::Image>().Sprite = picture;
    add("Hidden", nullptr).Add<engine::Image>().Color.a = 0.0f;
    engine::SceneObject& faded = add("Faded", nullptr);
    // The group has no picture of its own. Its opacity shows only on the label placed under it.
    faded.Add<engine::ControlGroup>().SetAlpha(0.5f);
    add("FadedLabel", &faded.GetTransform()).Add<engine::TextLabel>().Value = "Soft";
    engine::SceneObject& button = add("Use", nullptr);
    button.Add<engine::Image>();
    button.Add<engine::TouchButton>().SetEnabled(false);
    Step();

    const engine::UiDrawList& ui = Frame().Ui;
    std::vector<std::string> shown;
    for (const engine::UiItem& item : ui.Items)
        shown.push_back(item.Kind == engine::UiItemKind::Text ? std::string(ui.TextOf(item)) : "quad");
    // Backdrop, Title, Logo, FadedLabel and Use, in that order. Hidden is left out for its zero
    // alpha, and Faded has nothing to draw.
    EXPECT_EQ(shown, (std::vector<std::string>{"quad", "Hello", "quad", "Soft", "quad"}));
    // Plain rectangles and text share the font's texture; the logo breaks the run.
    ASSERT_EQ(ui.Batches.size(), 3u);
    // Backdrop and Title share the first batch, the logo's own texture makes the second, and the
    // soft label with the button's rectangle makes the third. Draw order is kept, so the first and
    // third cannot be merged across the logo.
    EXPECT_EQ(ui.Batches[0].Count, 2u);
    EXPECT_EQ(ui.Batches[1].Picture, picture.get());
    EXPECT_EQ(ui.Batches[2].Count, 2u);
    EXPECT_FLOAT_EQ(ui.Items[3].Color.a, 0.5f) << "the control group's opacity";
    EXPECT_FLOAT_EQ(ui.Items[4].Color.a, engine::DisabledControlOpacity) << "a disabled control is dimmed";
}

} // namespace
