/*
 * Turns queued input events into the state that is read during a frame. Push stores an event and
 * tells the listener; BeginFrame clears the per-frame values and replays the queue in order, so
 * readers see no effect before then. Held keys, the pointer position and both sticks carry over
 * between frames, and MoveAxis merges keys and sticks when asked.
 */
#include "engine/input/Input.h"

#include <glm/common.hpp>

#include <algorithm>

namespace engine {

void Input::Push(const InputEvent& event) {
    queue_.push_back(event);
    if (OnEvent) OnEvent(event);
}

void Input::BeginFrame() {
    pressed_.reset();
    released_.reset();
    pointerPressed_ = pointerReleased_ = false;
    look_ = glm::vec2(0.0f);
    pointerEvents_.clear();
    lookParts_.assign(1, glm::vec2(0.0f));

    for (const InputEvent& e : queue_) {
        switch (e.Type) {
        case InputEvent::Kind::KeyDown:
            // A repeated KeyDown for a held key is no new press. Down and up in one frame leave
            // both edges set and the key not held.
            if (!held_[Index(e.Key)]) pressed_[Index(e.Key)] = true;
            held_[Index(e.Key)] = true;
            break;
        case InputEvent::Kind::KeyUp:
            if (held_[Index(e.Key)]) released_[Index(e.Key)] = true;
            held_[Index(e.Key)] = false;
            break;
        case InputEvent::Kind::PointerDown:
            pointer_ = e.Position;
            pointerHeld_ = pointerPressed_ = true;
            pointerEvents_.push_back(e);
            // Look (3,0), PointerDown, Look (5,0), PointerUp gives the parts (3,0), (5,0), (0,0):
            // one more than there are pointer events.
            lookParts_.emplace_back(0.0f);
            break;
        case InputEvent::Kind::PointerMove:
            pointer_ = e.Position;
            break;
        case InputEvent::Kind::PointerUp:
            pointer_ = e.Position;
            pointerHeld_ = false;
            pointerReleased_ = true;
            pointerEvents_.push_back(e);
            lookParts_.emplace_back(0.0f);
            break;
        case InputEvent::Kind::Look:
            look_ += e.Delta;
            lookParts_.back() += e.Delta;
            break;
        case InputEvent::Kind::Move:
            stick_ = glm::clamp(e.Delta, glm::vec2(-1.0f), glm::vec2(1.0f));
            break;
        }
    }
    queue_.clear();
}

glm::vec2 Input::MoveAxis() const {
    auto axis = [this](Key minus, Key minusAlt, Key plus, Key plusAlt) {
        float value = 0.0f;
        if (IsHeld(minus) || IsHeld(minusAlt)) value -= 1.0f;
        if (IsHeld(plus) || IsHeld(plusAlt)) value += 1.0f;
        return value;
    };
    glm::vec2 keys{axis(Key::A, Key::Left, Key::D, Key::Right), axis(Key::S, Key::Down, Key::W, Key::Up)};
    // D held with the stick at 0.5 sums to 1.5 and gives 1. Each axis is clamped alone, so a
    // diagonal can reach (1,1).
    return glm::clamp(keys + stick_ + screenStick_, glm::vec2(-1.0f), glm::vec2(1.0f));
}

void Input::DiscardLookPart(size_t part) {
    if (part >= lookParts_.size()) return;
    // Zeroed, not erased, so the other parts keep their indices and still line up with
    // PointerEvents.
    lookParts_[part] = glm::vec2(0.0f);
    // Summed again rather than subtracted, so the parts kept add up exactly as before.
    look_ = glm::vec2(0.0f);
    for (const glm::vec2& kept : lookParts_)
        look_ += kept;
}

void Input::SetScreenStick(glm::vec2 deflection) {
    screenStick_ = glm::clamp(deflection, glm::vec2(-1.0f), glm::vec2(1.0f));
}

} // namespace engine
