#pragma once
// SDL scancodes to the engine's keys. Scancodes name physical positions, so
// WASD stays under the left hand on every keyboard layout.

#include "engine/input/Key.h"

#include <SDL_scancode.h>

#include <optional>

namespace desktop {

std::optional<engine::Key> KeyFromScancode(SDL_Scancode code);

} // namespace desktop
