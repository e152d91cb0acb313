#pragma once
// The input state behaviours read each frame: keys held, pressed and released
// this frame, the pointer (mouse or one touch), look motion and a movement
// stick. The backend and the scenario runner feed it the same events; nothing
// here knows about a window.

#include "engine/input/InputEvent.h"

#include <bitset>
#include <functional>
#include <vector>

namespace engine {

class Input {
public:
    // Queued now, applied at the start of the next frame.
    void Push(const InputEvent& event);

    // Frame loop only: clears last frame's edges and applies the queued events.
    void BeginFrame();

    bool IsHeld(Key key) const { return held_[Index(key)]; }
    bool WasPressed(Key key) const { return pressed_[Index(key)]; }
    bool WasReleased(Key key) const { return released_[Index(key)]; }

    glm::vec2 PointerPosition() const { return pointer_; }
    bool PointerHeld() const { return pointerHeld_; }
    bool PointerPressed() const { return pointerPressed_; }
    bool PointerReleased() const { return pointerReleased_; }

    // Look motion gathered since the last frame, in pixels.
    glm::vec2 LookDelta() const { return look_; }
    // The movement stick merged with WASD, the arrow keys and the on-screen stick, each axis in -1..1.
    glm::vec2 MoveAxis() const;

    // The on-screen stick's deflection; the touch controls set it every frame.
    void SetScreenStick(glm::vec2 deflection);

    // Pointer presses and releases of this frame, in order, for the UI's click
    // handling (a press and release can both land in one frame).
    const std::vector<InputEvent>& PointerEvents() const { return pointerEvents_; }
    // This frame's look motion in parts split at those presses and releases:
    // part i came before PointerEvents()[i], the last part after the last one.
    const std::vector<glm::vec2>& LookParts() const { return lookParts_; }
    // Takes one part out of LookDelta: that motion dragged an on-screen control, not the view.
    void DiscardLookPart(size_t part);

    // Every event as it is pushed (a session recorder listens here).
    std::function<void(const InputEvent&)> OnEvent;

private:
    static size_t Index(Key key) { return static_cast<size_t>(key); }
    static constexpr size_t KeyCount = static_cast<size_t>(Key::Count);

    std::vector<InputEvent> queue_;
    std::vector<InputEvent> pointerEvents_;
    std::vector<glm::vec2> lookParts_{glm::vec2(0.0f)};
    std::bitset<KeyCount> held_;
    std::bitset<KeyCount> pressed_;
    std::bitset<KeyCount> released_;
    glm::vec2 pointer_{0.0f};
    glm::vec2 look_{0.0f};
    glm::vec2 stick_{0.0f};
    glm::vec2 screenStick_{0.0f};
    bool pointerHeld_ = false;
    bool pointerPressed_ = false;
    bool pointerReleased_ = false;
};

} // namespace engine
