/*
 * Maps scene names to component descriptions, and looks up and calls a component's methods by
 * name. Types are registered first and then found by name; a method entry found in a type's table
 * goes to CallMethod, which either starts a routine or converts the argument to the kind the
 * method takes and calls it.
 */
#include "engine/core/TypeRegistry.h"

#include "engine/base/Assert.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <cstdlib>
#include <map>

namespace engine {
namespace {

// Built on first use, so registration during static initialisation works in whatever order files
// start. The map holds pointers, so a registered TypeInfo must outlive it; std::less<> lets a
// string_view be looked up without making a string.
std::map<std::string, const TypeInfo*, std::less<>>& Registry() {
    static std::map<std::string, const TypeInfo*, std::less<>> registry;
    return registry;
}

} // namespace

std::string DemangledName(const std::type_info& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string result = (status == 0 && name) ? name : type.name();
    // The demangler allocates with malloc, and result already holds a copy. Freeing null after a
    // failure does nothing.
    std::free(name);
    // Scene data names types without namespaces.
    if (auto pos = result.rfind("::"); pos != std::string::npos) result = result.substr(pos + 2);
    return result;
}

void RegisterTypeInfo(const TypeInfo& type) {
    // Registering the same description again changes nothing; a second description under a taken
    // name trips the assertion.
    auto [it, inserted] = Registry().emplace(type.Name, &type);
    ENGINE_ASSERT(inserted || it->second == &type, "two component types share one scene name");
}

std::vector<std::string> RegisteredTypeNames() {
    std::vector<std::string> names;
    for (const auto& [name, type] : Registry())
        names.push_back(name);
    return names;
}

const TypeInfo* FindType(std::string_view name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : it->second;
}

const MethodEntry* MethodTable::Find(std::string_view name) const {
    for (const auto& entry : entries_) {
        if (entry.Name == name) return &entry;
    }
    return nullptr;
}

void MethodTable::Insert(MethodEntry entry) {
    for (auto& existing : entries_) {
        if (existing.Name == entry.Name) {
            // A repeated name replaces the earlier entry in place, so names stay unique and Find
            // has one match at most.
            existing = std::move(entry);
            return;
        }
    }
    entries_.push_back(std::move(entry));
}

ArgumentKind KindOf(const Argument& argument) {
    // Relies on ArgumentKind listing its values in the same order as Argument's alternatives;
    // change both together.
    return static_cast<ArgumentKind>(argument.index());
}

std::string_view ArgumentKindName(ArgumentKind kind) {
    switch (kind) {
    case ArgumentKind::None:
        return "none";
    case ArgumentKind::Int:
        return "int";
    case ArgumentKind::Float:
        return "float";
    case ArgumentKind::Bool:
        return "bool";
    case ArgumentKind::String:
        return "string";
    }
    return "none";
}

// Besides an exact match, only int and float convert to each other, and a target of None accepts
// anything. Float to int drops the fraction: 2.9 gives 2 and -2.9 gives -2. A missing argument
// does not become a default: None given to an int method yields nullopt.
std::optional<Argument> ConvertArgument(const Argument& argument, ArgumentKind target) {
    const ArgumentKind kind = KindOf(argument);
    if (kind == target) return argument;
    if (target == ArgumentKind::None) return Argument{}; // the method ignores what it was given
    if (kind == ArgumentKind::Int && target == ArgumentKind::Float) {
        return Argument{static_cast<float>(std::get<int>(argument))};
    }
    if (kind == ArgumentKind::Float && target == ArgumentKind::Int) {
        return Argument{static_cast<int>(std::get<float>(argument))};
    }
    return std::nullopt;
}

bool CallMethod(const MethodEntry& method, Component& target, const Argument& argument) {
    if (method.IsRoutine()) {
        auto* behaviour = dynamic_cast<Behaviour*>(&target);
        if (!behaviour) return false;
        // Routines are started by name alone; the argument is not passed on.
        behaviour->StartRoutine(method.Name);
        return true;
    }
    auto converted = ConvertArgument(argument, method.Kind);
    if (!converted) {
        Log::Error(fmt::format("Method '{}' of '{}' takes {} but was given {}", method.Name,
                               target.Type().Name, ArgumentKindName(method.Kind),
                               ArgumentKindName(KindOf(argument))));
        return false;
    }
    method.Call(target, *converted);
    return true;
}

} // namespace engine
