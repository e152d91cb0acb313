#pragma once
// The properties a state animation can drive, by the names its records use:
//
//     "ControlGroup.Alpha"     a control group's opacity
//     "Image.Alpha"            the alpha of an image's colour
//     "UiRect.PivotOffset.x"   where a UI element sits (slides along x)
//     "UiRect.PivotOffset.y"   ... and along y
//     "SwitchedOn"             the object's own flag: on at 0.5 and above
//
// Numbers between two keys are interpolated linearly; the switched-on flag
// steps, taking the latest key at or before the time.

#include <optional>
#include <string_view>

namespace engine {

class SceneObject;

enum class AnimatedProperty { ControlGroupAlpha, ImageAlpha, PivotOffsetX, PivotOffsetY, SwitchedOn };

std::optional<AnimatedProperty> AnimatedPropertyNamed(std::string_view name);
std::string_view AnimatedPropertyName(AnimatedProperty property);
// Whether the value steps from key to key instead of being interpolated.
bool StepsBetweenKeys(AnimatedProperty property);

// Sets the property on the object; false when the object lacks the component it lives on.
bool ApplyAnimatedValue(SceneObject& object, AnimatedProperty property, float value);

} // namespace engine
