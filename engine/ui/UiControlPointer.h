#pragma once
// Turns the frame's pointer input into slider drags and drop-down choices, as
// UiPointer turns it into button clicks, through the same hit testing: what a
// press reaches is what is drawn on top.
//
// Sliders: a press on a live, interactable slider grabs it. A press on the
// handle leaves the value where it is and moves it as far as the pointer
// moves (grabbing the handle off centre does not make it jump); a press
// elsewhere on the slider moves the value to the pointer at once. While the pointer is held the value follows
// it along the track, and the release sets it a last time.
//
// Drop-downs: a press and a release on the same part act, as for a button: on
// a closed drop-down it opens the list; on an option it selects it and closes
// the list; on the catcher around the list it closes the list.

#include "engine/input/InputEvent.h"
#include "engine/core/Object.h"

#include <glm/vec2.hpp>

namespace engine {

class DropDown;
class Slider;
class World;
struct UiHit;

// Fed by UiPointer one pointer event at a time, after the event's click (if
// any) has been raised, so the controls see the screen as it is at that event.
class UiControlPointer {
public:
    void OnPointerEvent(World& world, const InputEvent& event);
    // After the frame's events: a held slider follows the pointer's latest position.
    void FollowHeld(World& world);

private:
    // What a hit lands on: a slider, or a drop-down and which of its parts.
    struct Target {
        Slider* Dragged = nullptr;
        DropDown* Control = nullptr;
        int Part = 0; // an option index, a DropDownPart constant, or Closed
    };
    static constexpr int Closed = -3; // the drop-down itself, its list not shown

    static Target TargetOf(const UiHit& hit);
    void Press(World& world, glm::vec2 point);
    void Release(World& world, glm::vec2 point);
    void Follow(World& world, glm::vec2 point);

    Ref<Slider> dragged_;
    float grabOffset_ = 0.0f; // the value's place on the track minus the pointer, when held by the handle
    Ref<DropDown> pressedControl_;
    int pressedPart_ = 0;
};

} // namespace engine
