#pragma once
// Describes component types for the engine (see TypeInfo.h) and registers the
// ones scene files may name. Include it only where types are registered.
//
// A type may provide, all optional:
//     static constexpr const char* TypeName = "PFK_GameController";
//     template <class V> void Fields(V& v) { v("Levels", Levels); }
//     static void Methods(engine::MethodTable& m);
//
// A registering file defines each of its types' descriptions once:
//     ENGINE_DEFINE_TYPE(Tamberworks::Playframe::FadeSystem)
// and registers them at start-up with RegisterType<T>().

#include "engine/core/SceneFieldReader.h"
#include "engine/core/TypeInfo.h"

#include <type_traits>

namespace engine {

namespace detail {

// A hook counts as overridden unless the type plainly inherits the base version.
#define ENGINE_DETECT_HOOK(Name, Hook)                                                                       \
    template <class T> constexpr bool Overrides##Name() {                                                    \
        if constexpr (requires { &T::Hook; })                                                                \
            return !std::is_same_v<decltype(&T::Hook), void (Behaviour::*)(double)>;                         \
        else                                                                                                 \
            return true;                                                                                     \
    }
ENGINE_DETECT_HOOK(Frame, OnFrame)
ENGINE_DETECT_HOOK(PhysicsStep, OnPhysicsStep)
ENGINE_DETECT_HOOK(AfterFrame, OnAfterFrame)
#undef ENGINE_DETECT_HOOK

template <class T> constexpr bool IsPlainJsonField() {
    return std::is_same_v<T, bool> || std::is_enum_v<T> || std::is_arithmetic_v<T> ||
           std::is_same_v<T, std::string> || std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> ||
           std::is_same_v<T, glm::vec4>;
}

// Writes what the record writer can write and skips the rest: components mix
// plain fields with references and assets, which have no JSON form of their own.
struct PlainFieldWriter {
    Json& Out;
    template <class F> void operator()(const char* name, const F& field) {
        if constexpr (IsPlainJsonField<F>()) {
            Out[name] = JsonWriter::ToJson(field);
        } else if constexpr (Record<F>) {
            Json nested = Json::object();
            PlainFieldWriter writer{nested};
            VisitFields(field, writer);
            Out[name] = std::move(nested);
        } else if constexpr (IsVectorV<F>) {
            using Item = typename F::value_type;
            if constexpr (IsPlainJsonField<Item>() || Record<Item>) {
                Json items = Json::array();
                for (const auto& item : field) {
                    Json holder = Json::object();
                    PlainFieldWriter writer{holder};
                    writer("item", item);
                    items.push_back(std::move(holder["item"]));
                }
                Out[name] = std::move(items);
            }
        }
    }
};

template <class T> TypeInfo Describe() {
    TypeInfo info;
    if constexpr (requires { T::TypeName; }) {
        info.Name = T::TypeName;
    } else {
        info.Name = DemangledName(typeid(T));
    }
    info.Id = typeid(T);
    if constexpr (std::is_base_of_v<Behaviour, T>) {
        info.IsBehaviour = true;
        info.Hooks = (OverridesFrame<T>() ? HookFrame : 0u) |
                     (OverridesPhysicsStep<T>() ? HookPhysicsStep : 0u) |
                     (OverridesAfterFrame<T>() ? HookAfterFrame : 0u);
    }
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        info.Create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
    }
    if constexpr (Record<T>) {
        info.ReadFields = [](Component& component, const Json& fields, SceneFieldReader& reader) {
            reader.Read(fields, static_cast<T&>(component));
        };
        // VisitFields casts const away only to walk the one field list; the writer reads.
        info.WriteFields = [](const Component& component, Json& out) {
            out = Json::object();
            PlainFieldWriter writer{out};
            VisitFields(static_cast<const T&>(component), writer);
        };
    }
    if constexpr (requires(MethodTable & m) { T::Methods(m); }) {
        T::Methods(info.Methods);
    }
    return info;
}

} // namespace detail

template <class T> const TypeInfo& TypeOf() {
    static_assert(std::is_base_of_v<Component, T>, "only components have engine types");
    static const TypeInfo info = detail::Describe<T>();
    return info;
}

// One definition of a type's description for the whole program.
#define ENGINE_DEFINE_TYPE(T) template const ::engine::TypeInfo& ::engine::TypeOf<T>();

template <class T> const TypeInfo& RegisterType() {
    const TypeInfo& info = TypeOf<T>();
    RegisterTypeInfo(info);
    return info;
}

} // namespace engine
