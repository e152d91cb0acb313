// Placing the native, native video and video views at a screen point in both
// orientations: the card's pivot lands on the point in screen pixels, its size
// on screen is kept, and its download tap still reaches it there.

#include "tests/crosspromo/views/ViewsFixture.h"

#include "crosspromo/views/TamberAdsNative.h"
#include "crosspromo/views/TamberAdsNativeVideo.h"
#include "crosspromo/views/TamberAdsVideo.h"

#include "engine/ui/UiLayout.h"

namespace Tamberworks::TamberAds {
namespace {

using test::ViewsTest;

// Each pass builds one template on one screen size, places it through its own CreateAdWithPosition
// and then asks the UI layout where the card ended up. The layout is the judge, so the check holds
// whatever scaling the template's canvas applies.
TEST_F(ViewsTest, PositionedViewsPutTheirPivotOnTheScreenPointInBothOrientations) {
    struct Orientation {
        const char* Name;
        engine::Screen Screen;
        glm::vec2 Point;
    };
    // Two portrait sizes are used so that a conversion from screen pixels to canvas units that
    // happens to work at one scale is still caught at another.
    const std::vector<Orientation> orientations = {{"Landscape", {1280, 720}, {400.0f, 300.0f}},
                                                   {"Portrait", {720, 1280}, {360.0f, 900.0f}},
                                                   {"Portrait", {1080, 1920}, {700.0f, 500.0f}}};
    for (const Orientation& o : orientations) {
        // The screen changes before the view is built, so the template is spawned and placed at
        // the size under test.
        World().GetScreen() = o.Screen;
        for (const char* name : {"NativeAd", "NativeVideoAd", "VideoAd"}) {
            SCOPED_TRACE(std::string(name) + " in " + o.Name + " " + std::to_string(o.Screen.Width) + "x" +
                         std::to_string(o.Screen.Height));
            engine::SceneObject& view = Build(name, o.Name);
            engine::UiRect* rect = nullptr;
            engine::SceneObject* tap = nullptr;
            // The component found on the root picks the branch. The three calls take their
            // arguments in different orders: the manager comes first for the native views and last
            // for the video view.
            if (auto* native = view.Get<TamberAdsNative>()) {
                native->CreateAdWithPosition(Manager(), o.Point.x, o.Point.y, "Lumber Rush", "promo",
                                             "https://s.test");
                rect = native->NativeObject.Get();
                tap = &native->Components.DownloadBtn->Owner();
            } else if (auto* nativeVideo = view.Get<TamberAdsNativeVideo>()) {
                nativeVideo->CreateAdWithPosition(Manager(), o.Point.x, o.Point.y, "Lumber Rush", "promo",
                                                  Clip("two.mp4", 2), "https://s.test");
                rect = nativeVideo->NativeObject.Get();
                tap = &nativeVideo->Components.DownloadBtn->Owner();
            } else if (auto* video = view.Get<TamberAdsVideo>()) {
                video->CreateAdWithPosition(o.Point.x, o.Point.y, Clip("two.mp4", 2), "Lumber Rush",
                                            "https://s.test", Manager());
                rect = video->VideoObject.Get();
                // The video card is its own tap target, while the native cards have a separate
                // download button.
                tap = &video->VideoObject->Owner();
                EXPECT_TRUE(video->withPosition);
                EXPECT_EQ(video->Pos, o.Point);
            }
            // Stays null when the root carries none of the three views, and the test stops here
            // before using it.
            ASSERT_NE(rect, nullptr);
            engine::UiNode placed;
            ASSERT_TRUE(engine::FindUiNode(World().GetScreen(), rect->Owner(), placed));
            // The pivot is a fraction of the rectangle, measured from its minimum corner. A
            // 200x100 card with its minimum at (300, 250) and pivot (0.5, 0.5) gives (400, 300),
            // the first landscape point.
            const glm::vec2 pivot = placed.Rect.Min + placed.Rect.Size() * rect->Pivot;
            EXPECT_NEAR(pivot.x, o.Point.x, 0.5f);
            EXPECT_NEAR(pivot.y, o.Point.y, 0.5f);
            EXPECT_TRUE(Tappable(*tap)) << engine::CheckClick(World(), World().GetScreen(), *tap).Why;
            // Removed before the next view is built, so that an old card cannot lie over the new
            // one's tap target.
            World().Destroy(&view);
            Step();
        }
    }
}

TEST_F(ViewsTest, APlacedViewKeepsItsSizeOnScreen) {
    World().GetScreen() = {1280, 720};
    engine::SceneObject& view = Build("NativeAd");
    auto& native = *view.Get<TamberAdsNative>();
    engine::UiNode before, after;
    // Measured before placing, because the size the template gives the card is the reference.
    ASSERT_TRUE(engine::FindUiNode(World().GetScreen(), native.NativeObject->Owner(), before));
    native.CreateAdWithPosition(Manager(), 900.0f, 500.0f, "Lumber Rush", "promo", "https://s.test");
    ASSERT_TRUE(engine::FindUiNode(World().GetScreen(), native.NativeObject->Owner(), after));
    EXPECT_NEAR(after.Rect.Size().x, before.Rect.Size().x, 0.5f);
    EXPECT_NEAR(after.Rect.Size().y, before.Rect.Size().y, 0.5f);
    // Shows that the card did move; without this, a call that did nothing would pass the two size
    // checks.
    EXPECT_NE(after.Rect.Min, before.Rect.Min);
}

} // namespace
} // namespace Tamberworks::TamberAds
