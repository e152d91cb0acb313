#pragma once
// The one table of enumeration value names. An enumeration lists its values
// once, beside its declaration:
//
//     ENGINE_ENUM_NAMES(engine::TextAlign, ENGINE_ENUM_VALUE(Left), ENGINE_ENUM_VALUE(Center))
//
// (at global scope). Records and scene files may then name its values as well
// as number them, scripts and logs print them, and the game sends them to
// servers by name.

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

template <class E> struct EnumNames; // specialised beside each enumeration

template <class E>
concept NamedEnum = requires {
    EnumNames<E>::Values;
};

// The value's name; an out-of-range value gives its number as text.
template <NamedEnum E> std::string EnumName(E value) {
    for (const auto& [v, name] : EnumNames<E>::Values) {
        if (v == value) return std::string(name);
    }
    return std::to_string(static_cast<long long>(value));
}

// The value of a name (exact spelling), or none.
template <NamedEnum E> std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& [v, n] : EnumNames<E>::Values) {
        if (n == name) return v;
    }
    return std::nullopt;
}

} // namespace engine

#define ENGINE_ENUM_NAMES(Type, ...)                                                                         \
    template <> struct engine::EnumNames<Type> {                                                             \
        using E = Type;                                                                                      \
        static constexpr std::pair<Type, std::string_view> Values[] = {__VA_ARGS__};                         \
    };
#define ENGINE_ENUM_VALUE(Value)                                                                             \
    std::pair<E, std::string_view> {                                                                         \
        E::Value, #Value                                                                                     \
    }
#define ENGINE_ENUM_VALUE_NAMED(Value, Name)                                                                 \
    std::pair<E, std::string_view> {                                                                         \
        E::Value, Name                                                                                       \
    }
