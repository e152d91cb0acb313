#include "engine/input/Key.h"

#include <array>

namespace engine {

namespace {

constexpr std::array<std::string_view, static_cast<size_t>(Key::Count)> Names = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S",
    "T", "U", "V", "W", "X", "Y", "Z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "Space", "Enter", "Escape", "Tab", "Backspace", "LeftShift", "RightShift", "LeftControl", "RightControl",
    "Up", "Down", "Left", "Right",
};

} // namespace

std::string_view KeyName(Key key) {
    auto index = static_cast<size_t>(key);
    return index < Names.size() ? Names[index] : std::string_view{};
}

std::optional<Key> KeyFromName(std::string_view name) {
    for (size_t i = 0; i < Names.size(); ++i)
        if (Names[i] == name) return static_cast<Key>(i);
    return std::nullopt;
}

} // namespace engine
