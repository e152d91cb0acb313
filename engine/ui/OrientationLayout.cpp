#include "engine/ui/OrientationLayout.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/UiRect.h"

namespace engine {
namespace {

UiPlacement PlacementOf(const UiRect& rect) {
    return {rect.AnchorLow, rect.AnchorHigh, rect.Pivot, rect.PivotOffset, rect.SizeOverAnchors};
}

void Place(UiRect& rect, const UiPlacement& placement) {
    rect.AnchorLow = placement.AnchorLow;
    rect.AnchorHigh = placement.AnchorHigh;
    rect.Pivot = placement.Pivot;
    rect.PivotOffset = placement.PivotOffset;
    rect.SizeOverAnchors = placement.SizeOverAnchors;
}

} // namespace

void OrientationLayout::OnCreate() {
    if (auto* rect = Owner().Get<UiRect>()) landscape_ = PlacementOf(*rect);
    Apply();
}

void OrientationLayout::OnFrame(double /*dt*/) {
    Apply();
}

void OrientationLayout::Apply() {
    auto* rect = Owner().Get<UiRect>();
    if (!rect) return;
    const Screen& screen = GetWorld().GetScreen();
    const bool portrait = screen.Height > screen.Width;
    if (portrait == portraitShown_) return;
    // Code may have moved the element since (a highlight reparented, a tween):
    // what it did in this orientation is kept for the way back.
    if (portraitShown_)
        Portrait = PlacementOf(*rect);
    else
        landscape_ = PlacementOf(*rect);
    Place(*rect, portrait ? Portrait : landscape_);
    portraitShown_ = portrait;
}

} // namespace engine
