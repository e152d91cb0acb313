/*
 * Draws the local ad network's state as engine UI. Sync reads the network and, the first time
 * there is something to show, has Build create the banner, the interstitial and the rewarded video
 * under one root, all switched off. From then on Sync only switches those elements and rewrites
 * their texts and the banner's placement. Control goes back through the close buttons, which call
 * the network and leave the panel for a later Sync to hide.
 */
#include "engine/adview/TestAdOverlay.h"

#include "engine/core/SceneLoader.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/services/LocalAdNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiTopLayer.h"

#include <fmt/format.h>

#include <cmath>

namespace engine {
namespace {

// Above any canvas a game is likely to use (the fader sits at 1000).
constexpr int OverlaySortOrder = 30000;

// Anchors at the parent's opposite corners with no extra size make the rect follow the parent's
// size.
UiRect& Fill(SceneObject& object) {
    auto& rect = object.Add<UiRect>();
    rect.AnchorLow = {0.0f, 0.0f};
    rect.AnchorHigh = {1.0f, 1.0f};
    rect.SizeOverAnchors = {0.0f, 0.0f};
    return rect;
}

// Both anchors share one point, so the size is absolute: 1000 wide and twice the font size high,
// 96 for the 48 title. The label lets taps through, or the "X" would take those meant for the
// button under it.
TextLabel& Label(World& world, SceneObject& parent, std::string name, std::string text, glm::vec2 anchor,
                 float size) {
    SceneObject& object = world.CreateObject(std::move(name), &parent.GetTransform());
    auto& rect = object.Add<UiRect>();
    rect.AnchorLow = rect.AnchorHigh = anchor;
    rect.SizeOverAnchors = {1000.0f, size * 2.0f};
    auto& label = object.Add<TextLabel>();
    label.Value = std::move(text);
    label.FontSize = size;
    label.CatchesTaps = false;
    return label;
}

// A full-screen ad: it catches every tap, so nothing of the game behind it can be reached.
SceneObject& Panel(World& world, SceneObject& root, const char* name, glm::vec4 color, const char* title) {
    SceneObject& panel = world.CreateObject(name, &root.GetTransform());
    Fill(panel);
    panel.Add<UiTopLayer>();
    panel.Add<Image>().Color = color;
    Label(world, panel, "Title", title, {0.5f, 0.62f}, 48.0f);
    Label(world, panel, "Notice", "This is a test ad from the local ad network", {0.5f, 0.5f}, 22.0f);
    panel.SetSwitchedOn(false);
    return panel;
}

// Anchor and pivot are both the top right corner, so the negative offset moves the 96-unit square
// 24 units inwards. The listener keeps a reference to the network, which must outlive the button.
void CloseButton(World& world, SceneObject& panel, LocalAdNetwork& network) {
    SceneObject& close = world.CreateObject("Close", &panel.GetTransform());
    auto& rect = close.Add<UiRect>();
    rect.AnchorLow = rect.AnchorHigh = {1.0f, 1.0f};
    rect.Pivot = {1.0f, 1.0f};
    rect.PivotOffset = {-24.0f, -24.0f};
    rect.SizeOverAnchors = {96.0f, 96.0f};
    close.Add<Image>().Color = {0.95f, 0.95f, 0.95f, 1.0f};
    close.Add<Button>().OnClick.AddListener([&network] { network.Close(); });
    TextLabel& x = Label(world, close, "Label", "X", {0.5f, 0.5f}, 40.0f);
    x.Color = {0.1f, 0.1f, 0.1f, 1.0f};
}

} // namespace

void TestAdOverlay::Build(World& world) {
    // The object names here and below form the paths declared in the header, so they must change
    // together.
    SceneObject& root = world.CreateObject(RootName);
    root.Add<Canvas>().SortOrder = OverlaySortOrder;
    world.Scenes().KeepAcrossScenes(root);
    root_ = &root;

    SceneObject& banner = world.CreateObject("Banner", &root.GetTransform());
    // Left unplaced, since Sync sets the whole rect whenever the banner shows.
    banner.Add<UiRect>();
    banner.Add<Image>().Color = {0.16f, 0.36f, 0.78f, 1.0f};
    bannerLabel_ = &Label(world, banner, "Label", "", {0.5f, 0.5f}, 24.0f);
    banner.SetSwitchedOn(false);
    banner_ = &banner;

    SceneObject& interstitial =
        Panel(world, root, "Interstitial", {0.12f, 0.12f, 0.16f, 1.0f}, "Test interstitial");
    CloseButton(world, interstitial, network_);
    interstitial_ = &interstitial;

    SceneObject& video =
        Panel(world, root, "RewardedVideo", {0.08f, 0.2f, 0.12f, 1.0f}, "Test rewarded video");
    countdown_ = &Label(world, video, "Countdown", "", {0.5f, 0.38f}, 32.0f);
    CloseButton(world, video, network_);
    video_ = &video;
}

void TestAdOverlay::Sync(World& world) {
    using FullScreen = LocalAdNetwork::FullScreen;
    const bool banner = network_.BannerShown();
    const FullScreen onScreen = network_.OnScreen();
    if (!root_) {
        if (!banner && onScreen == FullScreen::None) return;
        Build(world);
    }
    SceneObject* strip = banner_.Get();
    if (banner && strip) {
        // Anchors and pivot share the same edge, so the strip grows inwards from it: at the top
        // both are at height 1 and it hangs down.
        const bool top = network_.BannerPosition() == AdBannerTop;
        auto* rect = strip->Get<UiRect>();
        rect->AnchorLow = {0.0f, top ? 1.0f : 0.0f};
        rect->AnchorHigh = {1.0f, top ? 1.0f : 0.0f};
        rect->Pivot = {0.5f, top ? 1.0f : 0.0f};
        rect->PivotOffset = {0.0f, 0.0f};
        rect->SizeOverAnchors = {0.0f, network_.BannerSize() == AdBannerSize::Large ? 100.0f : 60.0f};
        if (TextLabel* label = bannerLabel_.Get())
            label->Value = fmt::format("Test banner ({})", EnumName(network_.BannerSize()));
    }
    SetSwitchedOnIfPresent(banner_, banner);
    // One value decides both panels, so they are never switched on together; the banner is
    // independent of them.
    SetSwitchedOnIfPresent(interstitial_, onScreen == FullScreen::Interstitial);
    SetSwitchedOnIfPresent(video_, onScreen == FullScreen::RewardedVideo);
    if (onScreen == FullScreen::RewardedVideo) {
        if (TextLabel* label = countdown_.Get()) {
            const double left = network_.VideoSecondsLeft();
            // Rounded up, so 4.2 seconds left reads 5 and 0.3 reads 1; 0 is never shown before the
            // reward text replaces it.
            label->Value = left > 0.0 ? fmt::format("Reward in {} s", static_cast<int>(std::ceil(left)))
                                      : std::string("Reward earned: close the video to collect it");
        }
    }
}

} // namespace engine
