// The shipped view templates, in both orientations, on a screen of that
// orientation: each loads without a warning, carries its view on the root
// with every element the view fills bound, puts the video players' pictures
// on the view's picture, and lays out on the screen with its tap targets
// reachable by a finger.

#include "tests/crosspromo/views/ViewsFixture.h"

#include "crosspromo/views/TamberAdsBanner.h"
#include "crosspromo/views/TamberAdsIcon.h"
#include "crosspromo/views/TamberAdsInterstitial.h"
#include "crosspromo/views/TamberAdsInterstitialVideo.h"
#include "crosspromo/views/TamberAdsNative.h"
#include "crosspromo/views/TamberAdsNativeVideo.h"
#include "crosspromo/views/TamberAdsVideo.h"

#include "engine/ui/UiLayout.h"

#include <functional>

namespace Tamberworks::TamberAds {
namespace {

using test::ViewsTest;

// The elements a view fills, by field name, and whether each is bound.
using Bindings = std::vector<std::pair<std::string, bool>>;

// Picks the named fields out of the full table of bindings. The result follows the table's order
// and not that of `fields`: asking for {"DownloadBtn", "Name"} gives Name first. A name that is
// not in the table adds nothing and so checks nothing, which means the spelling here and in the
// callers' lists has to match.
Bindings Of(const TamberAdData& d, const std::vector<std::string>& fields) {
    const std::vector<std::pair<std::string, bool>> all = {{"Name", bool(d.Name)},
                                                           {"PromoText", bool(d.PromoText)},
                                                           {"Icon", bool(d.Icon)},
                                                           {"AdBG", bool(d.AdBG)},
                                                           {"AdImage", bool(d.AdImage)},
                                                           {"RateStarsFill", bool(d.RateStarsFill)},
                                                           {"RateStarsValue", bool(d.RateStarsValue)},
                                                           {"CloseBtn", bool(d.CloseBtn)},
                                                           {"CloseFill", bool(d.CloseFill)},
                                                           {"DownloadBtn", bool(d.DownloadBtn)}};
    Bindings picked;
    for (const auto& [name, bound] : all) {
        for (const std::string& field : fields)
            if (field == name) picked.emplace_back(name, bound);
    }
    return picked;
}

// One template's expectations. The members are functions of the built root because the table is
// made before any view exists, and each orientation builds a fresh one.
struct Shape {
    std::string Name;
    // The bindings, the video player's picture (none without a video), the elements a finger must reach.
    std::function<Bindings(engine::SceneObject&)> Bound;
    // Left null for templates without a video; the test then skips the check of the player.
    std::function<engine::TextureImage*(engine::SceneObject&)> Picture;
    std::function<std::vector<const engine::SceneObject*>(engine::SceneObject&)> Taps;
};

// Passes null through, so that an unbound element reaches the test as a null target and fails
// there with the template named, instead of being dereferenced while the list is built.
const engine::SceneObject* ObjectOf(const engine::Component* c) {
    return c ? &c->Owner() : nullptr;
}

// The table of templates, each name being also the file name that Build loads. The lambdas copy
// the field lists they need, because `all` and `card` are locals that are gone by the time the
// test calls them.
std::vector<Shape> Shapes() {
    const std::vector<std::string> all = {"Name",      "PromoText",     "Icon",           "AdBG",
                                          "AdImage",   "RateStarsFill", "RateStarsValue", "CloseBtn",
                                          "CloseFill", "DownloadBtn"};
    // The native cards sit inside a screen, so the full list is cut down by AdBG, CloseBtn and
    // CloseFill, which are not expected to be bound on them.
    const std::vector<std::string> card = {"Name",          "PromoText",      "Icon",       "AdImage",
                                           "RateStarsFill", "RateStarsValue", "DownloadBtn"};
    return {
        {"IconAd",
         [](engine::SceneObject& o) {
             // The icon keeps its elements in an IconData and not in a TamberAdData, so its
             // bindings are listed here instead of being picked by Of.
             const IconData& d = o.Get<TamberAdsIcon>()->Components;
             return Bindings{{"Name", bool(d.Name)},
                             {"Icon", bool(d.Icon)},
                             {"RateStarsFill", bool(d.RateStarsFill)},
                             {"RateStarsValue", bool(d.RateStarsValue)},
                             {"DownloadBtn", bool(d.DownloadBtn)}};
         },
         nullptr,
         [](engine::SceneObject& o) {
             return std::vector<const engine::SceneObject*>{
                 ObjectOf(o.Get<TamberAdsIcon>()->Components.DownloadBtn.Get())};
         }},
        {"BannerAd",
         [](engine::SceneObject& o) {
             return Of(o.Get<TamberAdsBanner>()->Components,
                       {"Name", "PromoText", "Icon", "RateStarsFill", "RateStarsValue", "DownloadBtn"});
         },
         nullptr,
         [](engine::SceneObject& o) {
             // The banner's close element is reached by its path in the template and not through a
             // bound field. Both steps are dereferenced at once, so the template has to keep the
             // names "Strip" and "Close".
             return std::vector<const engine::SceneObject*>{
                 ObjectOf(o.Get<TamberAdsBanner>()->Components.DownloadBtn.Get()),
                 &o.GetTransform().FindChild("Strip")->FindChild("Close")->Owner()};
         }},
        {"InterstitialAd",
         [all](engine::SceneObject& o) { return Of(o.Get<TamberAdsInterstitial>()->Components, all); },
         nullptr,
         [](engine::SceneObject& o) {
             const TamberAdData& d = o.Get<TamberAdsInterstitial>()->Components;
             return std::vector<const engine::SceneObject*>{ObjectOf(d.DownloadBtn.Get()),
                                                            ObjectOf(d.CloseBtn.Get())};
         }},
        {"InterstitialVideoAd",
         [all](engine::SceneObject& o) {
             auto* view = o.Get<TamberAdsInterstitialVideo>();
             // The shared elements come from Of; the three below are fields of the view itself,
             // outside Components, and are appended by hand.
             Bindings b = Of(view->Components, all);
             b.emplace_back("LoaderPanel", bool(view->LoaderPanel));
             b.emplace_back("ReplayButton", bool(view->ReplayButton));
             b.emplace_back("VideoTimer", bool(view->VideoTimer));
             return b;
         },
         [](engine::SceneObject& o) { return o.Get<TamberAdsInterstitialVideo>()->Components.AdImage.Get(); },
         [](engine::SceneObject& o) {
             auto* view = o.Get<TamberAdsInterstitialVideo>();
             // ReplayButton already refers to a scene object, unlike the two buttons, which are
             // components and need ObjectOf to reach theirs.
             return std::vector<const engine::SceneObject*>{ObjectOf(view->Components.DownloadBtn.Get()),
                                                            ObjectOf(view->Components.CloseBtn.Get()),
                                                            view->ReplayButton.Get()};
         }},
        {"NativeAd",
         [card](engine::SceneObject& o) {
             auto* view = o.Get<TamberAdsNative>();
             Bindings b = Of(view->Components, card);
             b.emplace_back("NativeObject", bool(view->NativeObject));
             return b;
         },
         nullptr,
         [](engine::SceneObject& o) {
             return std::vector<const engine::SceneObject*>{
                 ObjectOf(o.Get<TamberAdsNative>()->Components.DownloadBtn.Get())};
         }},
        {"NativeVideoAd",
         [card](engine::SceneObject& o) {
             auto* view = o.Get<TamberAdsNativeVideo>();
             Bindings b = Of(view->Components, card);
             b.emplace_back("NativeObject", bool(view->NativeObject));
             // The loader panel is needed only by the video variant; the rest of this list is the
             // same as for the plain native card.
             b.emplace_back("LoaderPanel", bool(view->LoaderPanel));
             return b;
         },
         [](engine::SceneObject& o) { return o.Get<TamberAdsNativeVideo>()->Components.AdImage.Get(); },
         [](engine::SceneObject& o) {
             return std::vector<const engine::SceneObject*>{
                 ObjectOf(o.Get<TamberAdsNativeVideo>()->Components.DownloadBtn.Get())};
         }},
        {"VideoAd",
         [](engine::SceneObject& o) {
             auto* view = o.Get<TamberAdsVideo>();
             // This view has no Components; it fills just these two. Its picture and button are
             // not fields either, so the functions below search for them by type under the root.
             return Bindings{{"AppName", bool(view->AppName)}, {"VideoObject", bool(view->VideoObject)}};
         },
         [](engine::SceneObject& o) { return o.FindBelow<engine::TextureImage>(); },
         [](engine::SceneObject& o) {
             return std::vector<const engine::SceneObject*>{ObjectOf(o.FindBelow<engine::Button>())};
         }},
    };
}

// Builds every template of the table twice, once for each orientation, and checks in turn the log,
// the bindings, the video target and the taps. The view is never given an ad, so what is tested is
// the template as it ships.
TEST_F(ViewsTest, EveryTemplateIsBoundAndReachableInBothOrientations) {
    for (const char* orientation : {"Landscape", "Portrait"}) {
        // The screen is set before the view is built, so that the template is laid out on the
        // shape it was made for.
        World().GetScreen() =
            std::string(orientation) == "Landscape" ? engine::Screen{1280, 720} : engine::Screen{720, 1280};
        for (const Shape& shape : Shapes()) {
            SCOPED_TRACE(shape.Name + " (" + orientation + ")");
            // Remembers where the log stood before the template is loaded. Only entries from here
            // on are judged, which covers both the loading and the first frame but not what the
            // fixture or an earlier template logged.
            const size_t logged = engine::Log::History().size();
            engine::SceneObject& view = Build(shape.Name, orientation);
            Step();
            for (size_t i = logged; i < engine::Log::History().size(); ++i)
                EXPECT_EQ(engine::Log::History()[i].Level, engine::LogLevel::Info)
                    << engine::Log::History()[i].Text;
            // EXPECT and not ASSERT, so one run names all the unbound fields of a template.
            for (const auto& [field, bound] : shape.Bound(view))
                EXPECT_TRUE(bound) << field << " is not bound";
            if (shape.Picture) {
                // The player has to be on the root, beside the view. A missing one ends the test,
                // since its target is read next.
                const auto* player = view.Get<engine::VideoPlayer>();
                ASSERT_NE(player, nullptr) << "no video player on the root";
                // Compares addresses: the player must draw into the very image the view shows, not
                // into another one like it.
                EXPECT_EQ(player->Target(), shape.Picture(view)) << "the pictures go elsewhere";
            }
            for (const engine::SceneObject* target : shape.Taps(view)) {
                ASSERT_NE(target, nullptr);
                // Hidden parts (a close before its countdown, the replay) are checked shown.
                const bool was = target->IsSwitchedOn();
                // The table hands out const pointers, as tapping needs no more; the cast is for
                // this brief switch alone.
                const_cast<engine::SceneObject*>(target)->SetSwitchedOn(true);
                EXPECT_TRUE(Tappable(*target))
                    << target->Name() << ": "
                    << engine::CheckClick(World(), World().GetScreen(), *target).Why;
                // Put back at once, so that a part shown only for its own check cannot cover the
                // next target in the list.
                const_cast<engine::SceneObject*>(target)->SetSwitchedOn(was);
            }
            // Removed before the next template is built, which would otherwise share the screen
            // with this one and could lose its taps to it.
            World().Destroy(&view);
            Step();
        }
    }
}

} // namespace
} // namespace Tamberworks::TamberAds
