#pragma once
// Where an ad view goes on the screen.
//
// PlaceViewAt moves an ad view's layout rectangle so that its pivot sits at a
// point of the screen, as a position given in screen pixels (origin at the
// lower left, the UI layout's convention) asks. The rectangle keeps its size
// on screen; it is re-anchored at its parent's lower-left corner so the point
// holds whatever anchors the template gave it.
//
// A screen that shows an ad keeps a slot for it in its own layout: an element
// named after the ad ("IconAdSlot", "VideoAdSlot", "NativeAdSlot"), placed
// where no button is in each orientation. The ad is fitted into the slot,
// scaled to it keeping its shape, so it never lands on the screen's buttons.

#include <glm/vec2.hpp>

#include <string>
#include <string_view>

namespace engine {
class SceneObject;
class UiRect;
class World;
} // namespace engine

namespace Tamberworks::TamberAds {

// False (and nothing moved) when the rectangle is not laid out on the screen:
// inactive, or not under a screen canvas.
bool PlaceViewAt(engine::UiRect& rect, glm::vec2 screenPoint);

// An ad shown at less than this share of its designed size (in the screen's
// reference units) cannot be read or tapped: the screen has no room for it.
inline constexpr float SmallestAdScale = 0.5f;

enum class SlotRoom {
    NoSlot, // the screen keeps no slot for this ad: the view keeps its own placement
    Room,   // the slot takes the ad at SmallestAdScale or more
    NoRoom, // the slot is too small in this shape (or not laid out): show no ad
};

// Whether the active screen has room for `frame` (an ad view's drawn
// rectangle) in its slot named `slotName`; on NoRoom, `why` says how small.
SlotRoom RoomInSlot(const engine::World& world, const engine::UiRect& frame, std::string_view slotName,
                    std::string* why = nullptr);

// Scales the view's canvas so that `frame` fits its slot, and centres it
// there. False when there is no slot or no room (nothing changed).
bool FitViewIntoSlot(engine::UiRect& frame, std::string_view slotName);

// What a view does before it shows: its frame (the first element below its
// canvas `view`) fitted into the screen's slot for it. False when the screen
// has no room for it in this shape: the view is switched off and the reason
// logged, and it must not count as shown. True, and the view left where its
// template puts it, when the screen keeps no slot.
bool TakeSlot(engine::SceneObject& view, std::string_view slotName, std::string_view adName);

} // namespace Tamberworks::TamberAds
