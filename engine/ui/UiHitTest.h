#pragma once
// What a tap at a screen point reaches, and whether an element can be clicked,
// with the reason when it cannot (a script that clicks a button by its path is
// told why nothing happened).

#include "engine/ui/UiLayout.h"

#include <functional>
#include <optional>
#include <string>

namespace engine {

class Button;

struct UiHit {
    SceneObject* Object = nullptr; // the topmost graphic that catches taps at the point
    UiNode Node;
};

// The topmost graphic (image, texture image, text or rich text with CatchesTaps) under the
// point whose control groups catch taps; none over empty screen.
std::optional<UiHit> HitTest(const World& world, const Screen& screen, glm::vec2 point);

// The button a tap on this hit would press: the nearest Button on the hit
// object or its parents, if it and its control groups are interactable.
Button* ClickableButton(const UiHit& hit);

struct ClickCheck {
    bool Ok = false;
    glm::vec2 Point{0.0f}; // where to tap: the element's centre
    std::string Why;       // when not Ok
};

// What a tap must reach for a control to take it, as the control's check sees it.
struct TapTarget {
    const SceneObject* Reached = nullptr; // the hit must land on this object or below it
    bool Interactable = true;             // the control's own flag
    std::string Refused;                  // a reason the control refuses before any tap
};

// The checks every tappable control shares: the object active and on a
// canvas, the control's own refusal (`target`), interactable, its centre on
// the screen, and the tap there reaching the target rather than what covers it.
ClickCheck CheckTap(const World& world, const Screen& screen, const SceneObject& object,
                    const std::function<TapTarget()>& target);

// The object itself or one of its parents is `ancestor`.
bool IsSelfOrBelow(const SceneObject& object, const SceneObject& ancestor);

// Can a tap at the centre of `object` click it? Refused when the object is
// inactive or off every canvas, has no button, is not interactable (itself or
// a control group), lies outside the screen, or is covered by another element.
ClickCheck CheckClick(const World& world, const Screen& screen, const SceneObject& object);

} // namespace engine
