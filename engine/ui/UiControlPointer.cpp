/*
 * Runs sliders and drop-downs from pointer events. A press resolves the topmost hit to one control
 * and remembers it, and later events work from that memory. A drag therefore goes on when the
 * pointer leaves the slider, while a drop-down acts only if the release resolves to the same
 * control and part. Each press first clears what the last one left, so a slider and a drop-down
 * are not held together.
 */
#include "engine/ui/UiControlPointer.h"

#include "engine/core/World.h"
#include "engine/ui/DropDown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiHitTest.h"
#include "engine/ui/UiRect.h"

namespace engine {

namespace {

SceneObject* ParentOf(const SceneObject& object) {
    Transform* parent = object.GetTransform().Parent();
    return parent ? &parent->Owner() : nullptr;
}

} // namespace

UiControlPointer::Target UiControlPointer::TargetOf(const UiHit& hit) {
    Target target;
    // The nearest control above the hit graphic takes it: a row of an open
    // list belongs to its drop-down even inside a slider's panel.
    for (SceneObject* o = hit.Object; o; o = ParentOf(*o)) {
        // A list part ends the climb even when its drop-down is gone or not live. The target then
        // stays empty and the press is not handed to a slider further up.
        if (const auto* part = o->Get<DropDownPart>()) {
            DropDown* control = part->Control.Get();
            if (control && control->IsLive()) {
                target.Control = control;
                target.Part = part->Option;
            }
            return target;
        }
        if (auto* slider = o->Get<Slider>()) {
            // A slider that cannot be used still ends the climb, so a press on it does nothing
            // instead of reaching a control around it.
            if (slider->IsLive() && slider->Interactable && hit.Node.Interactable) target.Dragged = slider;
            return target;
        }
        if (auto* control = o->Get<DropDown>()) {
            if (control->IsLive() && control->Interactable && hit.Node.Interactable) {
                target.Control = control;
                target.Part = Closed;
            }
            return target;
        }
    }
    return target;
}

void UiControlPointer::OnPointerEvent(World& world, const InputEvent& event) {
    if (event.Type == InputEvent::Kind::PointerDown)
        Press(world, event.Position);
    else if (event.Type == InputEvent::Kind::PointerUp)
        Release(world, event.Position);
}

void UiControlPointer::FollowHeld(World& world) {
    const Input& input = world.GetInput();
    if (dragged_ && input.PointerHeld()) Follow(world, input.PointerPosition());
}

void UiControlPointer::Press(World& world, glm::vec2 point) {
    dragged_.Reset();
    pressedControl_.Reset();
    const auto hit = HitTest(world, world.GetScreen(), point);
    if (!hit) return;
    const Target target = TargetOf(*hit);
    if (Slider* slider = target.Dragged) {
        dragged_ = slider;
        grabOffset_ = 0.0f;
        // Held by the handle, the value moves by as much as the pointer does, from where it is.
        const UiRect* handle = slider->Handle.Get();
        UiNode track;
        // With a track from x = 100, 200 wide, and the value at half, the value's place is 200. A
        // press at 205 stores an offset of -5, and Follow then computes (205 - 5 - 100) / 200 =
        // 0.5, the value it already had.
        if (handle && IsSelfOrBelow(*hit->Object, handle->Owner()) &&
            FindUiNode(world.GetScreen(), slider->Track(), track))
            grabOffset_ =
                track.Rect.Min.x + track.Rect.Size().x * slider->FractionOf(slider->Value()) - point.x;
        // Off the handle the offset is still zero, so this same call makes the value jump to the
        // pointer.
        Follow(world, point);
    } else if (target.Control) {
        pressedControl_ = target.Control;
        pressedPart_ = target.Part;
    }
}

void UiControlPointer::Release(World& world, glm::vec2 point) {
    if (dragged_) {
        Follow(world, point);
        dragged_.Reset();
        return;
    }
    DropDown* pressed = pressedControl_.Get();
    pressedControl_.Reset();
    if (!pressed) return;
    const auto hit = HitTest(world, world.GetScreen(), point);
    if (!hit) return;
    const Target target = TargetOf(*hit);
    // Pressing one option and releasing on another chooses neither, because the part numbers
    // differ.
    if (target.Control != pressed || target.Part != pressedPart_) return;
    if (target.Part == Closed) {
        pressed->Open();
    } else if (target.Part >= 0) {
        // Closed first: a listener of the change may look at (or reopen) the list.
        pressed->Close();
        pressed->SetSelected(target.Part);
    } else if (target.Part == DropDownPart::Catcher) {
        pressed->Close();
    }
}

void UiControlPointer::Follow(World& world, glm::vec2 point) {
    Slider* slider = dragged_.Get();
    // A slider that is gone or no longer live ends the drag for good; it does not resume if the
    // slider comes back under a held pointer.
    if (!slider || !slider->IsLive()) {
        dragged_.Reset();
        return;
    }
    UiNode track;
    // While the track has no place on the screen the value rests but the drag is kept, so it can
    // go on later.
    if (!FindUiNode(world.GetScreen(), slider->Track(), track)) return;
    const float width = track.Rect.Size().x;
    // Guards the division below against a track with no width.
    if (width <= 0.0f) return;
    slider->SetValue(slider->ValueAtFraction((point.x + grabOffset_ - track.Rect.Min.x) / width));
}

} // namespace engine
