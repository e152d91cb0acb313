#pragma once
// Whether a tap at a screen point would land on an element (on it or one of
// its children), with the reason when it would not: a script that operates a
// slider or a drop-down by its path is told why nothing happened, as a
// refused click is.

#include "engine/ui/UiLayout.h"

#include <string>

namespace engine {

// Empty when a tap at `point` reaches `object`; otherwise why not: it is
// inactive or off every canvas, the point lies outside the screen, nothing
// there catches taps, or another element covers it.
std::string WhyTapMisses(const World& world, const Screen& screen, const SceneObject& object,
                         glm::vec2 point);

} // namespace engine
