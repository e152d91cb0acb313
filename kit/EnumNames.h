#pragma once
// Names of enumerations: values travel to the server and to analytics by name,
// and scenes are loaded by the name of a Scenes value. Each enumeration lists
// its values once in an EnumNames specialisation; ToString and TryParse read
// that list.

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Tamberworks {

template <class E> struct EnumNames; // specialised beside each enumeration

// The value's name; an out-of-range value gives its number as text.
template <class E> std::string ToString(E value) {
    for (const auto& [v, name] : EnumNames<E>::Values) {
        if (v == value) return std::string(name);
    }
    return std::to_string(static_cast<long long>(value));
}

// The value of a name (exact spelling), or none.
template <class E> std::optional<E> TryParse(std::string_view name) {
    for (const auto& [v, n] : EnumNames<E>::Values) {
        if (n == name) return v;
    }
    return std::nullopt;
}

} // namespace Tamberworks
