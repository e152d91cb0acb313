// The renderer's pictures, read back pixel by pixel from a real OpenGL ES 3
// context: the sky, lit ground and shadows of the 3D view, the UI over it,
// the quality levels and global values, draw counting and screenshots.

#include "RenderFixture.h"

#include "desktop/render/Renderer.h"
#include "desktop/render/Screenshot.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Graphics.h"
#include "engine/render/InstancedMeshDrawer.h"
#include "engine/render/Light.h"
#include "engine/render/MeshDrawer.h"
#include "engine/touch/TouchButton.h"
#include "engine/touch/TouchControls.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ControlGroup.h"
#include "engine/ui/DropDown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TextureImage.h"
#include "engine/ui/UiRect.h"

#include <SDL.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

using namespace rendertest;

// Each test sets up a small scene through the fixture, draws it with Frame() and compares single
// pixels or draw counts with expected values. At() counts rows from the bottom, so y = 2 is ground
// and Height - 2 is sky, although the pixel buffer itself holds the top row first. LastStats()
// describes the latest frame only, so a test that compares two frames copies the first one's
// numbers before drawing again. Many tests also draw a bare frame without the element under test
// and use it as the background to compare with. The environment is registered during static
// initialisation, before the tests run, and GoogleTest owns and deletes it.
[[maybe_unused]] const auto* const glContext = ::testing::AddGlobalTestEnvironment(new GlContext);

TEST_F(RendererTest, SkyAboveAndLitGroundBelow) {
    const Pixels pixels = Frame();
    EXPECT_TRUE(Near(At(pixels, 160, Height - 2), SkyThrough(160, Height - 2)));
    EXPECT_TRUE(Near(At(pixels, 10, Height - 40), SkyThrough(10, Height - 40)));
    EXPECT_TRUE(Near(At(pixels, 160, 2), LitGround(1.0f))) << "the sun shines straight down on the ground";
    EXPECT_GT(renderer_->LastStats().DrawCalls, 0);
    EXPECT_GT(renderer_->LastStats().CpuMilliseconds, 0.0);
}

// The sky goes from its initial look to a flat red, and the frame taken beforehand proves that the
// pixel was not red already. The fog part then relies on the fog ending 1 unit from the camera, so
// the ground pixel takes the pure fog colour with no trace of its lighting.
TEST_F(RendererTest, ChangingTheEnvironmentShowsInTheNextFrame) {
    const glm::vec3 before = At(Frame(), 160, Height - 2);
    environment_->Sky = engine::SkyMode::Color;
    environment_->SkyColor = {0.8f, 0.1f, 0.1f, 1.0f};
    const Pixels after = Frame();
    EXPECT_TRUE(Near(At(after, 160, Height - 2), {0.8f, 0.1f, 0.1f}));
    EXPECT_FALSE(Near(before, {0.8f, 0.1f, 0.1f}));

    environment_->FogEnabled = true;
    environment_->FogColor = {1.0f, 0.0f, 1.0f, 1.0f};
    environment_->FogStart = 0.0f;
    environment_->FogEnd = 1.0f;
    EXPECT_TRUE(Near(At(Frame(), 160, 2), {1.0f, 0.0f, 1.0f}))
        << "the ground lies wholly beyond the fog's end";
}

TEST_F(RendererTest, PanoramaSkyHasItsUpperHalfAbove) {
    environment_->Sky = engine::SkyMode::Texture;
    environment_->SkyTexture = engine::Texture::LoadFrom(World().GetResources(), "Textures/Panorama");
    ASSERT_NE(environment_->SkyTexture, nullptr);
    // The ground would cover the panorama's lower half in the second view, so it is switched off
    // for both.
    World().Find("Ground")->SetSwitchedOn(false);

    camera_->GetTransform().SetEulerAngles({-60.0f, 0.0f, 0.0f});
    EXPECT_TRUE(Near(At(Frame(), 160, 90), {220 / 255.0f, 40 / 255.0f, 40 / 255.0f})) << "looking up";
    // The pitch is what selects the half of the panorama: negative looks up, positive looks down.
    // The added heading of 130 degrees shows that the lower colour is found in another direction
    // as well.
    camera_->GetTransform().SetEulerAngles({60.0f, 130.0f, 0.0f});
    EXPECT_TRUE(Near(At(Frame(), 160, 90), {40 / 255.0f, 40 / 255.0f, 220 / 255.0f})) << "looking down";
}

TEST_F(RendererTest, HighQualityCastsShadowsThatMediumDoesNot) {
    auto& box = World().CreateObjectWith<engine::MeshDrawer>("Crate");
    box.GetTransform().SetPosition({0.0f, 2.0f, 0.0f});
    // Both points lie on the ground at y = 0. The first is beneath the crate, which hangs at y = 2
    // in the way of the vertical sunlight, and the second is 2 units to the side, clear of the
    // shadow.
    const glm::ivec2 under = Project({0.0f, 0.0f, 0.2f});
    const glm::ivec2 aside = Project({2.0f, 0.0f, 0.2f});

    Graphics().SetQuality("High");
    const Pixels high = Frame();
    // Taken now, because the Medium frame below replaces the statistics.
    const int highDraws = renderer_->LastStats().DrawCalls;
    Graphics().SetQuality("Medium");
    const Pixels medium = Frame();

    EXPECT_TRUE(Near(At(high, under.x, under.y), LitGround(0.0f)))
        << "under the crate only ambient light reaches";
    EXPECT_TRUE(Near(At(medium, under.x, under.y), LitGround(1.0f)));
    EXPECT_TRUE(Near(At(high, aside.x, aside.y), LitGround(1.0f))) << "beside it the sun does";
    EXPECT_GT(highDraws, renderer_->LastStats().DrawCalls) << "the shadow map costs draws of its own";

    // The crate is still drawn at High but no longer casts a shadow, so the same ground pixel must
    // return to full sunlight. This ties the dark spot to the crate's flag and not to the quality
    // level alone.
    box.CastShadows = false;
    Graphics().SetQuality("High");
    EXPECT_TRUE(Near(At(Frame(), under.x, under.y), LitGround(1.0f)));
}

// Compares the same scene at two levels. Medium is the reference because High would add the
// crate's shadow to the differences, and the crate is there to supply hard edges, which flat
// ground and a smooth sky lack.
TEST_F(RendererTest, LowQualityDrawsTheViewAtHalfResolution) {
    auto& box = World().CreateObjectWith<engine::MeshDrawer>("Crate");
    box.GetTransform().SetPosition({0.0f, 2.0f, 0.0f});
    box.Color = {0.9f, 0.1f, 0.1f, 1.0f};
    Graphics().SetQuality("Medium");
    const Pixels medium = Frame();
    Graphics().SetQuality("Low");
    const Pixels low = Frame();

    EXPECT_TRUE(Near(At(low, 160, 2), LitGround(1.0f)));
    EXPECT_TRUE(Near(At(low, 160, Height - 2), SkyThrough(160, Height - 2), 0.05f));
    // Scaled up, the crate's edges land on other pixels than at full resolution.
    int differing = 0;
    // Counts pixels whose colour moved by more than 0.1. At least one must differ, or Low was
    // drawn at full resolution; fewer than one in twenty may, or the picture itself has changed.
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            if (!Near(At(low, x, y), At(medium, x, y), 0.1f)) ++differing;
    EXPECT_GT(differing, 0);
    EXPECT_LT(differing, Width * Height / 20) << "the same picture, only coarser";
}

TEST_F(RendererTest, GlobalTintMultipliesLitSurfaces) {
    // The tint multiplies channel by channel: red times 1 keeps its lit value, while green and
    // blue times 0 vanish. An added or blended tint would leave something in those two channels.
    Graphics().SetSharedVector("_SceneTint", {1.0f, 0.0f, 0.0f, 1.0f});
    const glm::vec3 lit = LitGround(1.0f);
    EXPECT_TRUE(Near(At(Frame(), 160, 2), {lit.r, 0.0f, 0.0f}));
}

// Measures three frames: without cones, with one and with fifty. Medium draws no shadow map, so
// the batch can add only its own single draw to the count.
TEST_F(RendererTest, InstancedRendererIsOneDrawWhateverItsCount) {
    Graphics().SetQuality("Medium");
    Frame();
    const desktop::RenderStats without = renderer_->LastStats();

    auto& cones = World().CreateObjectWith<engine::InstancedMeshDrawer>("Cones");
    cones.Shape = engine::MeshShape::Cone;
    cones.Color = {0.9f, 0.1f, 0.1f, 1.0f};
    cones.AddInstance({{0.0f, 0.5f, 3.0f}, 0.0f, 1.0f});
    Frame();
    const desktop::RenderStats one = renderer_->LastStats();

    std::vector<engine::MeshInstance> many;
    // Lays out five rows of ten: i % 10 gives x from -4.5 to 4.5, and the integer division i / 10
    // gives z from 3 to 7. Instance 5, for example, stands at x = 5 - 4.5 = 0.5 and z = 3, which
    // is the cone sampled below.
    for (int i = 0; i < 50; ++i)
        many.push_back(
            {{static_cast<float>(i % 10) - 4.5f, 0.5f, 3.0f + static_cast<float>(i / 10)}, 10.0f * i, 0.5f});
    cones.SetInstances(many);
    const Pixels pixels = Frame();
    const desktop::RenderStats fifty = renderer_->LastStats();

    EXPECT_EQ(one.DrawCalls, without.DrawCalls + 1);
    EXPECT_EQ(fifty.DrawCalls, one.DrawCalls);
    // Differences are compared so that the ground and the sky cancel out. What remains must be
    // exactly fifty times one cone, which shows that the single draw really carries every
    // instance.
    EXPECT_EQ(fifty.Triangles - without.Triangles, 50 * (one.Triangles - without.Triangles));
    const glm::ivec2 cone = Project({0.5f, 0.3f, 3.0f});
    const glm::vec3 seen = At(pixels, cone.x, cone.y);
    EXPECT_GT(seen.r, seen.g + 0.2f) << "a red cone stands there";
}

// A batch marked as detail draws the level's share of its instances (the
// first ones), still in one draw; an unmarked batch beside it draws them all.
TEST_F(RendererTest, ADetailBatchDrawsTheLevelsShareOfItsInstancesInOneDraw) {
    // Builds a batch of 20 tufts, five across and four deep, which differs from its sibling only
    // in whether the quality level may thin it. Shadows are off so that a batch cannot add draws
    // or triangles through a shadow map.
    auto batch = [this](const char* name, bool thinned) -> engine::InstancedMeshDrawer& {
        auto& drawer = World().CreateObjectWith<engine::InstancedMeshDrawer>(name);
        drawer.Shape = engine::MeshShape::Tuft;
        drawer.CastShadows = false;
        drawer.ThinnedByQuality = thinned;
        std::vector<engine::MeshInstance> tufts;
        for (int i = 0; i < 20; ++i)
            tufts.push_back(
                {{static_cast<float>(i % 5) - 2.0f, 0.3f, 3.0f + static_cast<float>(i / 5)}, 0.0f, 0.5f});
        drawer.SetInstances(tufts);
        return drawer;
    };
    auto& meadow = batch("Meadow", true);
    const int tuft = static_cast<int>(engine::GetMesh(engine::MeshShape::Tuft).TriangleCount());
    struct Case {
        const char* Level;
        int Tufts;
    };
    // Of 20 tufts Medium keeps 14 (70 percent) and Low keeps 8 (40 percent). Medium comes round
    // again after Low to show that thinning limits what is drawn without discarding instances: the
    // count must climb back to 14.
    for (const Case& c : {Case{"Medium", 14}, Case{"Low", 8}, Case{"Medium", 14}}) {
        Graphics().SetQuality(c.Level);
        // The baseline is measured anew at each level by hiding the batch, so whatever else the
        // level changes cancels out of the subtraction.
        meadow.SetEnabled(false);
        Frame();
        const desktop::RenderStats without = renderer_->LastStats();
        meadow.SetEnabled(true);
        Frame();
        const desktop::RenderStats with = renderer_->LastStats();
        EXPECT_EQ(with.DrawCalls, without.DrawCalls + 1) << c.Level;
        EXPECT_EQ(with.Triangles - without.Triangles, c.Tufts * tuft) << c.Level;
    }

    auto& plain = batch("Plain", false);
    Graphics().SetQuality("Low");
    // With the thinned batch hidden, the two frames differ by the plain batch alone, so the drop
    // in triangles is its full 20 tufts even at Low.
    meadow.SetEnabled(false);
    Frame();
    const int before = renderer_->LastStats().Triangles;
    plain.SetEnabled(false);
    Frame();
    EXPECT_EQ(before - renderer_->LastStats().Triangles, 20 * tuft) << "an unmarked batch is drawn whole";
}

TEST_F(RendererTest, ImagesTextureCoordinatesFollowThePicture) {
    auto corners = engine::Texture::LoadFrom(World().GetResources(), "Textures/Corners");
    ASSERT_NE(corners, nullptr);
    // The picture covers 20 to 60 on both axes, so each of its four texels fills a 20 pixel
    // square. The samples at 30 and 50 sit near the middle of those squares, away from the blended
    // borders.
    Element("Raw", {20.0f, 20.0f}, {40.0f, 40.0f}).Add<engine::TextureImage>().Texture = corners;
    auto& sprite = Element("Sprite", {100.0f, 20.0f}, {40.0f, 40.0f}).Add<engine::Image>();
    sprite.Sprite = corners;
    // Half of the sprite's 40 pixels leaves 100 to 120 visible, so x = 110 is inside the filled
    // part and x = 130 is outside it.
    sprite.SetFillAmount(0.5f);
    // Only the sprite is hidden for this frame, and it is switched on again before the lambda
    // returns, so the next frame shows it. The result is the background that must show through the
    // unfilled half.
    const Pixels bare = [&] {
        sprite.Owner().SetSwitchedOn(false);
        Pixels p = Frame();
        sprite.Owner().SetSwitchedOn(true);
        return p;
    }();
    const Pixels pixels = Frame();

    // Bilinear filtering of a 2 x 2 picture blends a little across the texel borders.
    EXPECT_TRUE(Near(At(pixels, 30, 50), {1, 0, 0}, 0.08f)) << "top left";
    EXPECT_TRUE(Near(At(pixels, 50, 50), {0, 1, 0}, 0.08f)) << "top right";
    EXPECT_TRUE(Near(At(pixels, 30, 30), {0, 0, 1}, 0.08f)) << "bottom left";
    EXPECT_TRUE(Near(At(pixels, 50, 30), {1, 1, 1}, 0.08f)) << "bottom right";
    EXPECT_TRUE(Near(At(pixels, 110, 50), {1, 0, 0}, 0.08f)) << "a half-filled sprite shows its left half";
    EXPECT_TRUE(Near(At(pixels, 130, 50), At(bare, 130, 50))) << "and nothing of its right half";
}

TEST_F(RendererTest, ImageColourFillAndControlGroupAlpha) {
    auto& panel = Element("Panel", {10.0f, 10.0f}, {50.0f, 30.0f}).Add<engine::Image>();
    panel.Color = {0.9f, 0.5f, 0.1f, 1.0f};
    auto& bar = Element("Bar", {100.0f, 100.0f}, {100.0f, 20.0f}).Add<engine::Image>();
    bar.Color = {0.1f, 0.1f, 0.9f, 1.0f};
    // The bar spans x from 100 to 200, so half of it ends at 150: the sample at 125 is filled and
    // the one at 175 is not.
    bar.SetFillAmount(0.5f);
    engine::SceneObject& group = Element("Group", {220.0f, 10.0f}, {60.0f, 60.0f});
    group.Add<engine::ControlGroup>().SetAlpha(0.0f);
    // The position is relative to the parent: 220 + 10 puts the image at x from 230 to 270, and 10
    // + 10 puts it at y from 20 to 60. The sample at (250, 40) is its centre.
    auto& hidden = Element("Hidden", {10.0f, 10.0f}, {40.0f, 40.0f}, &group).Add<engine::Image>();
    hidden.Color = {1.0f, 0.0f, 1.0f, 1.0f};

    // Switching off the canvas hides the whole UI at once, which gives the 3D view alone for the
    // comparisons below.
    canvas_->SetSwitchedOn(false);
    const Pixels bare = Frame();
    canvas_->SetSwitchedOn(true);
    const Pixels pixels = Frame();

    EXPECT_TRUE(Near(At(pixels, 35, 25), {0.9f, 0.5f, 0.1f}));
    EXPECT_TRUE(Near(At(pixels, 125, 110), {0.1f, 0.1f, 0.9f})) << "the filled left half";
    EXPECT_TRUE(Near(At(pixels, 175, 110), At(bare, 175, 110))) << "the unfilled right half shows the view";
    EXPECT_TRUE(Near(At(pixels, 250, 40), At(bare, 250, 40)))
        << "a control group at alpha 0 hides its children";

    group.Get<engine::ControlGroup>()->SetAlpha(1.0f);
    EXPECT_TRUE(Near(At(Frame(), 250, 40), {1.0f, 0.0f, 1.0f}));
    group.Get<engine::ControlGroup>()->SetAlpha(0.5f);
    // At half alpha the pixel is an even mix of the child's magenta and the view behind it, so red
    // and blue are 0.5 plus half the view's value, and green is just half the view's.
    EXPECT_TRUE(Near(At(Frame(), 250, 40), 0.5f * glm::vec3(1, 0, 1) + 0.5f * At(bare, 250, 40), 0.04f));
}

TEST_F(RendererTest, ASliderShowsItsValueAndAnOpenListCoversLaterCanvases) {
    World().GetScreen() = engine::Screen{Width, Height};
    engine::SceneObject& track = Element("Volume", {20.0f, 20.0f}, {200.0f, 20.0f});
    track.Add<engine::Image>().Color = {0.3f, 0.3f, 0.3f, 1.0f};
    auto& fill = Element("Fill", {0.0f, 0.0f}, {0.0f, 0.0f}, &track);
    fill.Add<engine::Image>().Color = {0.9f, 0.1f, 0.1f, 1.0f};
    auto& handle = Element("Handle", {0.0f, 0.0f}, {10.0f, 0.0f}, &track);
    handle.Add<engine::Image>().Color = {1.0f, 1.0f, 1.0f, 1.0f};
    auto& slider = track.Add<engine::Slider>();
    slider.Fill = fill.Get<engine::UiRect>();
    slider.Handle = handle.Get<engine::UiRect>();
    // Both rectangles were created with a height of 0. Raising the upper anchor to 1 stretches
    // them over the track's height, and the centred pivot puts the handle's middle on the value.
    for (auto* rect : {fill.Get<engine::UiRect>(), handle.Get<engine::UiRect>()}) {
        rect->Pivot = {0.5f, 0.5f};
        rect->AnchorHigh.y = 1.0f;
    }
    // The track runs from x = 20 to 220, so a quarter is 20 + 0.25 * 200 = 70. The fill ends there
    // and the 10 pixel handle covers 65 to 75, which is why the samples are at 40, 70 and 150.
    slider.SetValue(0.25f);

    engine::SceneObject& box = Element("Quality", {200.0f, 140.0f}, {100.0f, 30.0f});
    box.Add<engine::Image>().Color = {0.2f, 0.2f, 0.2f, 1.0f};
    auto& quality = box.Add<engine::DropDown>();
    // Two rows of 30 hang below the box's lower edge at y = 140: "Low" from 110 to 140 and "High"
    // from 80 to 110. The samples at 125 and 95 are the middles of these rows.
    quality.RowHeight = 30.0f;
    quality.SetOptions({"Low", "High"});
    // A later canvas with a green panel where the list opens (y 80 to 140).
    engine::SceneObject& overlay = World().CreateObject("Overlay");
    auto& overlayCanvas = overlay.Add<engine::Canvas>();
    overlayCanvas.DesignSize = {Width, Height};
    // The higher order puts this canvas over the one with the list. An open list must still come
    // out on top of it, which is what the frames before and after Open() compare.
    overlayCanvas.SortOrder = 10;
    engine::Image& cover = Element("Cover", {190.0f, 60.0f}, {120.0f, 90.0f}, &overlay).Add<engine::Image>();
    cover.Color = {0.1f, 0.8f, 0.1f, 1.0f};

    Pixels pixels = Frame();
    EXPECT_TRUE(Near(At(pixels, 40, 30), {0.9f, 0.1f, 0.1f})) << "the fill up to a quarter";
    EXPECT_TRUE(Near(At(pixels, 70, 30), {1.0f, 1.0f, 1.0f})) << "the handle at a quarter";
    EXPECT_TRUE(Near(At(pixels, 150, 30), {0.3f, 0.3f, 0.3f})) << "the track beyond it";
    EXPECT_TRUE(Near(At(pixels, 250, 110), {0.1f, 0.8f, 0.1f})) << "closed: the later canvas is on top";

    quality.Open();
    pixels = Frame();
    EXPECT_TRUE(Near(At(pixels, 250, 125), glm::vec3(quality.SelectedRowColor))) << "the selected row";
    EXPECT_TRUE(Near(At(pixels, 250, 95), glm::vec3(quality.RowColor))) << "the other row, over the cover";
    // This point is on the cover but outside the list, being left of x = 200 and below y = 80. It
    // must stay green, so whatever the open list lays over the rest of the screen may not tint it.
    EXPECT_TRUE(Near(At(pixels, 195, 70), {0.1f, 0.8f, 0.1f})) << "the catcher is transparent";
}

TEST_F(RendererTest, TextIsDrawnInsideItsRectangleAsAligned) {
    engine::SceneObject& label = Element("Label", {10.0f, 130.0f}, {300.0f, 40.0f});
    auto& text = label.Add<engine::TextLabel>();
    text.Value = "Survival 123";
    text.Color = {1.0f, 1.0f, 1.0f, 1.0f};
    text.FontSize = 24.0f;

    // An empty value makes the label draw nothing, so this frame is the background from which ink
    // is told apart.
    text.Value.clear();
    const Pixels bare = Frame();
    // The columns where the label changed the picture, and how many pixels it did.
    auto inked = [&](const Pixels& pixels, int& first, int& last) {
        // Returns the number of changed pixels and sets first and last to the outermost changed
        // columns. Without any ink it returns 0 and leaves first at Width and last at -1.
        int count = 0;
        first = Width;
        last = -1;
        for (int y = 0; y < Height; ++y) {
            for (int x = 0; x < Width; ++x) {
                if (Near(At(pixels, x, y), At(bare, x, y), 0.1f)) continue;
                EXPECT_TRUE(x >= 10 && x < 310 && y >= 130 && y < 170)
                    << "ink outside the label at " << x << ", " << y;
                ++count;
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
        return count;
    };

    text.Value = "Survival 123";
    int first = 0, last = 0;
    text.Align = engine::TextAlign::Left;
    EXPECT_GT(inked(Frame(), first, last), 100);
    EXPECT_LT(first, 20);
    EXPECT_LT(last, 200);

    // The same text now has to hug the other edge. Left alignment started before x = 20 and ended
    // before 200; here it must start after 120 and reach past 295, close to the label's right edge
    // at 310.
    text.Align = engine::TextAlign::Right;
    EXPECT_GT(inked(Frame(), first, last), 100);
    EXPECT_GT(first, 120);
    EXPECT_GT(last, 295);

    text.Align = engine::TextAlign::Center;
    inked(Frame(), first, last);
    // The label's centre is 10 + 300 / 2 = 160. The 4 pixel allowance covers the blank margins of
    // the first and last letters, which need not be equal.
    EXPECT_NEAR(0.5f * static_cast<float>(first + last), 160.0f, 4.0f);
}

TEST_F(RendererTest, WithoutACameraOnlyTheUiIsDrawn) {
    camera_->SetEnabled(false);
    auto& panel = Element("Panel", {10.0f, 10.0f}, {50.0f, 30.0f}).Add<engine::Image>();
    panel.Color = {0.9f, 0.5f, 0.1f, 1.0f};
    const Pixels pixels = Frame();
    EXPECT_TRUE(Near(At(pixels, 160, 2), {0, 0, 0}));
    EXPECT_TRUE(Near(At(pixels, 35, 25), {0.9f, 0.5f, 0.1f}));
    // The panel is the only draw: without an enabled camera neither ground nor sky is submitted,
    // and the background stays black.
    EXPECT_EQ(renderer_->LastStats().DrawCalls, 1);
}

TEST_F(RendererTest, RichTextDrawsItsRunsStyled) {
    camera_->SetEnabled(false); // black behind the text, so colours read plainly
    const Pixels bare = Frame();
    auto& rich = Element("Rich", {10.0f, 110.0f}, {300.0f, 60.0f}).Add<engine::RichTextLabel>();
    auto& plain = Element("Plain", {10.0f, 110.0f}, {300.0f, 60.0f}).Add<engine::TextLabel>();
    rich.Align = plain.Align = engine::TextAlign::Left;
    // The two labels share one rectangle, so each helper empties the other label before drawing.
    // Otherwise both texts would lie on top of each other and be counted together.
    auto show = [&](const char* text) {
        rich.Value = text;
        plain.Value.clear();
        return InkOf(Frame(), bare);
    };
    auto showPlain = [&](const char* text) {
        rich.Value.clear();
        plain.Value = text;
        return InkOf(Frame(), bare);
    };

    // Without tags a rich label is drawn exactly as a plain one.
    rich.Value = "Survival 123";
    const Pixels richPixels = Frame();
    rich.Value.clear();
    plain.Value = "Survival 123";
    EXPECT_TRUE(richPixels == Frame());

    const Ink colours = show("<color=#FF0000>RRRR</color><color=#0000FF>BBBB</color>");
    ASSERT_GT(colours.Count, 100);
    // Splits the ink at the middle of its extent. The two runs need not be equally wide, so a
    // little of one may fall into the other's half; comparing mean colours with a margin of 0.3
    // tolerates that.
    const int middle = (colours.Min.x + colours.Max.x) / 2;
    const Ink left = InkOf(Frame(), bare, 0, middle);
    const Ink right = InkOf(Frame(), bare, middle, Width);
    EXPECT_GT(left.Mean.r, left.Mean.b + 0.3f) << "the first run is red";
    EXPECT_GT(right.Mean.b, right.Mean.r + 0.3f) << "the second blue";

    const Ink regular = show("Bold text");
    const Ink bold = show("<b>Bold text</b>");
    // Asks for at least a fifth more ink than the regular text, and the next check for a right
    // edge further out.
    EXPECT_GT(bold.Count, regular.Count * 6 / 5) << "the second pass thickens the strokes";
    EXPECT_GT(bold.Max.x, regular.Max.x);

    const Ink small = show("Big");
    const Ink big = show("<size=40>Big</size>");
    EXPECT_GT(big.Max.y - big.Min.y, (small.Max.y - small.Min.y) * 3 / 2);
    // Sizes on one line share a baseline: the bottoms of "B" and "b" line up.
    const Ink mixed = show("<size=40>B</size>b");
    // The left part ends 20 columns after the ink begins and the right part starts at 26. The gap
    // keeps the edge of the large letter out of the small one's measurement. Rows count upwards,
    // so Min.y is the bottom of each letter.
    const Ink capital = InkOf(Frame(), bare, 0, mixed.Min.x + 20);
    const Ink lower = InkOf(Frame(), bare, mixed.Min.x + 26, Width);
    EXPECT_NEAR(capital.Min.y, lower.Min.y, 1);

    // An unknown tag is text, drawn as a plain label would draw it.
    EXPECT_EQ(show("<i>x</i>").Count, showPlain("<i>x</i>").Count);
    // Eight characters must leave over three times the ink of a lone "x", so the tag cannot have
    // been swallowed silently by both labels.
    EXPECT_GT(show("<i>x</i>").Count, show("x").Count * 3);

    // The run's own colour tag carries no alpha, so the text can vanish only if the label's alpha
    // is applied on top of the tag's colour.
    rich.Color.a = 0.0f;
    EXPECT_EQ(show("<color=#FF0000>faded</color>").Count, 0) << "the label's alpha fades every run";
}

TEST_F(RendererTest, ADisabledTouchControlIsDrawnDimmed) {
    camera_->SetEnabled(false);
    engine::SceneObject& button = Element("Interact", {10.0f, 10.0f}, {60.0f, 60.0f});
    button.Add<engine::Image>().Color = {1.0f, 0.0f, 0.0f, 1.0f};
    auto& control = button.Add<engine::TouchButton>();
    // The icon has no control of its own and lies at 20 to 40 within the button's 10 to 70. The
    // sample at (30, 30) therefore hits the icon over the button, and (50, 50) the button alone.
    Element("Icon", {10.0f, 10.0f}, {20.0f, 20.0f}, &button).Add<engine::Image>().Color = {0.0f, 1.0f, 0.0f,
                                                                                           1.0f};
    Pixels pixels = Frame();
    EXPECT_TRUE(Near(At(pixels, 50, 50), {1.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(Near(At(pixels, 30, 30), {0.0f, 1.0f, 0.0f}));
    control.SetEnabled(false);
    pixels = Frame();
    EXPECT_TRUE(Near(At(pixels, 50, 50), {engine::DisabledControlOpacity, 0.0f, 0.0f}));
    // The icon, dimmed too, over the dimmed button.
    constexpr float dim = engine::DisabledControlOpacity;
    // Each image is dimmed separately, not the finished group. With an opacity of 0.5, for
    // example, the button leaves 0.5 red on black, and the icon over it gives 0.5 * 0.5 = 0.25 red
    // and 0.5 green. Dimming the group as a whole would leave no red here.
    EXPECT_TRUE(Near(At(pixels, 30, 30), {(1.0f - dim) * dim, dim, 0.0f})) << "and what lies on it";
}

TEST_F(RendererTest, ScreenshotsReadBackAsTheSamePixels) {
    Element("Panel", {10.0f, 10.0f}, {50.0f, 30.0f}).Add<engine::Image>().Color = {0.9f, 0.5f, 0.1f, 1.0f};
    const Pixels pixels = Frame();
    const auto file = data_.Path() / "shot.png";
    const engine::Status written = desktop::WritePng(file, Width, Height, pixels);
    ASSERT_TRUE(written) << (written ? "" : written.Reason());

    int width = 0, height = 0, channels = 0;
    // The last argument forces four channels whatever the file holds, so the bytes line up with
    // the RGBA buffer. The returned memory belongs to the caller until stbi_image_free.
    stbi_uc* read = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(width, Width);
    EXPECT_EQ(height, Height);
    EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), read)) << "PNG order is top row first, as read";
    // The panel sits at the bottom of the window, so at the end of the file.
    const size_t i = 4u * (static_cast<size_t>(Height - 1 - 25) * Width + 35);
    EXPECT_NEAR(read[i], 230, 2);
    stbi_image_free(read);

    // One extra column makes the buffer too short for the stated size. This and the missing folder
    // below must both come back as a failed status.
    const engine::Status mismatched = desktop::WritePng(file, Width + 1, Height, pixels);
    ASSERT_FALSE(mismatched);
    EXPECT_EQ(mismatched.Reason(), "the pixel data does not match the picture's size");
    EXPECT_FALSE(desktop::WritePng(data_.Path() / "no-such-folder" / "shot.png", Width, Height, pixels));
}

} // namespace
