#include "crosspromo/views/private/ViewPlacement.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRect.h"

#include <algorithm>
#include <fmt/format.h>

namespace Tamberworks::TamberAds {

namespace {

const engine::UiRect* FindSlot(const engine::World& world, std::string_view slotName) {
    for (const engine::UiRect* rect : world.FindAll<engine::UiRect>())
        if (rect->Owner().Name() == slotName && rect->Owner().IsSwitchedOn()) return rect;
    return nullptr;
}

// The ad's size in its own reference units: what its template was drawn for.
glm::vec2 DesignedSize(const engine::UiRect& frame, const engine::UiNode& node) {
    return node.Scale > 0.0f ? node.Rect.Size() / node.Scale : frame.SizeOverAnchors;
}

} // namespace

bool PlaceViewAt(engine::UiRect& rect, glm::vec2 screenPoint) {
    const engine::Screen& screen = rect.GetWorld().GetScreen();
    engine::UiNode own;
    if (!engine::FindUiNode(screen, rect.Owner(), own) || own.Scale <= 0.0f) return false;

    // The parent's rectangle: the canvas covers the whole screen, any other
    // element has its own layout.
    glm::vec2 parentLow{0.0f};
    if (engine::Transform* parent = rect.GetTransform().Parent()) {
        engine::UiNode parentNode;
        if (engine::FindUiNode(screen, parent->Owner(), parentNode)) parentLow = parentNode.Rect.Min;
    }
    rect.SizeOverAnchors = own.Rect.Size() / own.Scale;
    rect.AnchorLow = rect.AnchorHigh = glm::vec2(0.0f);
    rect.PivotOffset = (screenPoint - parentLow) / own.Scale;
    return true;
}

SlotRoom RoomInSlot(const engine::World& world, const engine::UiRect& frame, std::string_view slotName,
                    std::string* why) {
    const engine::UiRect* slot = FindSlot(world, slotName);
    if (!slot) return SlotRoom::NoSlot;
    const engine::Screen& screen = world.GetScreen();
    engine::UiNode slotNode, frameNode;
    if (!engine::FindUiNode(screen, slot->Owner(), slotNode) || slotNode.Scale <= 0.0f ||
        !engine::FindUiNode(screen, frame.Owner(), frameNode)) {
        if (why) *why = fmt::format("its slot '{}' is not laid out on the screen", slotName);
        return SlotRoom::NoRoom;
    }
    // Both in the slot's reference units, so the answer is the same for a
    // view already fitted to another shape.
    const glm::vec2 room = slotNode.Rect.Size() / slotNode.Scale;
    const glm::vec2 wanted = DesignedSize(frame, frameNode);
    if (wanted.x <= 0.0f || wanted.y <= 0.0f) return SlotRoom::Room;
    const float scale = std::min(room.x / wanted.x, room.y / wanted.y);
    if (scale >= SmallestAdScale) return SlotRoom::Room;
    if (why)
        *why = fmt::format("its slot '{}' is {:.0f} x {:.0f} units on this {} x {} screen, and the ad wants at "
                           "least {:.0f} x {:.0f}",
                           slotName, room.x, room.y, screen.Width, screen.Height, wanted.x * SmallestAdScale,
                           wanted.y * SmallestAdScale);
    return SlotRoom::NoRoom;
}

bool FitViewIntoSlot(engine::UiRect& frame, std::string_view slotName) {
    engine::World& world = frame.GetWorld();
    if (RoomInSlot(world, frame, slotName) != SlotRoom::Room) return false;
    const engine::UiRect* slot = FindSlot(world, slotName);
    auto* canvas = frame.Owner().FindAbove<engine::Canvas>();
    engine::UiNode slotNode, frameNode;
    if (!slot || !canvas || !engine::FindUiNode(world.GetScreen(), slot->Owner(), slotNode) ||
        !engine::FindUiNode(world.GetScreen(), frame.Owner(), frameNode))
        return false;
    const glm::vec2 room = slotNode.Rect.Size();
    const glm::vec2 now = frameNode.Rect.Size();
    const glm::vec2 wanted = DesignedSize(frame, frameNode);
    if (now.x <= 0.0f || now.y <= 0.0f || wanted.x <= 0.0f || wanted.y <= 0.0f) return false;
    // Shrunk to fit, never grown past the size it was drawn for.
    const glm::vec2 roomUnits = room / slotNode.Scale;
    const float fit = std::min({1.0f, roomUnits.x / wanted.x, roomUnits.y / wanted.y});
    const glm::vec2 size = wanted * fit * slotNode.Scale;
    // The view has a canvas of its own: scaling it scales the ad and every
    // part of it alike (a smaller reference size draws each unit larger).
    canvas->DesignSize /= size.x / now.x;
    const glm::vec2 low = slotNode.Rect.Min + (room - size) * 0.5f;
    return PlaceViewAt(frame, low + size * frame.Pivot);
}

bool TakeSlot(engine::SceneObject& view, std::string_view slotName, std::string_view adName) {
    engine::UiRect* frame = nullptr;
    for (engine::Transform* child : view.GetTransform().Children())
        if ((frame = child->Owner().Get<engine::UiRect>())) break;
    if (!frame) return true;
    // Laid out only when on: a view hidden on the last screen is measured afresh.
    view.SetSwitchedOn(true);
    std::string why;
    switch (RoomInSlot(view.GetWorld(), *frame, slotName, &why)) {
    case SlotRoom::NoSlot:
        return true;
    case SlotRoom::Room:
        FitViewIntoSlot(*frame, slotName);
        return true;
    case SlotRoom::NoRoom:
        break;
    }
    engine::Log::Warning(fmt::format("TamberAds: no {} ad on this screen: {}", adName, why));
    view.SetSwitchedOn(false);
    return false;
}

} // namespace Tamberworks::TamberAds
