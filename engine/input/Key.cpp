/*
 * Looks keys up by name and names by key, both through the table in Key.h.
 */
#include "engine/input/Key.h"

namespace engine {

std::string_view KeyName(Key key) {
    for (const auto& [value, name] : EnumNames<Key>::Values) {
        if (value == key) return name;
    }
    // Reached for Key::Count, which has no table entry.
    return {};
}

std::optional<Key> KeyFromName(std::string_view name) {
    return EnumFromName<Key>(name);
}

} // namespace engine
