/*
 * Translates between animated properties and their text names, and writes an animated number into
 * the matching part of a scene object. One table serves both name lookups, so the two directions
 * cannot disagree.
 */
#include "engine/animation/AnimatedProperty.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/ControlGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"

#include <algorithm>
#include <array>
#include <utility>

namespace engine {

namespace {

// A new property needs a row here, a larger count and a case in ApplyAnimatedValue. A count larger
// than the rows would add blank entries that match an empty name.
constexpr std::array<std::pair<AnimatedProperty, std::string_view>, 5> Names{{
    {AnimatedProperty::ControlGroupAlpha, "ControlGroup.Alpha"},
    {AnimatedProperty::ImageAlpha, "Image.Alpha"},
    {AnimatedProperty::PivotOffsetX, "UiRect.PivotOffset.x"},
    {AnimatedProperty::PivotOffsetY, "UiRect.PivotOffset.y"},
    {AnimatedProperty::SwitchedOn, "SwitchedOn"},
}};

} // namespace

// The match is exact, including upper and lower case.
std::optional<AnimatedProperty> AnimatedPropertyNamed(std::string_view name) {
    for (const auto& [property, propertyName] : Names)
        if (propertyName == name) return property;
    return std::nullopt;
}

std::string_view AnimatedPropertyName(AnimatedProperty property) {
    for (const auto& [candidate, name] : Names)
        if (candidate == property) return name;
    return {};
}

bool StepsBetweenKeys(AnimatedProperty property) {
    return property == AnimatedProperty::SwitchedOn;
}

// Returns false, changing nothing, when the object lacks the component the property lives on.
bool ApplyAnimatedValue(SceneObject& object, AnimatedProperty property, float value) {
    switch (property) {
    case AnimatedProperty::ControlGroupAlpha:
        if (auto* group = object.Get<ControlGroup>()) {
            group->SetAlpha(value);
            return true;
        }
        return false;
    case AnimatedProperty::ImageAlpha:
        if (auto* image = object.Get<Image>()) {
            // Curves can overshoot: 1.2 is stored as 1.
            image->Color.a = std::clamp(value, 0.0f, 1.0f);
            return true;
        }
        return false;
    case AnimatedProperty::PivotOffsetX:
    case AnimatedProperty::PivotOffsetY:
        if (auto* rect = object.Get<UiRect>()) {
            (property == AnimatedProperty::PivotOffsetX ? rect->PivotOffset.x : rect->PivotOffset.y) = value;
            return true;
        }
        return false;
    case AnimatedProperty::SwitchedOn:
        // A number becomes a switch at one half: 0.5 is on, 0.49 is off.
        object.SetSwitchedOn(value >= 0.5f);
        return true;
    }
    return false;
}

} // namespace engine
