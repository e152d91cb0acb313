#pragma once
// Finding an on-screen control and whether a tap can reach it, for scripts
// that touch controls by name as a player would (the scenario runner's
// `touch` and `stick` steps).

#include "engine/core/Screen.h"
#include "engine/ui/UiHitTest.h"

#include <string_view>

namespace engine {

class Behaviour;
class TouchButton;
class TouchStick;
class World;

// The button of this control name; a live one if any is, so a hidden copy
// does not hide a shown one. None when no button has the name.
TouchButton* FindTouchButton(const World& world, std::string_view controlName);
// The first stick, a live one if any is.
TouchStick* FindTouchStick(const World& world);

// Can a tap at the centre of this control reach it? Refused, with the reason,
// as CheckClick refuses a button: inactive, off every canvas, disabled, not
// interactable, outside the screen, or covered by another element.
ClickCheck CheckTouch(const World& world, const Screen& screen, const Behaviour& control);

} // namespace engine
