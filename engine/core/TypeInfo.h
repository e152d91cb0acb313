#pragma once
// What the engine knows about each component type: its name in scene data, how
// to create one, how to read its fields, its named methods, and which per-frame
// hooks it overrides (only those types join the frame's dispatch lists, so a
// behaviour without an OnFrame costs nothing per frame).
//
// This header is light: it declares TypeOf<T>() without the JSON-reading
// templates that describe a type. Those live in TypeRegistry.h, which only the
// files that register types include; each such file also defines the type's
// description once with ENGINE_DEFINE_TYPE(T), so code that merely adds or
// finds a component never parses the JSON library.

#include "engine/core/MethodTable.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class Behaviour;
class SceneFieldReader;

enum HookFlags : uint32_t {
    HookFrame = 1u << 0,
    HookPhysicsStep = 1u << 1,
    HookAfterFrame = 1u << 2,
};

struct TypeInfo {
    std::string Name;
    std::type_index Id = typeid(void);
    bool IsBehaviour = false;
    uint32_t Hooks = 0;
    std::unique_ptr<Component> (*Create)() = nullptr;
    void (*ReadFields)(Component&, const nlohmann::ordered_json&, SceneFieldReader&) = nullptr;
    // The plain fields as JSON (references, assets and events are left out);
    // set for record types. Lets tools read a behaviour's field by its name.
    void (*WriteFields)(const Component&, nlohmann::ordered_json&) = nullptr;
    MethodTable Methods;
};

std::string DemangledName(const std::type_info& type);

// Registry of types that scene data may name.
void RegisterTypeInfo(const TypeInfo& type);
const TypeInfo* FindType(std::string_view name);
// Every registered scene name, in name order.
std::vector<std::string> RegisteredTypeNames();

// The description of a component type (defined in TypeRegistry.h).
template <class T> const TypeInfo& TypeOf();

} // namespace engine
