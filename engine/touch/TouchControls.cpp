/*
 * Turns the frame's pointer events into button answers by name and one stick deflection. OnInput
 * empties the three event lists, replays the pointer events in order through hit testing, drops a
 * held button that is no longer live, and then updates the stick. The lists last until the next
 * OnInput, while held_ and stick_ carry over between frames. Controls are kept as Refs and checked
 * for null on use, so one destroyed in between simply stops matching.
 */
#include "engine/touch/TouchControls.h"

#include "engine/base/Assert.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/touch/TouchButton.h"
#include "engine/touch/TouchStick.h"
#include "engine/ui/UiHitTest.h"

#include <algorithm>

namespace engine {

namespace {

bool Named(const std::vector<Ref<TouchButton>>& buttons, std::string_view name) {
    return std::any_of(buttons.begin(), buttons.end(), [name](const Ref<TouchButton>& ref) {
        const TouchButton* button = ref.Get();
        return button && button->ControlName == name;
    });
}

// The knob sits at the deflection, in the canvas's reference units.
void ShowKnob(TouchStick& stick, const UiNode& node) {
    // Deflection times radius is in screen pixels, and dividing by Scale gives reference units:
    // 0.5 of an 80 pixel radius at scale 2 moves the knob 20 units. The Scale test also guards
    // that division.
    if (UiRect* knob = stick.Knob.Get(); knob && node.Scale > 0.0f)
        knob->PivotOffset = stick.Deflection() * StickRadius(node) / node.Scale;
}

} // namespace

bool TouchControls::WasPressed(std::string_view controlName) const {
    return Named(pressed_, controlName);
}

bool TouchControls::IsHeld(std::string_view controlName) const {
    const TouchButton* button = held_.Get();
    return button && button->ControlName == controlName;
}

bool TouchControls::WasReleased(std::string_view controlName) const {
    return Named(released_, controlName);
}

bool TouchControls::WasClicked(std::string_view controlName) const {
    return Named(clicked_, controlName);
}

// Buttons already in the wanted state are counted too, so 0 means none was found by that name.
int TouchControls::SetEnabled(World& world, std::string_view controlName, bool enabled) {
    int count = 0;
    for (TouchButton* button : world.FindAll<TouchButton>(true)) {
        if (button->ControlName != controlName) continue;
        button->SetEnabled(enabled);
        ++count;
    }
    return count;
}

void TouchControls::OnInput(World& world) {
    pressed_.clear();
    released_.clear();
    clicked_.clear();
    Input& input = world.GetInput();
    // Look motion made while a control held the pointer dragged the control, not the view.
    const auto& events = input.PointerEvents();
    for (size_t i = 0; i < events.size(); ++i) {
        // Tested before event i is applied, so part i is judged by what was held leading up to it.
        // With a press at index 0 and a release at index 1, only part 1 is dropped.
        if (held_ || stick_) input.DiscardLookPart(i);
        if (events[i].Type == InputEvent::Kind::PointerDown)
            Press(world, events[i].Position);
        else
            Release(world, events[i].Position);
    }
    // The motion after the last event. It comes before the liveness check, so a control that has
    // just died still keeps this part from turning the view.
    if (held_ || stick_) input.DiscardLookPart(events.size());
    // Disabled, hidden or destroyed while held: let go, but it was no release of the player's.
    if (const TouchButton* button = held_.Get(); !button || !button->IsLive()) held_.Reset();
    UpdateStick(world);
}

void TouchControls::Press(World& world, glm::vec2 point) {
    const auto hit = HitTest(world, world.GetScreen(), point);
    if (!hit || !hit->Node.Interactable) return;
    // The button is tried first; if there is none above the hit object, or it is not live, a stick
    // above it may take the press.
    if (TouchButton* button = hit->Object->FindAbove<TouchButton>(); button && button->IsLive()) {
        held_ = button;
        pressed_.emplace_back(button);
    } else if (TouchStick* stick = hit->Object->FindAbove<TouchStick>(); stick && stick->IsLive()) {
        stick_ = stick;
    }
}

void TouchControls::Release(World& world, glm::vec2 point) {
    // Both holds end before any hit test, so letting go works wherever the pointer is. A click
    // also needs the element hit to lead up to the same button.
    stick_.Reset();
    TouchButton* button = held_.Get();
    held_.Reset();
    if (!button) return;
    released_.emplace_back(button);
    const auto hit = HitTest(world, world.GetScreen(), point);
    if (hit && hit->Object->FindAbove<TouchButton>() == button) clicked_.emplace_back(button);
}

void TouchControls::UpdateStick(World& world) {
    TouchStick* stick = stick_.Get();
    UiNode node;
    if (stick && (!stick->IsLive() || !FindUiNode(world.GetScreen(), stick->Owner(), node))) {
        stick_.Reset();
        stick = nullptr;
    }
    // The stick let go this frame (or since) comes back to rest.
    if (TouchStick* previous = shown_.Get(); previous && previous != stick) {
        previous->deflection_ = glm::vec2(0.0f);
        if (FindUiNode(world.GetScreen(), previous->Owner(), node)) ShowKnob(*previous, node);
        shown_.Reset();
    }
    deflection_ = glm::vec2(0.0f);
    if (stick) {
        // node may hold the previous stick's layout by now, so it is looked up again.
        FindUiNode(world.GetScreen(), stick->Owner(), node);
        // Uses the pointer's current position rather than the events, so a stick pressed and let
        // go within one frame gives no deflection.
        deflection_ = engine::StickDeflection(node, stick->DeadZone, world.GetInput().PointerPosition());
        stick->deflection_ = deflection_;
        ShowKnob(*stick, node);
        shown_ = stick;
    }
    // Sent every frame, zero included, so Input does not keep the deflection of a stick that was
    // let go.
    world.GetInput().SetScreenStick(deflection_);
}

TouchControls& TouchControlsOf(World& world) {
    return world.GetTouch();
}

float ControlOpacity(const SceneObject& object) {
    const auto* button = object.FindAbove<TouchButton>();
    const auto* stick = object.FindAbove<TouchStick>();
    // The || binds tighter than the ?:, so either control being disabled is enough to dim the
    // object.
    return (button && !button->Enabled()) || (stick && !stick->Enabled()) ? DisabledControlOpacity : 1.0f;
}

} // namespace engine
