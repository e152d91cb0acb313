#pragma once
// Reads a component's fields from scene data. Beyond the plain field types of
// records it reads:
//   Ref<SceneObject>             {"object": "Path/To/Object"}          (null: none)
//   Ref<SomeComponent>          {"object": "Path", "component": "Type"} (type optional:
//                               the first component of that C++ type)
//   std::shared_ptr<const T>    {"resource": "Path/Under/Resources"} for any asset type
//                               with a static Load (templates, later textures, clips)
//   WiredEvent                  [{"target": "Path", "method": "Name", "argument": 1}]
// Object paths are looked up among the objects of the same file first, then in
// the loaded scenes. A reference that does not resolve is logged as a warning
// and left empty: the scene still loads.

#include "engine/assets/JsonText.h"
#include "engine/core/AssetCache.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class SceneObject;
class WiredEvent;

class ObjectResolver {
public:
    virtual ~ObjectResolver() = default;
    virtual SceneObject* ResolveObject(std::string_view path) = 0;
    virtual AssetCache& Assets() = 0;
    // Where the data came from, for messages ("scenes/Level.json: Player/Camera").
    virtual std::string Describe() const = 0;
};

template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type { using Target = T; };
template <class T> struct IsSharedAsset : std::false_type {};
template <class T> struct IsSharedAsset<std::shared_ptr<const T>> : std::true_type { using Asset = T; };

// Non-template halves of reference reading, in SceneFieldReader.cpp.
SceneObject* ReadObjectPath(const Json& json, ObjectResolver& resolver, std::string_view field);
Component* FindComponentOn(SceneObject& object, const Json& json, bool (*matches)(Component*),
                           ObjectResolver& resolver, std::string_view field);
// The resource path of an asset field, or none (a warning is logged unless the field is null).
std::optional<std::string> ReadResourcePath(const Json& json, ObjectResolver& resolver);
void WarnMissingAsset(std::string_view path, ObjectResolver& resolver);
void ReadWiredEvent(const Json& json, WiredEvent& event, ObjectResolver& resolver, std::string_view field);

class SceneFieldReader : public BasicJsonReader<SceneFieldReader> {
public:
    explicit SceneFieldReader(ObjectResolver& resolver) : resolver_(resolver) {}

    template <class T> bool ReadExtra(const Json& json, T& value) {
        if constexpr (IsRef<T>::value) {
            using Target = typename IsRef<T>::Target;
            if (json.is_null()) {
                value = nullptr;
                return true;
            }
            SceneObject* object = ReadObjectPath(json, resolver_, "reference");
            if (!object) return false;
            if constexpr (std::is_same_v<Target, SceneObject>) {
                value = T(object);
            } else {
                static_assert(std::is_base_of_v<Component, Target>, "Ref fields name objects or components");
                Component* found = FindComponentOn(
                    *object, json, [](Component* c) { return dynamic_cast<Target*>(c) != nullptr; },
                    resolver_, "reference");
                if (!found) return false;
                value = T(dynamic_cast<Target*>(found));
            }
            return true;
        } else if constexpr (IsSharedAsset<T>::value) {
            using Asset = typename IsSharedAsset<T>::Asset;
            if (json.is_null()) {
                value = nullptr;
                return true;
            }
            auto path = ReadResourcePath(json, resolver_);
            if (!path) return false;
            value = resolver_.Assets().template Load<Asset>(*path);
            if (!value) WarnMissingAsset(*path, resolver_);
            return static_cast<bool>(value);
        } else if constexpr (std::is_same_v<T, WiredEvent>) {
            ReadWiredEvent(json, value, resolver_, "event");
            return true;
        } else {
            static_assert(sizeof(T) == 0, "field type cannot be read from scene data");
            return false;
        }
    }

private:
    ObjectResolver& resolver_;
};

} // namespace engine
