#pragma once
// Named methods of a component type: the registry behind delayed and repeating
// calls by name, named routines, named messages (CallByName) and the method
// calls that designers wire in scene data. A type lists its methods once:
//
//     static void Methods(engine::MethodTable& m) {
//         Base::Methods(m);             // inherit the base type's names
//         m.Add("Fire", &Trap::Fire);   // void(), void(int|float|bool|std::string)
//         m.Add("Fade", &Fader::Fade);  // a Routine(): startable by name
//     }

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

using Argument = std::variant<std::monostate, int, float, bool, std::string>;
enum class ArgumentKind { None, Int, Float, Bool, String };

ArgumentKind KindOf(const Argument& argument);
std::string_view ArgumentKindName(ArgumentKind kind);

// Converts an argument to the kind a method takes (int and float convert to
// each other); none when the kinds cannot meet.
std::optional<Argument> ConvertArgument(const Argument& argument, ArgumentKind target);

struct MethodEntry {
    std::string Name;
    ArgumentKind Kind = ArgumentKind::None;
    std::function<void(Component&, const Argument&)> Call; // argument already converted
    std::function<Routine(Component&)> MakeRoutine;        // set for routines
    bool IsRoutine() const { return static_cast<bool>(MakeRoutine); }
};

class MethodTable {
public:
    template <class U> void Add(std::string name, void (U::*method)()) {
        Insert({std::move(name),
                ArgumentKind::None,
                [method](Component& c, const Argument&) { (static_cast<U&>(c).*method)(); },
                {}});
    }
    template <class U, class A>
    requires(std::is_same_v<std::decay_t<A>, int> || std::is_same_v<std::decay_t<A>, float> ||
             std::is_same_v<std::decay_t<A>, bool> ||
             std::is_same_v<std::decay_t<A>, std::string>) void Add(std::string name, void (U::*method)(A)) {
        using Value = std::decay_t<A>;
        Insert(
            {std::move(name),
             KindFor<Value>(),
             [method](Component& c, const Argument& a) { (static_cast<U&>(c).*method)(std::get<Value>(a)); },
             {}});
    }
    template <class U> void Add(std::string name, Routine (U::*method)()) {
        // Calling a routine by name starts it on the component's behaviour (CallMethod).
        Insert({std::move(name), ArgumentKind::None, {}, [method](Component& c) {
                    return (static_cast<U&>(c).*method)();
                }});
    }

    const MethodEntry* Find(std::string_view name) const;
    const std::vector<MethodEntry>& Entries() const { return entries_; }

private:
    template <class V> static constexpr ArgumentKind KindFor() {
        if constexpr (std::is_same_v<V, int>)
            return ArgumentKind::Int;
        else if constexpr (std::is_same_v<V, float>)
            return ArgumentKind::Float;
        else if constexpr (std::is_same_v<V, bool>)
            return ArgumentKind::Bool;
        else
            return ArgumentKind::String;
    }
    // A later registration of the same name (a derived type's) replaces the earlier one.
    void Insert(MethodEntry entry);
    std::vector<MethodEntry> entries_;
};

// Calls a named method with an argument, converting it or logging why not.
// Returns false when the call could not be made.
bool CallMethod(const MethodEntry& method, Component& target, const Argument& argument);

} // namespace engine
