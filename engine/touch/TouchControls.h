#pragma once
// The touch controls of the world: which on-screen buttons were pressed,
// are held, were let go or clicked this frame (asked by control name), and
// the movement stick's deflection. Runs in the input phase, from the same
// pointer events and hit testing as UI buttons, so a mouse click on the
// desktop is a tap and a scripted `touch` goes the way a finger does.
//
// A press on a live button holds it until the pointer is let go anywhere
// (released); let go over the same button, that is a click. A press and
// release in one frame make all three events and leave nothing held. A button
// disabled or hidden while held lets go without a click. While a control
// holds the pointer, the pointer's drag is not look motion (dragging the stick
// with the mouse must not turn the view); look motion before the press or
// after the release in the same frame still counts.
//
// Game code reaches it with TouchControlsOf(world).

#include "engine/core/FrameSystem.h"
#include "engine/core/Object.h"

#include <glm/vec2.hpp>

#include <string_view>
#include <vector>

namespace engine {

class SceneObject;
class TouchButton;
class TouchStick;

class TouchControls : public FrameSystem {
public:
    bool WasPressed(std::string_view controlName) const;
    bool IsHeld(std::string_view controlName) const;
    bool WasReleased(std::string_view controlName) const;
    bool WasClicked(std::string_view controlName) const;

    // Enables or disables every button of this name; returns how many there are.
    int SetEnabled(World& world, std::string_view controlName, bool enabled);

    // The held stick's deflection this frame; zero when none is held.
    glm::vec2 StickDeflection() const { return deflection_; }

    void OnInput(World& world) override;

private:
    void Press(World& world, glm::vec2 point);
    void Release(World& world, glm::vec2 point);
    void UpdateStick(World& world);

    Ref<TouchButton> held_;
    Ref<TouchStick> stick_;
    Ref<TouchStick> shown_; // the stick whose deflection and knob were last set
    std::vector<Ref<TouchButton>> pressed_, released_, clicked_;
    glm::vec2 deflection_{0.0f};
};

// The touch controls of this world (the engine registers them).
TouchControls& TouchControlsOf(World& world);

// Opacity a disabled touch control (and what lies under its object) is drawn at.
inline constexpr float DisabledControlOpacity = 0.4f;
// 1, or DisabledControlOpacity inside a disabled touch control.
float ControlOpacity(const SceneObject& object);

} // namespace engine
