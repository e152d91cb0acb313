/*
 * Pairs an enum of keys with a table of their names, so text and enum values can be turned into
 * each other. KeyName walks the table and KeyFromName uses the shared enum helper, so neither
 * holds names of its own. Adding a key takes two edits: an enumerator before Count and a table
 * entry, without which KeyName returns an empty view for it.
 */
#pragma once
// The keys the game reads, independent of any window system. Scripts and the
// backend name them by these names ("W", "Space", "Escape").

#include "engine/assets/EnumNames.h"

#include <optional>
#include <string_view>

namespace engine {

// Values run from 0 without gaps, so A is 0, Z is 25 and F12 is 60; inserting a key shifts the
// number of each one after it.
enum class Key {
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    // An identifier cannot begin with a digit, hence the prefix; the table names these keys "0" to
    // "9".
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Space,
    Enter,
    Escape,
    Tab,
    Backspace,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    Up,
    Down,
    Left,
    Right,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    // Equals the number of keys above, 61, as long as it stays last and no enumerator is given an
    // explicit value.
    Count
};

// Through the names table below.
std::string_view KeyName(Key key);
std::optional<Key> KeyFromName(std::string_view name);

} // namespace engine

// clang-format off
ENGINE_ENUM_NAMES(engine::Key,
    ENGINE_ENUM_VALUE(A), ENGINE_ENUM_VALUE(B), ENGINE_ENUM_VALUE(C), ENGINE_ENUM_VALUE(D), ENGINE_ENUM_VALUE(E), ENGINE_ENUM_VALUE(F),
    ENGINE_ENUM_VALUE(G), ENGINE_ENUM_VALUE(H), ENGINE_ENUM_VALUE(I), ENGINE_ENUM_VALUE(J), ENGINE_ENUM_VALUE(K), ENGINE_ENUM_VALUE(L),
    ENGINE_ENUM_VALUE(M), ENGINE_ENUM_VALUE(N), ENGINE_ENUM_VALUE(O), ENGINE_ENUM_VALUE(P), ENGINE_ENUM_VALUE(Q), ENGINE_ENUM_VALUE(R),
    ENGINE_ENUM_VALUE(S), ENGINE_ENUM_VALUE(T), ENGINE_ENUM_VALUE(U), ENGINE_ENUM_VALUE(V), ENGINE_ENUM_VALUE(W), ENGINE_ENUM_VALUE(X),
    ENGINE_ENUM_VALUE(Y), ENGINE_ENUM_VALUE(Z), ENGINE_ENUM_VALUE_NAMED(Digit0, "0"), ENGINE_ENUM_VALUE_NAMED(Digit1, "1"), ENGINE_ENUM_VALUE_NAMED(Digit2, "2"), ENGINE_ENUM_VALUE_NAMED(Digit3, "3"),
    ENGINE_ENUM_VALUE_NAMED(Digit4, "4"), ENGINE_ENUM_VALUE_NAMED(Digit5, "5"), ENGINE_ENUM_VALUE_NAMED(Digit6, "6"), ENGINE_ENUM_VALUE_NAMED(Digit7, "7"), ENGINE_ENUM_VALUE_NAMED(Digit8, "8"), ENGINE_ENUM_VALUE_NAMED(Digit9, "9"),
    ENGINE_ENUM_VALUE(Space), ENGINE_ENUM_VALUE(Enter), ENGINE_ENUM_VALUE(Escape), ENGINE_ENUM_VALUE(Tab), ENGINE_ENUM_VALUE(Backspace), ENGINE_ENUM_VALUE(LeftShift),
    ENGINE_ENUM_VALUE(RightShift), ENGINE_ENUM_VALUE(LeftControl), ENGINE_ENUM_VALUE(RightControl), ENGINE_ENUM_VALUE(Up), ENGINE_ENUM_VALUE(Down), ENGINE_ENUM_VALUE(Left),
    ENGINE_ENUM_VALUE(Right), ENGINE_ENUM_VALUE(F1), ENGINE_ENUM_VALUE(F2), ENGINE_ENUM_VALUE(F3), ENGINE_ENUM_VALUE(F4), ENGINE_ENUM_VALUE(F5),
    ENGINE_ENUM_VALUE(F6), ENGINE_ENUM_VALUE(F7), ENGINE_ENUM_VALUE(F8), ENGINE_ENUM_VALUE(F9), ENGINE_ENUM_VALUE(F10), ENGINE_ENUM_VALUE(F11),
    ENGINE_ENUM_VALUE(F12))
// clang-format on
