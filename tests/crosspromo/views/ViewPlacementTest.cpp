// Placing the native, native video and video views at a screen point in both
// orientations: the card's pivot lands on the point in screen pixels, its size
// on screen is kept, and its download tap still reaches it there.

#include "tests/crosspromo/views/ViewsFixture.h"

#include "crosspromo/views/TamberAdsNative.h"
#include "crosspromo/views/TamberAdsNativeVideo.h"
#include "crosspromo/views/TamberAdsIcon.h"
#include "crosspromo/views/TamberAdsVideo.h"
#include "crosspromo/views/private/ViewPlacement.h"

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"

#include "engine/ui/UiLayout.h"

namespace Tamberworks::TamberAds {
namespace {

using test::ViewsTest;

// Each of the three screens is run with each of the three positioned views, so nine placements are
// checked. The template is built for the screen's orientation, the view is asked to sit at the
// point, and the laid-out rectangle is then read back through FindUiNode. The check therefore
// covers what the layout really draws and not the numbers the view stored.
TEST_F(ViewsTest, PositionedViewsPutTheirPivotOnTheScreenPointInBothOrientations) {
    struct Orientation {
        const char* Name;
        engine::Screen Screen;
        glm::vec2 Point;
    };
    // The points are screen pixels, while the cards are laid out in canvas units. The second
    // portrait screen is 1.5 times the first on both axes and has another point, so a placement
    // that held for only one canvas scale would miss on the other.
    const std::vector<Orientation> orientations = {{"Landscape", {1280, 720}, {400.0f, 300.0f}},
                                                   {"Portrait", {720, 1280}, {360.0f, 900.0f}},
                                                   {"Portrait", {1080, 1920}, {700.0f, 500.0f}}};
    for (const Orientation& o : orientations) {
        World().GetScreen() = o.Screen;
        for (const char* name : {"NativeAd", "NativeVideoAd", "VideoAd"}) {
            SCOPED_TRACE(std::string(name) + " in " + o.Name + " " + std::to_string(o.Screen.Width) + "x" +
                         std::to_string(o.Screen.Height));
            engine::SceneObject& view = Build(name, o.Name);
            engine::UiRect* rect = nullptr;
            engine::SceneObject* tap = nullptr;
            // The component on the template's root picks the call. The three calls take their
            // arguments in different orders: the video view takes the point first and the manager
            // last, the native ones the manager first.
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
                // The video view's frame is its own tap target, whereas the native cards are
                // tapped on a separate download button inside the card.
                tap = &video->VideoObject->Owner();
                EXPECT_TRUE(video->withPosition);
                EXPECT_EQ(video->Pos, o.Point);
            }
            ASSERT_NE(rect, nullptr);
            engine::UiNode placed;
            ASSERT_TRUE(engine::FindUiNode(World().GetScreen(), rect->Owner(), placed));
            // The pivot is a fraction of the rectangle, so it is turned into pixels from the
            // laid-out corner and size. A card with Min (300, 200), size (200, 200) and pivot
            // (0.5, 0.5) would give 300 + 200 x 0.5 = 400 and 200 + 200 x 0.5 = 300, the landscape
            // point.
            const glm::vec2 pivot = placed.Rect.Min + placed.Rect.Size() * rect->Pivot;
            EXPECT_NEAR(pivot.x, o.Point.x, 0.5f);
            EXPECT_NEAR(pivot.y, o.Point.y, 0.5f);
            EXPECT_TRUE(Tappable(*tap)) << engine::CheckClick(World(), World().GetScreen(), *tap).Why;
            // The card is removed and a frame is run before the next case, so that an earlier card
            // cannot lie over the next one and take its tap.
            World().Destroy(&view);
            Step();
        }
    }
}

// The same element is measured before and after placing, on an unchanged screen, so a difference
// in size can only come from the placement itself.
TEST_F(ViewsTest, APlacedViewKeepsItsSizeOnScreen) {
    World().GetScreen() = {1280, 720};
    engine::SceneObject& view = Build("NativeAd");
    auto& native = *view.Get<TamberAdsNative>();
    engine::UiNode before, after;
    ASSERT_TRUE(engine::FindUiNode(World().GetScreen(), native.NativeObject->Owner(), before));
    native.CreateAdWithPosition(Manager(), 900.0f, 500.0f, "Lumber Rush", "promo", "https://s.test");
    ASSERT_TRUE(engine::FindUiNode(World().GetScreen(), native.NativeObject->Owner(), after));
    EXPECT_NEAR(after.Rect.Size().x, before.Rect.Size().x, 0.5f);
    EXPECT_NEAR(after.Rect.Size().y, before.Rect.Size().y, 0.5f);
    // The card must have moved. Without this line the two size checks would also pass for a call
    // that did nothing.
    EXPECT_NE(after.Rect.Min, before.Rect.Min);
}

// A screen's slot for an ad: a bare element of the screen's own canvas.
engine::SceneObject& MakeSlot(engine::World& world, const char* name, glm::vec2 position, glm::vec2 size) {
    // The canvas gets an object of its own and the slot is its child. Only the slot is returned,
    // so callers remove both by destroying the slot's parent.
    auto& screen = world.CreateObject("Menu");
    screen.Add<engine::Canvas>();
    auto& slot = world.CreateObject(name, &screen.GetTransform());
    auto& rect = slot.Add<engine::UiRect>();
    // The anchors stay at the defaults of UiRect, and both values are read against them, in canvas
    // units and not in pixels.
    rect.PivotOffset = position;
    rect.SizeOverAnchors = size;
    return slot;
}

// View does double duty: it names the template to build and, with "Slot" appended, the slot object
// the view is expected to find.
struct SlotCase {
    const char* View;
    const char* Orientation;
    engine::Screen Screen;
    glm::vec2 Position, Size; // the slot, in the screen's reference units
};

// Shows the icon or video view (the video asked for another point: the slot
// must win) and returns its frame.
class SlotTest : public ViewsTest {
protected:
    // Fills the view through whichever component its root carries. Native cards are handled here
    // too, and like the video they ask for (5, 5), a point near the screen's corner and outside
    // the slots used below. A root with neither an icon nor a native view is taken to be a video
    // view without a check, so pass only these three kinds.
    engine::UiRect* Show(engine::SceneObject& view) {
        if (auto* icon = view.Get<TamberAdsIcon>()) {
            icon->CreateAd(Manager(), "Lumber Rush", "https://s.test");
            // The icon's frame is the rectangle of its download button, so the whole tile is also
            // its tap target.
            return icon->Components.DownloadBtn->Owner().Get<engine::UiRect>();
        }
        if (auto* native = view.Get<TamberAdsNative>()) {
            native->CreateAdWithPosition(Manager(), 5.0f, 5.0f, "Lumber Rush", "promo", "https://s.test");
            return native->NativeObject.Get();
        }
        auto* video = view.Get<TamberAdsVideo>();
        video->CreateAdWithPosition(5.0f, 5.0f, Clip("two.mp4", 2), "Lumber Rush", "https://s.test", Manager());
        return video->VideoObject.Get();
    }
};

// The view's own size is measured first, then the ad is shown and its rectangle is compared with
// the slot's, both in screen pixels from the same layout. The slot has to exist under the right
// name before Show, since showing is what moves the ad into it.
TEST_F(SlotTest, AnAdFillsTheSlotItsScreenKeepsScaledToFitCentredAndTappable) {
    const std::vector<SlotCase> cases = {
        {"IconAd", "Landscape", {1280, 720}, {-480, 40}, {150, 300}},  // narrower than the tile: scaled down
        {"IconAd", "Portrait", {720, 1280}, {0, 420}, {400, 160}},     // lower: scaled down the other way
        {"VideoAd", "Landscape", {1600, 720}, {560, 40}, {200, 400}},
        {"VideoAd", "Portrait", {720, 1600}, {0, -480}, {500, 300}},   // larger than the frame: kept at its size
        {"NativeAd", "Landscape", {1280, 720}, {0, -150}, {560, 300}}, // the loading screen's lower half
    };
    for (const SlotCase& c : cases) {
        SCOPED_TRACE(std::string(c.View) + " " + c.Orientation);
        World().GetScreen() = c.Screen;
        const std::string slotName = std::string(c.View) + "Slot";
        engine::SceneObject& slot = MakeSlot(World(), slotName.c_str(), c.Position, c.Size);
        engine::SceneObject& view = Build(c.View, c.Orientation);
        engine::UiNode before;
        engine::UiRect* frame = nullptr;
        // The frame is looked up before Show so that its template size can be kept in `before`.
        // Show must later return this same element, or the two measurements would not be
        // comparable.
        if (auto* icon = view.Get<TamberAdsIcon>()) frame = icon->Components.DownloadBtn->Owner().Get<engine::UiRect>();
        if (auto* video = view.Get<TamberAdsVideo>()) frame = video->VideoObject.Get();
        engine::SceneObject* tap = frame ? &frame->Owner() : nullptr;
        if (auto* native = view.Get<TamberAdsNative>()) {
            frame = native->NativeObject.Get();
            tap = &native->Components.DownloadBtn->Owner(); // the card's Install button
        }
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(engine::FindUiNode(World().GetScreen(), frame->Owner(), before));
        ASSERT_EQ(Show(view), frame);
        engine::UiNode placed, room;
        ASSERT_TRUE(engine::FindUiNode(World().GetScreen(), frame->Owner(), placed));
        ASSERT_TRUE(engine::FindUiNode(World().GetScreen(), slot, room));
        // Inside the slot, touching it on one axis, centred, its shape kept.
        EXPECT_GE(placed.Rect.Min.x, room.Rect.Min.x - 0.5f);
        EXPECT_GE(placed.Rect.Min.y, room.Rect.Min.y - 0.5f);
        EXPECT_LE(placed.Rect.Max.x, room.Rect.Max.x + 0.5f);
        EXPECT_LE(placed.Rect.Max.y, room.Rect.Max.y + 0.5f);
        // The space left over on each axis. An ad scaled to fit leaves about none on the axis that
        // limits it.
        const glm::vec2 gap = room.Rect.Size() - placed.Rect.Size();
        // Tells an ad that fitted as it was from one that had to shrink. In a 150 x 300 room, a
        // 100 x 100 frame leaves a gap of (50, 200); 50 is over 10 and 300 is over 100, so its
        // size must be unchanged. A 200 x 200 frame shrinks to 150 x 150 and leaves (0, 150), so
        // the smaller gap must be under a pixel.
        if (gap.x > before.Rect.Size().x * 0.1f && room.Rect.Size().y > before.Rect.Size().y) {
            // Room to spare: drawn at its own size, not blown up.
            EXPECT_NEAR(placed.Rect.Size().x, before.Rect.Size().x, 0.5f);
            EXPECT_NEAR(placed.Rect.Size().y, before.Rect.Size().y, 0.5f);
        } else {
            EXPECT_LT(std::min(gap.x, gap.y), 1.0f);
        }
        const glm::vec2 centre = (placed.Rect.Min + placed.Rect.Max) * 0.5f;
        const glm::vec2 slotCentre = (room.Rect.Min + room.Rect.Max) * 0.5f;
        EXPECT_NEAR(centre.x, slotCentre.x, 0.5f);
        EXPECT_NEAR(centre.y, slotCentre.y, 0.5f);
        // Width over height must survive the scaling: 200 x 100 drawn as 100 x 50 is 2 both times.
        EXPECT_NEAR(placed.Rect.Size().x / placed.Rect.Size().y, before.Rect.Size().x / before.Rect.Size().y, 0.01f);
        EXPECT_TRUE(view.IsSwitchedOn());
        EXPECT_TRUE(Tappable(*tap)) << engine::CheckClick(World(), World().GetScreen(), *tap).Why;
        // Shown again (the next creative), it stays where it is.
        Show(view);
        // Measured afresh to catch a scale applied on top of the last one: an ad halved on each
        // showing would be a quarter of its size by now.
        engine::UiNode again;
        ASSERT_TRUE(engine::FindUiNode(World().GetScreen(), frame->Owner(), again));
        EXPECT_NEAR(again.Rect.Min.x, placed.Rect.Min.x, 0.5f);
        EXPECT_NEAR(again.Rect.Size().y, placed.Rect.Size().y, 0.5f);
        World().Destroy(&view);
        // Destroys the canvas with the slot below it. Several cases share a slot name, so a slot
        // left behind could be picked up by the next case.
        World().Destroy(&slot.GetTransform().Parent()->Owner());
        Step();
    }
}

// The 60 x 40 slot is too small for either ad. The view is expected to switch itself off and to
// log the slot's name and size.
TEST_F(SlotTest, AScreenWithNoRoomForAnAdShowsNoneAndSaysWhy) {
    World().GetScreen() = {1024, 768};
    for (const char* name : {"IconAd", "VideoAd"}) {
        SCOPED_TRACE(name);
        // Emptied for each view, so that a message found below was logged by this showing.
        engine::Log::ClearHistory();
        engine::SceneObject& slot =
            MakeSlot(World(), name == std::string("IconAd") ? "IconAdSlot" : "VideoAdSlot", {0, 0}, {60, 40});
        engine::SceneObject& view = Build(name);
        Show(view);
        EXPECT_FALSE(view.IsSwitchedOn());
        if (auto* icon = view.Get<TamberAdsIcon>()) {
            // The icon must not have been given a picture either, although Show passed it a
            // complete ad.
            EXPECT_EQ(icon->Components.Icon->Texture, nullptr);
            EXPECT_TRUE(engine::Log::Contains("TamberAds: no icon ad on this screen: its slot 'IconAdSlot' is 60 x 40"));
        } else {
            EXPECT_TRUE(engine::Log::Contains("TamberAds: no video ad on this screen: its slot 'VideoAdSlot' is 60 x 40"));
        }
        World().Destroy(&view);
        World().Destroy(&slot.GetTransform().Parent()->Owner());
        Step();
    }
}

// No object named IconAdSlot is made here, so the view finds nothing to move into. The corners are
// compared exactly and not within half a pixel, because the tile's layout should not be touched at
// all.
TEST_F(SlotTest, AScreenWithoutASlotLeavesTheAdWhereItsTemplatePutsIt) {
    World().GetScreen() = {1280, 720};
    engine::SceneObject& view = Build("IconAd");
    auto& tile = view.Get<TamberAdsIcon>()->Components.DownloadBtn->Owner();
    engine::UiNode before, after;
    ASSERT_TRUE(engine::FindUiNode(World().GetScreen(), tile, before));
    Show(view);
    ASSERT_TRUE(engine::FindUiNode(World().GetScreen(), tile, after));
    EXPECT_TRUE(view.IsSwitchedOn());
    EXPECT_EQ(after.Rect.Min, before.Rect.Min);
    EXPECT_EQ(after.Rect.Max, before.Rect.Max);
}

} // namespace
} // namespace Tamberworks::TamberAds
