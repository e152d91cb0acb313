#pragma once
// Turns the frame's pointer presses and releases into button clicks (a press
// and a release on the same clickable button clicks it once), slider drags and
// drop-down choices. Runs in the input phase, after the input state has taken
// the frame's events. Events are handled one at a time, each by the buttons and
// then by the controls, so a quick tap (press and release in one frame) whose
// click opens a panel is not taken by that panel's controls as well.

#include "engine/core/FrameSystem.h"
#include "engine/core/Object.h"
#include "engine/ui/UiControlPointer.h"

namespace engine {

class Button;

class UiPointer : public FrameSystem {
public:
    void OnInput(World& world) override;

private:
    Ref<Button> pressed_;
    UiControlPointer controls_;
};

} // namespace engine
