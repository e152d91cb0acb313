#pragma once
// The keys the game reads, independent of any window system. Scripts and the
// backend name them by these names ("W", "Space", "Escape").

#include <optional>
#include <string_view>

namespace engine {

enum class Key {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Space, Enter, Escape, Tab, Backspace, LeftShift, RightShift, LeftControl, RightControl,
    Up, Down, Left, Right,
    Count
};

std::string_view KeyName(Key key);
std::optional<Key> KeyFromName(std::string_view name);

} // namespace engine
