// What the renderer adds for the environment's effects, read back from a real
// context: grass swaying with the shared wind values and fading out at its
// render distance, the wind debug view, blended surfaces composited far to
// near (instances of one batch too), queued draws with their materials
// (cloud slices), and canvases placed in the world.

#include "RenderFixture.h"

#include "engine/render/InstancedMeshDrawer.h"
#include "engine/render/MeshDrawer.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"

#include <glm/gtc/matrix_transform.hpp>

#include <memory>
#include <vector>

namespace {

using namespace rendertest;

// The wind as the environment manager publishes it by default.
void SetWind(engine::Graphics& graphics) {
    const std::pair<const char*, float> values[] = {{"WindPower", 3.0f},        {"WindSpeed", 1.0f},
                                                    {"WindBurstsPower", 0.5f},  {"WindBurstsSpeed", 5.0f},
                                                    {"WindBurstsScale", 10.0f}, {"MicroPower", 0.1f},
                                                    {"MicroSpeed", 1.0f},       {"MicroFrequency", 3.0f}};
    for (const auto& [name, value] : values)
        graphics.SetSharedFloat(name, value);
}

class EffectsRenderTest : public RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        Graphics().SetQuality("Medium"); // no shadow map: the pictures show only what is tested
    }

    // A patch of grass tufts, a metre tall, on rows from z0 to z1.
    engine::InstancedMeshDrawer& Meadow(const char* name, float z0, float z1) {
        auto& grass = World().CreateObjectWith<engine::InstancedMeshDrawer>(name);
        grass.Shape = engine::MeshShape::Tuft;
        grass.Sway = engine::WindSway::Grass;
        grass.Color = {0.8f, 0.75f, 0.2f, 1.0f};
        grass.CastShadows = false;
        grass.GetTransform().SetPosition({0.0f, 0.5f, 0.0f});
        std::vector<engine::MeshInstance> tufts;
        for (float z = z0; z <= z1; z += 0.5f)
            for (float x = -3.0f; x <= 3.0f; x += 0.4f)
                tufts.push_back({{x + 0.1f * z, 0.0f, z}, 17.0f * x + 31.0f * z, 1.0f});
        grass.SetInstances(tufts);
        return grass;
    }

    // Pixels that differ between two frames (beyond rounding).
    static std::vector<bool> Differ(const Pixels& a, const Pixels& b) {
        std::vector<bool> changed(static_cast<size_t>(Width * Height));
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
                changed[static_cast<size_t>(y * Width + x)] = !Near(At(a, x, y), At(b, x, y), 0.02f);
        return changed;
    }
    static int Count(const std::vector<bool>& marks) {
        return static_cast<int>(std::count(marks.begin(), marks.end(), true));
    }
};

TEST_F(EffectsRenderTest, GrassSwaysWithTheWindAndStandsStillWithout) {
    auto& grass = Meadow("Grass", 0.0f, 3.0f);
    grass.SetEnabled(false);
    const Pixels bare = Frame();
    grass.SetEnabled(true);

    const Pixels calm = Frame();
    Steps(30); // half a second of game time
    const std::vector<bool> whereGrass = Differ(calm, bare);
    ASSERT_GT(Count(whereGrass), 500) << "the meadow shows";
    EXPECT_EQ(Count(Differ(Frame(), calm)), 0) << "no wind values set: nothing moves";

    SetWind(Graphics());
    const Pixels first = Frame();
    Steps(30);
    const std::vector<bool> moved = Differ(Frame(), first);
    EXPECT_GT(Count(moved), Count(whereGrass) / 10) << "the blades bend another way half a second later";
    // A bent tip may cover ground beside the calm blade; above and below the meadow nothing moves.
    int top = 0, bottom = Height;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            if (whereGrass[static_cast<size_t>(y * Width + x)]) {
                top = std::max(top, y);
                bottom = std::min(bottom, y);
            }
    int movedOffGrass = 0;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            if (moved[static_cast<size_t>(y * Width + x)] && (y > top + 3 || y < bottom - 3)) ++movedOffGrass;
    EXPECT_EQ(movedOffGrass, 0) << "the sky and ground stand still";

    // Foliage leans too, but less: the same meadow as foliage moves fewer pixels.
    grass.Sway = engine::WindSway::Foliage;
    const Pixels stiff = Frame();
    Steps(30);
    EXPECT_LT(Count(Differ(Frame(), stiff)), Count(moved));
    EXPECT_GT(Count(Differ(Frame(), stiff)), 0);
}

TEST_F(EffectsRenderTest, TheWindDebugViewRecoloursOnlyWhatSways) {
    // Full resolution, so no scaled-up edge blends a recoloured pixel into the ground's.
    Graphics().SetQuality("High");
    World().FindFirst<engine::Light>()->Shadows = false;
    auto& grass = Meadow("Grass", 0.0f, 3.0f);
    SetWind(Graphics());
    grass.SetEnabled(false);
    const Pixels bare = Frame();
    grass.SetEnabled(true);
    const Pixels normal = Frame();
    Graphics().TurnOnFlag("_WINDDEBUGVIEW_ON");
    const Pixels debug = Frame();

    const std::vector<bool> whereGrass = Differ(normal, bare);
    const std::vector<bool> recoloured = Differ(debug, normal);
    ASSERT_GT(Count(whereGrass), 500);
    int onGrass = 0, elsewhere = 0;
    glm::vec3 mean(0.0f);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            const auto i = static_cast<size_t>(y * Width + x);
            if (!recoloured[i]) continue;
            (whereGrass[i] ? onGrass : elsewhere) += 1;
            mean += At(debug, x, y);
        }
    EXPECT_GT(onGrass, Count(whereGrass) * 9 / 10) << "the grass shows the wind instead of its colour";
    EXPECT_EQ(elsewhere, 0) << "the ground and sky keep theirs";
    mean /= static_cast<float>(std::max(onGrass + elsewhere, 1));
    EXPECT_LT(mean.g, 0.3f) << "blue to red, not the grass's yellow";

    Graphics().TurnOffFlag("_WINDDEBUGVIEW_ON");
    EXPECT_EQ(Count(Differ(Frame(), normal)), 0) << "off again, the picture is as it was";
}

TEST_F(EffectsRenderTest, GrassFadesOutTowardsItsRenderDistance) {
    auto& nearRows = Meadow("Near", 0.0f, 1.0f);
    auto& farRows = Meadow("Far", 30.0f, 31.0f);
    nearRows.SetEnabled(false);
    farRows.SetEnabled(false);
    const Pixels bare = Frame();
    nearRows.SetEnabled(true);
    const Pixels nearOnly = Frame();
    farRows.SetEnabled(true);
    const Pixels both = Frame();
    const int farPixels = Count(Differ(both, nearOnly));
    ASSERT_GT(farPixels, 30) << "unset, the grass never fades: the far rows show";

    // The near rows stand about 9 m from the eye, the far ones about 38 m.
    Graphics().SetSharedFloat("GrassRenderDist", 20.0f);
    const Pixels limited = Frame();
    EXPECT_EQ(Count(Differ(limited, nearOnly)), 0) << "nothing of the far rows is drawn";
    EXPECT_EQ(Count(Differ(nearOnly, bare)), Count(Differ(limited, bare))) << "the near rows are whole";

    // Between three quarters of the distance and the distance, some of the pixels go.
    Graphics().SetSharedFloat("GrassRenderDist", 42.0f);
    const int fading = Count(Differ(Frame(), nearOnly));
    EXPECT_GT(fading, 0);
    EXPECT_LT(fading, farPixels);

    Graphics().SetSharedFloat("GrassRenderDist", 0.0f);
    EXPECT_EQ(Count(Differ(Frame(), bare)), 0) << "a render distance of 0 draws no grass";
}

TEST_F(EffectsRenderTest, BlendedSurfacesCompositeFarthestFirstEvenWithinOneBatch) {
    // Half-transparent white: a near box whose face towards the camera gets
    // no sun (0.3 of white), and beyond it along the same line of sight the
    // sunlit top of a farther one (0.9). Far first gives 0.375 plus a quarter
    // of the ground behind; near first would give 0.525 plus that quarter.
    const engine::MeshInstance nearOne{{0.0f, 1.0f, 0.0f}, 0.0f, 1.5f};
    const engine::MeshInstance farOne{{0.0f, -0.2f, 1.3f}, 0.0f, 1.0f};
    const glm::ivec2 at = Project({0.0f, 1.0f, -0.75f});
    const glm::vec3 expected = glm::vec3(0.375f) + 0.25f * At(Frame(), at.x, at.y);

    std::vector<engine::MeshDrawer*> drawers;
    for (const engine::MeshInstance& box : {nearOne, farOne}) {
        auto& drawer = World().CreateObjectWith<engine::MeshDrawer>("Box");
        drawer.Color = {1.0f, 1.0f, 1.0f, 0.5f};
        drawer.CastShadows = false;
        drawer.GetTransform().SetPosition(box.Position);
        drawer.GetTransform().SetLocalScale(glm::vec3(box.Scale));
        drawers.push_back(&drawer);
    }
    EXPECT_TRUE(Near(At(Frame(), at.x, at.y), expected)) << "two drawers, the near one made first";
    for (engine::MeshDrawer* drawer : drawers)
        drawer->SetEnabled(false);

    auto& boxes = World().CreateObjectWith<engine::InstancedMeshDrawer>("Boxes");
    boxes.Color = {1.0f, 1.0f, 1.0f, 0.5f};
    boxes.CastShadows = false;
    boxes.SetInstances({nearOne, farOne});
    EXPECT_TRUE(Near(At(Frame(), at.x, at.y), expected)) << "one batch, the near instance listed first";
    EXPECT_EQ(renderer_->LastStats().DrawCalls, 3) << "ground, sky and one draw for the batch";
    boxes.SetInstances({farOne, nearOne});
    EXPECT_TRUE(Near(At(Frame(), at.x, at.y), expected)) << "and listed last";
}

TEST_F(EffectsRenderTest, QueuedCloudSlicesShowAboveTheHorizonWithOneDrawPerBatch) {
    camera_->GetTransform().SetPosition({0.0f, 2.0f, 0.0f});
    camera_->GetTransform().SetEulerAngles({-5.0f, 0.0f, 0.0f}); // a little above the horizon
    camera_->Far = 400.0f;
    const Pixels clear = Frame();
    const int draws = renderer_->LastStats().DrawCalls;
    const int horizon = Project({0.0f, 2.0f, 1000.0f}).y;
    ASSERT_GT(horizon, 10);
    ASSERT_LT(horizon, Height - 40);

    auto look = std::make_shared<engine::Material>();
    look->Shader = engine::MaterialShader::LayeredClouds;
    look->SetFloat("_cloudsPosition", 60.0f);
    look->SetFloat("_cloudsHeight", 40.0f);
    look->SetFloat("_cloudsCoverage", 0.9f);
    look->SetFloat("_cloudsOpacity", 0.5f);
    std::vector<glm::mat4> slices;
    for (int i = 0; i < 8; ++i)
        slices.push_back(glm::scale(glm::translate(glm::mat4(1.0f), {0.0f, 65.0f - 1.25f * i, 100.0f}),
                                    glm::vec3(30.0f, 1.0f, 30.0f)));
    Graphics().DrawMeshInstanced(engine::MeshShape::Plane, look, slices);
    const Pixels clouded = Frame();
    EXPECT_EQ(renderer_->LastStats().DrawCalls, draws + 1) << "eight slices, one instanced draw";

    int above = 0, below = 0;
    glm::vec3 mean(0.0f);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            if (Near(At(clouded, x, y), At(clear, x, y), 0.02f)) continue;
            if (y > horizon) {
                ++above;
                mean += At(clouded, x, y);
            } else {
                ++below;
            }
        }
    EXPECT_GT(above, (Height - horizon) * Width / 10) << "clouds cover part of the sky";
    EXPECT_EQ(below, 0) << "none below the horizon, where the ground is";
    mean /= static_cast<float>(std::max(above, 1));
    EXPECT_GT(mean.r, 0.7f) << "white-ish over the blue sky";

    // The material's own values are what the shader reads: no coverage, no clouds.
    look->SetFloat("_cloudsCoverage", 0.0f);
    EXPECT_EQ(Frame(), clear);

    // Asked for one slice at a time, every slice is a draw of its own.
    look->SetFloat("_cloudsCoverage", 0.9f);
    Step(); // the frame begins: the instanced draw is dropped
    for (const glm::mat4& slice : slices)
        Graphics().DrawMesh(engine::MeshShape::Plane, look, slice);
    Frame();
    EXPECT_EQ(renderer_->LastStats().DrawCalls, draws + 8);
}

// Slices are drawn at half the view's size over a copy of its depth and laid
// over it: at every level (and so every render scale) a tower before them
// hides them, pixel for pixel, while they show beside it.
TEST_F(EffectsRenderTest, CloudSlicesStayBehindWhatStandsBeforeThemAtEveryLevel) {
    camera_->GetTransform().SetPosition({0.0f, 2.0f, 0.0f});
    camera_->GetTransform().SetEulerAngles({-5.0f, 0.0f, 0.0f});
    camera_->Far = 400.0f;
    World().FindFirst<engine::Light>()->Shadows = false;
    auto& tower = World().CreateObjectWith<engine::MeshDrawer>("Tower");
    tower.Shape = engine::MeshShape::Box;
    tower.Color = {0.2f, 0.6f, 0.2f, 1.0f};
    tower.GetTransform().SetPosition({0.0f, 20.0f, 20.0f});
    tower.GetTransform().SetLocalScale({2.0f, 40.0f, 2.0f});

    auto look = std::make_shared<engine::Material>();
    look->Shader = engine::MaterialShader::LayeredClouds;
    look->SetFloat("_cloudsPosition", 60.0f);
    look->SetFloat("_cloudsHeight", 40.0f);
    look->SetFloat("_cloudsCoverage", 0.9f);
    look->SetFloat("_cloudsOpacity", 0.5f);
    std::vector<glm::mat4> slices;
    for (int i = 0; i < 8; ++i)
        slices.push_back(glm::scale(glm::translate(glm::mat4(1.0f), {0.0f, 65.0f - 1.25f * i, 100.0f}),
                                    glm::vec3(80.0f, 1.0f, 80.0f)));
    // The tower's face, a few pixels in from its edges (a scaled-up view blends its rim).
    const glm::ivec2 low = Project({-1.0f, 6.0f, 19.0f}), high = Project({1.0f, 38.0f, 19.0f});
    const int x0 = std::min(low.x, high.x) + 4, x1 = std::max(low.x, high.x) - 4;
    const int y0 = std::max(0, std::min(low.y, high.y) + 4), y1 = std::min(Height - 1, std::max(low.y, high.y) - 4);
    ASSERT_LT(x0 + 4, x1);
    ASSERT_LT(y0 + 20, y1);

    for (const char* level : {"Low", "Medium", "High"}) {
        Graphics().SetQuality(level);
        const Pixels clear = Frame();
        Graphics().DrawMeshInstanced(engine::MeshShape::Plane, look, slices);
        const Pixels clouded = Frame();
        Step(); // the queued slices are dropped as the next frame begins
        int onTower = 0, beside = 0;
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x) {
                if (Near(At(clouded, x, y), At(clear, x, y), 0.02f)) continue;
                (x >= x0 && x <= x1 && y >= y0 && y <= y1 ? onTower : beside) += 1;
            }
        EXPECT_EQ(onTower, 0) << level << ": the tower hides the clouds behind it";
        EXPECT_GT(beside, Width * Height / 20) << level << ": clouds show beside the tower";
    }
}

TEST_F(EffectsRenderTest, ACanvasInTheWorldIsDrawnInPlaceReadingRightAlongItsForward) {
    // A 2 x 1 m sign 4 m ahead of the ground's centre: red on its left half, blue on its right.
    engine::SceneObject& sign = World().CreateObject("Sign");
    auto& canvas = sign.Add<engine::Canvas>();
    canvas.InWorld = true;
    canvas.DesignSize = {200.0f, 100.0f};
    sign.GetTransform().SetPosition({0.0f, 2.0f, 4.0f});
    sign.GetTransform().SetLocalScale(glm::vec3(0.01f));
    auto half = [&](const char* name, glm::vec2 low, glm::vec4 colour) {
        engine::SceneObject& part = World().CreateObject(name, &sign.GetTransform());
        auto& rect = part.Add<engine::UiRect>();
        rect.AnchorLow = low;
        rect.AnchorHigh = low + glm::vec2(0.5f, 1.0f);
        rect.SizeOverAnchors = {0.0f, 0.0f};
        part.Add<engine::Image>().Color = colour;
    };
    half("Left", {0.0f, 0.0f}, {0.9f, 0.1f, 0.1f, 1.0f});
    half("Right", {0.5f, 0.0f}, {0.1f, 0.1f, 0.9f, 1.0f});

    const glm::ivec2 left = Project({-0.5f, 2.0f, 4.0f});
    const glm::ivec2 right = Project({0.5f, 2.0f, 4.0f});
    Pixels pixels = Frame();
    EXPECT_TRUE(Near(At(pixels, left.x, left.y), {0.9f, 0.1f, 0.1f}));
    EXPECT_TRUE(Near(At(pixels, right.x, right.y), {0.1f, 0.1f, 0.9f}));
    const glm::ivec2 over = Project({0.0f, 2.8f, 4.0f});
    sign.SetSwitchedOn(false);
    const Pixels bare = Frame();
    sign.SetSwitchedOn(true);
    EXPECT_TRUE(Near(At(pixels, over.x, over.y), At(bare, over.x, over.y)))
        << "above its top edge, the scene";

    // Turned about, its back shows the picture mirrored.
    sign.GetTransform().SetEulerAngles({0.0f, 180.0f, 0.0f});
    pixels = Frame();
    EXPECT_TRUE(Near(At(pixels, left.x, left.y), {0.1f, 0.1f, 0.9f}));
    EXPECT_TRUE(Near(At(pixels, right.x, right.y), {0.9f, 0.1f, 0.1f}));

    // Something nearer hides it: it is depth tested against the scene.
    auto& post = World().CreateObjectWith<engine::MeshDrawer>("Post");
    post.Color = {0.1f, 0.9f, 0.1f, 1.0f};
    post.GetTransform().SetPosition(
        {-5.0f / 12.0f, 7.0f / 3.0f, 2.0f}); // on the way from the eye to the left half
    post.GetTransform().SetLocalScale(glm::vec3(0.5f));
    pixels = Frame();
    EXPECT_GT(At(pixels, left.x, left.y).g, 0.15f) << "the green post, not the sign";
    EXPECT_LT(At(pixels, left.x, left.y).b, 0.5f);
    EXPECT_TRUE(Near(At(pixels, right.x, right.y), {0.9f, 0.1f, 0.1f}));
}

} // namespace
