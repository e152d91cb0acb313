// A cross-promotion video view from its shipped template, drawn through the
// renderer in a real OpenGL ES 3 context: the generated creative's colours
// (one second each of red, green and blue) show on the view's surface at
// their times, and closing the video interstitial leaves its picture empty.

#include "support/TestEngine.h"
#include "support/VideoFiles.h"
#include "tests/desktop/render/GlContext.h"

#include "crosspromo/TamberAds.h"
#include "crosspromo/views/CrossPromoViewTypes.h"
#include "crosspromo/views/TamberAdsInterstitialVideo.h"
#include "crosspromo/views/TamberAdsVideo.h"
#include "desktop/render/Renderer.h"
#include "engine/render/FrameBuilder.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/ui/UiLayout.h"

#include <glm/common.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The test context's window size: pixels beyond it are not read back.
constexpr int Width = 160;
constexpr int Height = 90;

// Registered during static initialisation, before main runs the tests. GoogleTest sets the
// environment up ahead of the first test and owns the object from then on.
[[maybe_unused]] const auto* const glContext = ::testing::AddGlobalTestEnvironment(new test::GlContext);

using Tamberworks::TamberAds::TamberAds;

class CrossPromoVideoViewTest : public test::EngineTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(test::GlContext::Error.empty()) << test::GlContext::Error;
        EngineTest::SetUp();
        Tamberworks::TamberAds::RegisterCrossPromoViewTypes();
        renderer_ = std::make_unique<desktop::Renderer>(assets_);
        const engine::Status started = renderer_->Initialize();
        ASSERT_TRUE(started) << (started ? "" : started.Reason());
        renderer_->SetWaitForVideoPictures(true);
        World().GetScreen() = {Width, Height};
        manager_ = &World().CreateObject("Manager").Add<TamberAds>();
    }
    void TearDown() override {
        renderer_.reset();
        EngineTest::TearDown();
    }

    engine::SceneObject& Build(const std::string& name) {
        const auto source = engine::Template::LoadFrom(
            assets_, std::string("Tamberworks/AdRelay/TamberAds/Prefabs/Landscape/") + name);
        EXPECT_TRUE(source);
        return *World().Spawn(*source);
    }
    std::string Pattern() {
        return test::MakeClip(data_.Path() / "42" / "creative.mp4", {.Colours = {"red", "lime", "blue"}})
            .string();
    }
    // The colour drawn now at the centre of an element.
    glm::vec3 ColourAt(const engine::SceneObject& element) {
        engine::UiNode node;
        EXPECT_TRUE(engine::FindUiNode(World().GetScreen(), element, node));
        renderer_->Draw(frames_.Build(World(), {Width, Height}));
        const auto pixels = renderer_->ReadPixels(Width, Height);
        const glm::ivec2 at(node.Rect.Centre());
        // The read-back rows run from the top; the UI's origin is the lower left.
        const size_t i = 4u * (static_cast<size_t>(Height - 1 - at.y) * Width + static_cast<size_t>(at.x));
        return glm::vec3(pixels[i], pixels[i + 1], pixels[i + 2]) / 255.0f;
    }

    engine::Resources assets_{SURVIVAL_ASSETS_DIR};
    std::unique_ptr<desktop::Renderer> renderer_;
    engine::FrameBuilder frames_; // kept, as the engine keeps it: drawers' uploads last between frames
    TamberAds* manager_ = nullptr;
};

::testing::AssertionResult Shows(glm::vec3 actual, glm::vec3 expected) {
    // The tolerance of 0.06 is about 15 of 255 levels on each channel, room for what video
    // encoding and colour conversion change, yet far too little to confuse two of the pure
    // colours.
    const glm::vec3 difference = glm::abs(actual - expected);
    if (difference.x <= 0.06f && difference.y <= 0.06f && difference.z <= 0.06f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "shows (" << actual.x << ", " << actual.y << ", " << actual.z << "), not (" << expected.x
           << ", " << expected.y << ", " << expected.z << ")";
}

TEST_F(CrossPromoVideoViewTest, TheVideoViewShowsTheCreativesPicturesAtTheirTimes) {
    auto& view = *Build("VideoAd").Get<Tamberworks::TamberAds::TamberAdsVideo>();
    view.CreateAd(Pattern(), "Lumber Rush", "https://store.test/lumber", *manager_);
    const engine::SceneObject& surface = view.player->Target()->Owner();
    // A quarter of a second in, playback is still well inside the red second.
    Step(0.25);
    ASSERT_TRUE(view.player->IsPlaying());
    EXPECT_TRUE(Shows(ColourAt(surface), {1, 0, 0}));
    // Waits on the player's own clock rather than counting steps. Aiming at 1.5, the middle of the
    // green second, keeps the check away from the colour changes at 1 and 2.
    while (view.player->Time() < 1.5)
        Step(0.25);
    EXPECT_TRUE(Shows(ColourAt(surface), {0, 1, 0}));
    while (view.player->Time() < 2.5)
        Step(0.25);
    EXPECT_TRUE(Shows(ColourAt(surface), {0, 0, 1}));
}

TEST_F(CrossPromoVideoViewTest, TheVideoInterstitialPlaysOnItsPictureAndClosingReleasesIt) {
    auto& view = *Build("InterstitialVideoAd").Get<Tamberworks::TamberAds::TamberAdsInterstitialVideo>();
    view.CreateAd("Lumber Rush", "Chop faster", "https://store.test/lumber", Pattern(), *manager_);
    const engine::SceneObject& picture = view.Components.AdImage->Owner();
    Step(0.25);
    while (view.player->Time() < 1.5)
        Step(0.25);
    EXPECT_TRUE(Shows(ColourAt(picture), {0, 1, 0}));
    EXPECT_EQ(renderer_->DecodingVideos(), 1);
    view.CloseInterstitial();
    renderer_->Draw(frames_.Build(World(), {Width, Height}));
    EXPECT_EQ(renderer_->DecodingVideos(), 0) << "its decoder and texture are gone";
}

} // namespace
