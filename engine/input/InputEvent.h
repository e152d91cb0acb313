#pragma once
// One thing the player did, as the backend or a script reports it. Events are
// queued between frames and applied together at the start of the next frame,
// so a frame sees a consistent input state whoever produced it.

#include "engine/input/Key.h"

#include <glm/vec2.hpp>

namespace engine {

struct InputEvent {
    enum class Kind {
        KeyDown,
        KeyUp,
        PointerDown, // a mouse press or a touch: Position in screen pixels, origin bottom-left
        PointerMove,
        PointerUp,
        Look, // relative mouse motion for a first-person view: Delta in pixels
        Move, // a movement stick (on-screen or scripted): Delta in -1..1, x right, y forward
    };

    Kind Type = Kind::KeyDown;
    engine::Key Key = engine::Key::A;
    glm::vec2 Position{0.0f};
    glm::vec2 Delta{0.0f};

    // KeyDown or KeyUp of a key.
    static InputEvent OfKey(Kind type, engine::Key key) {
        InputEvent e;
        e.Type = type;
        e.Key = key;
        return e;
    }
    // A pointer event at a screen position.
    static InputEvent At(Kind type, glm::vec2 position) {
        InputEvent e;
        e.Type = type;
        e.Position = position;
        return e;
    }
    // Look or Move by an amount.
    static InputEvent By(Kind type, glm::vec2 delta) {
        InputEvent e;
        e.Type = type;
        e.Delta = delta;
        return e;
    }
};

} // namespace engine
