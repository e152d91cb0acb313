// The environment behaviours seen in the window's renderer: the wind debug
// keyword the environment manager turns on, a cloud volume's slices, and a
// billboarded sign, from real frames.

#include "RenderFixture.h"

#include "survival/Billboard.h"
#include "survival/CloudsVolume.h"
#include "survival/EnvironmentManager.h"
#include "survival/SurvivalTypes.h"

#include "engine/render/InstancedMeshDrawer.h"
#include "engine/ui/Image.h"

#include <vector>

namespace {

using namespace rendertest;
using Tamberworks::Survival::Billboard;
using Tamberworks::Survival::CloudsVolume;
using Tamberworks::Survival::EnvironmentManager;

// Runs survival behaviours in a live scene and judges them by which pixels change between frames.
// Step() lets the behaviours act and Frame() draws the result, so a changed setting needs a Step()
// before it can be seen. Close() compares two colours channel by channel, and Differs() applies it
// to the same pixel of two frames, which lets the tests count changes inside and outside a region.
// The fixture starts at Medium quality, which the expected number of cloud slices depends on.
bool Close(glm::vec3 a, glm::vec3 b, float tolerance) {
    const glm::vec3 d = glm::abs(a - b);
    return d.x <= tolerance && d.y <= tolerance && d.z <= tolerance;
}

// The tolerance of 0.02 is about 5 steps of 255, so rounding does not count as a change.
bool Differs(const Pixels& a, const Pixels& b, int x, int y) {
    return !Close(At(a, x, y), At(b, x, y), 0.02f);
}

class SurvivalEffectsRenderTest : public RendererTest {
protected:
    void SetUp() override {
        // The base fixture goes first, because the calls after it use what it sets up.
        RendererTest::SetUp();
        Tamberworks::Survival::RegisterSurvivalTypes();
        Graphics().SetQuality("Medium");
    }
};

TEST_F(SurvivalEffectsRenderTest, ShowingTheWindChangesTheScreenshotWhereTheGrassIs) {
    // Full resolution, so no scaled-up edge blends a recoloured pixel into the ground's.
    Graphics().SetQuality("High");
    // High quality would cast the tufts' shadows on the ground. Those pixels would count as grass,
    // since they change when the grass is hidden, yet they would not take the wind's colours.
    World().FindFirst<engine::Light>()->Shadows = false;
    auto& grass = World().CreateObjectWith<engine::InstancedMeshDrawer>("Grass");
    grass.Shape = engine::MeshShape::Tuft;
    grass.Sway = engine::WindSway::Grass;
    grass.Color = {0.8f, 0.75f, 0.2f, 1.0f};
    grass.GetTransform().SetPosition({0.0f, 0.4f, 0.0f});
    // Plants 5 rows of 9 tufts, 45 in all. Steps of 0.5 are exact in floating point, so the end
    // values 2.0 are included.
    for (float z = 0.0f; z <= 2.0f; z += 0.5f)
        for (float x = -2.0f; x <= 2.0f; x += 0.5f)
            grass.AddInstance({{x, 0.0f, z}, 40.0f * x + 70.0f * z, 0.8f});
    // A calm day, so the grass stands still between the frames compared; the debug view shows calm too.
    auto& wind = World().CreateObjectWith<EnvironmentManager>("Wind");
    wind.baseWindPower = wind.burstsPower = wind.microPower = 0.0f;
    // Lets the manager apply the calm settings before the first frame is kept, so that all frames
    // compared share the same wind.
    Step();
    grass.SetEnabled(false);
    const Pixels bare = Frame();
    grass.SetEnabled(true);
    const Pixels plain = Frame();

    wind.showWind = true;
    Frame();
    EXPECT_EQ(Frame(), plain) << "the keyword turns on with the manager's next frame, not before";
    Step();
    const Pixels shown = Frame();
    int onGrass = 0, offGrass = 0, grassPixels = 0;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            // A pixel belongs to the grass if hiding the grass changed it. The mask comes from the
            // two frames without the debug view, so it does not depend on the result under test.
            const bool isGrass = Differs(plain, bare, x, y);
            grassPixels += isGrass;
            if (Differs(shown, plain, x, y)) (isGrass ? onGrass : offGrass) += 1;
        }
    ASSERT_GT(grassPixels, 300);
    // A tenth is left for pixels where the debug colour happens to be close to the grass's own.
    // Outside the mask no change at all is allowed.
    EXPECT_GT(onGrass, grassPixels * 9 / 10) << "the grass shows the wind";
    EXPECT_EQ(offGrass, 0) << "everything else looks as before";

    // Turning it off takes a step too, and the picture must then match the first one exactly, with
    // nothing of the debug view left behind.
    wind.showWind = false;
    Step();
    EXPECT_EQ(Frame(), plain);
}

TEST_F(SurvivalEffectsRenderTest, CloudSlicesShowAboveTheHorizon) {
    camera_->GetTransform().SetPosition({0.0f, 2.0f, 0.0f});
    camera_->GetTransform().SetEulerAngles({-8.0f, 0.0f, 0.0f});
    camera_->Far = 400.0f;
    // A distant point at the camera's own height projects onto the horizon. The camera is pitched
    // 8 degrees up, so this row lies below the middle of the picture.
    const int horizon = Project({0.0f, 2.0f, 1000.0f}).y;
    const Pixels clear = Frame();

    auto& clouds = World().CreateObjectWith<CloudsVolume>("Clouds");
    clouds.GetTransform().SetPosition({0.0f, 70.0f, 120.0f});
    clouds.GetTransform().SetLocalScale({30.0f, 1.0f, 30.0f});
    // Medium draws half the slices, so 6 samples become 3 draws. With ground, sky and the one
    // further draw the frame comes to 6.
    clouds.volumeSamples = 6;
    clouds.volumeSize = 40.0f;
    clouds.cloudsMaterial.SetFloat("_cloudsCoverage", 0.9f);
    clouds.cloudsMaterial.SetFloat("_cloudsOpacity", 0.4f);
    Step();
    const Pixels clouded = Frame();
    EXPECT_EQ(renderer_->LastStats().DrawCalls, 2 + 3 + 1)
        << "ground, sky, each slice Medium draws (half of them), and those slices once more";

    int above = 0, below = 0;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            if (Differs(clouded, clear, x, y)) (y > horizon ? above : below) += 1;
    EXPECT_GT(above, (Height - horizon) * Width / 10) << "clouds over part of the sky";
    EXPECT_EQ(below, 0) << "none under the horizon";

    // Moved below the camera, the same slices cover none of the sky.
    clouds.GetTransform().SetPosition({0.0f, -30.0f, 120.0f});
    Step();
    const Pixels sunk = Frame();
    int sky = 0;
    for (int y = horizon + 2; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            sky += Differs(sunk, clear, x, y);
    EXPECT_EQ(sky, 0);
}

TEST_F(SurvivalEffectsRenderTest, ABillboardFacesTheCameraFromTwoViewAngles) {
    // A 2 x 1 m sign, red on its left half and blue on its right, 6 m from the camera.
    const glm::vec3 centre{0.0f, 2.0f, 4.0f};
    engine::SceneObject& sign = World().CreateObject("Sign");
    auto& canvas = sign.Add<engine::Canvas>();
    canvas.InWorld = true;
    canvas.DesignSize = {200.0f, 100.0f};
    sign.GetTransform().SetPosition(centre);
    sign.GetTransform().SetLocalScale(glm::vec3(0.01f));
    for (const auto& [name, low, colour] :
         {std::tuple{"Left", glm::vec2(0.0f, 0.0f), glm::vec4(0.9f, 0.1f, 0.1f, 1.0f)},
          std::tuple{"Right", glm::vec2(0.5f, 0.0f), glm::vec4(0.1f, 0.1f, 0.9f, 1.0f)}}) {
        engine::SceneObject& part = World().CreateObject(name, &sign.GetTransform());
        auto& rect = part.Add<engine::UiRect>();
        // Each part spans half the sign's width and its full height: anchors 0 to 0.5 for the left
        // and 0.5 to 1 for the right. With no size added over the anchors, the halves meet without
        // gap or overlap.
        rect.AnchorLow = low;
        rect.AnchorHigh = low + glm::vec2(0.5f, 1.0f);
        rect.SizeOverAnchors = {0.0f, 0.0f};
        part.Add<engine::Image>().Color = colour;
    }
    auto& billboard = sign.Add<Billboard>();
    billboard.cam = &camera_->Owner();

    struct Seen {
        int Red = 0, Blue = 0;
        float RedX = 0.0f, BlueX = 0.0f; // mean columns
        // The extent starts inverted, so the first matching pixel sets both ends.
        int Left = Width, Right = -1;    // the sign's extent across the screen
    };
    auto look = [&](float yaw) {
        // Yaw 0 puts the camera on the negative z side, slightly above the sign; other angles
        // circle around it. Normalising keeps the distance at 6, so the sign's width on screen can
        // be compared between views.
        const glm::vec3 away{-std::sin(glm::radians(yaw)), 0.4f, -std::cos(glm::radians(yaw))};
        camera_->GetTransform().SetPosition(centre + 6.0f * glm::normalize(away));
        camera_->GetTransform().LookAt(centre);
        // The step must come after the camera has moved and before the frame, as this is when the
        // billboard turns towards its new place.
        Step();
        const Pixels pixels = Frame();
        Seen seen;
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x) {
                const glm::vec3 c = At(pixels, x, y);
                const bool red = Close(c, {0.9f, 0.1f, 0.1f}, 0.05f),
                           blue = Close(c, {0.1f, 0.1f, 0.9f}, 0.05f);
                if (red) ++seen.Red, seen.RedX += static_cast<float>(x);
                if (blue) ++seen.Blue, seen.BlueX += static_cast<float>(x);
                if (red || blue) seen.Left = std::min(seen.Left, x), seen.Right = std::max(seen.Right, x);
            }
        // The divisor is at least 1, so a colour that was not seen gives a mean of 0 instead of a
        // division by zero.
        seen.RedX /= static_cast<float>(std::max(seen.Red, 1));
        seen.BlueX /= static_cast<float>(std::max(seen.Blue, 1));
        return seen;
    };

    const Seen straight = look(0.0f);
    const Seen aside = look(60.0f);
    for (const Seen* seen : {&straight, &aside}) {
        ASSERT_GT(seen->Red, 200);
        ASSERT_GT(seen->Blue, 200);
        // Seen from behind, the sign would be mirrored and blue would come first.
        EXPECT_LT(seen->RedX, seen->BlueX) << "read left to right: it faces the camera, not its back";
    }
    EXPECT_NEAR(aside.Right - aside.Left, straight.Right - straight.Left, 3) << "square on from either side";

    // Without the billboard the sign keeps its last turn and is seen slantwise from elsewhere.
    billboard.SetEnabled(false);
    // The sign stays turned to the view at 60 degrees while the camera goes to -60. Across those
    // 120 degrees a flat sign spans only about half its width, well under the three quarters
    // allowed.
    const Seen slanted = look(-60.0f);
    EXPECT_LT(slanted.Right - slanted.Left, (straight.Right - straight.Left) * 3 / 4);
}

} // namespace
