#pragma once
// Turns the frame's pointer presses and releases into button clicks: a press
// and a release on the same clickable button clicks it once. Runs in the input
// phase, after the input state has taken the frame's events.

#include "engine/core/FrameSystem.h"
#include "engine/core/Object.h"

namespace engine {

class Button;

class UiPointer : public FrameSystem {
public:
    void OnInput(World& world) override;

private:
    Ref<Button> pressed_;
};

} // namespace engine
