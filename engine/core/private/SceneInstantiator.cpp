/*
 * Builds scene objects in two passes. The first walks the data depth first, creates each object
 * with its components and queues every component beside a pointer to its data; the second works
 * through that queue with a cursor that keeps its place between calls. Every root should exist
 * before the first field is read, because a path is looked up among the roots made so far and only
 * then in the world. The free functions at the end take references out of JSON and log what they
 * can't resolve under the resolver's description.
 */
#include "engine/core/private/SceneInstantiator.h"

#include "engine/core/private/WorldInternals.h"

#include "engine/core/AssetCache.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"

#include <fmt/format.h>

namespace engine {

std::vector<SceneObject*> SceneInstantiator::Create(const std::vector<ObjectData>& objects,
                                                    Transform* parent) {
    Lifecycle& lifecycle = WorldInternals::LifecycleOf(world_);
    lifecycle.BeginBatch();
    for (const auto& data : objects)
        CreateRoot(data, parent);
    // Fields are read while the batch is still open, so creation hooks find them filled in,
    // including references to objects that come later in the data.
    ReadFields(PendingFields());
    lifecycle.EndBatch();
    // The list grows over the instantiator's life, so roots from earlier calls are returned too.
    return roots_;
}

SceneObject* SceneInstantiator::CreateRoot(const ObjectData& data, Transform* parent) {
    // When the entry places a template, only its path is used: name, transform, components and
    // children all come from the template's root.
    const ObjectData* root = data.Template.empty() ? &data : TemplateRoot(data.Template);
    if (!root) return nullptr;
    SceneObject& object = CreateObject(*root, parent);
    roots_.push_back(&object);
    return &object;
}

const ObjectData* SceneInstantiator::TemplateRoot(const std::string& path) {
    auto copy = world_.Assets().Load<Template>(path);
    const char* problem = nullptr;
    if (!copy) {
        problem = "is missing or unreadable";
    } else if (copy->Data().Objects.size() != 1) {
        problem = "must have exactly one root object";
    } else if (!copy->Data().Objects.front().Template.empty()) {
        // One level only, so a template can never place itself.
        problem = "places another template";
    }
    if (problem) {
        // A failure costs this one root entry; its siblings are still created.
        Log::Error(fmt::format("{}: the template '{}' {}; it is left out", source_, path, problem));
        return nullptr;
    }
    // The returned pointer and the queued component data point into this template, so it must be
    // held until their fields are read.
    placed_.push_back(copy);
    return &copy->Data().Objects.front();
}

// Skipped components use up the count as well. With 5 pending and a count of 2, successive calls
// return 3, 1 and 0.
size_t SceneInstantiator::ReadFields(size_t count) {
    SceneFieldReader reader(*this);
    for (; count > 0 && fieldsRead_ < pendingFields_.size(); --count, ++fieldsRead_) {
        auto& [ref, data] = pendingFields_[fieldsRead_];
        // A component destroyed in the meantime (a staged scene's) reads nothing.
        Component* component = ref.Get();
        if (component && component->Type().ReadFields)
            component->Type().ReadFields(*component, data->Fields, reader);
    }
    return PendingFields();
}

SceneObject& SceneInstantiator::CreateObject(const ObjectData& data, Transform* parent) {
    SceneObject& object = world_.CreateObject(data.Name, parent);
    object.SetTag(data.Tag);
    object.SetLayer(data.Layer);
    object.SetSwitchedOn(data.Active); // no behaviours yet: nothing to refresh
    auto& transform = object.GetTransform();
    transform.SetLocalPosition(data.Position);
    transform.SetLocalRotation(data.Rotation);
    transform.SetLocalScale(data.Scale);
    for (const auto& componentData : data.Components) {
        const TypeInfo* type = FindType(componentData.Type);
        if (!type || !type->Create) {
            Log::Error(fmt::format("{}: '{}' has a component of unknown type '{}'", source_, object.Path(),
                                   componentData.Type));
            // An unknown type gets no queue entry, so it never counts as pending; the rest of the
            // object is still built.
            continue;
        }
        Component& component = object.Add(*type);
        // Inside the batch this only records the flag: the hooks run when it closes.
        if (auto* behaviour = dynamic_cast<Behaviour*>(&component))
            behaviour->SetEnabled(componentData.Enabled);
        // The data pointer is raw: the scene data passed in must outlive the second pass.
        pendingFields_.emplace_back(&component, &componentData);
    }
    for (const auto& child : data.Children)
        CreateObject(child, &transform);
    return object;
}

namespace {

// Follows a path one name at a time. For "Arm/Hand" it steps to Arm, keeps "Hand", then steps
// there; an empty rest gives the root itself, a missing child null.
SceneObject* Descend(SceneObject& root, std::string_view rest) {
    SceneObject* current = &root;
    while (!rest.empty() && current) {
        const auto slash = rest.find('/');
        Transform* child = current->GetTransform().FindChild(rest.substr(0, slash));
        current = child ? &child->Owner() : nullptr;
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    }
    return current;
}

} // namespace

SceneObject* SceneInstantiator::ResolveObject(std::string_view path) {
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (SceneObject* root : roots_) {
        if (root->Name() != first) continue;
        // Roots may share a name: if the first "Player" has no "Arm", the next one is tried for
        // "Player/Arm".
        if (SceneObject* found = Descend(*root, rest)) return found;
    }
    return world_.Find(path);
}

AssetCache& SceneInstantiator::Assets() {
    return world_.Assets();
}

SceneObject* ReadObjectPath(const Json& json, ObjectResolver& resolver, std::string_view field) {
    if (!json.is_object() || !json.contains("object") || !json["object"].is_string()) {
        Log::Warning(fmt::format("{}: a {} must be {{\"object\": \"Path\"}}", resolver.Describe(), field));
        return nullptr;
    }
    const auto path = json["object"].get<std::string>();
    SceneObject* object = resolver.ResolveObject(path);
    if (!object) Log::Warning(fmt::format("{}: no object at '{}'", resolver.Describe(), path));
    return object;
}

// Returns the first component that passes the match and, if a type is named, has exactly that
// name. A name that is absent or not a string leaves the match alone to decide.
Component* FindComponentOn(SceneObject& object, const Json& json, bool (*matches)(Component*),
                           ObjectResolver& resolver, std::string_view field) {
    const std::string typeName = json.contains("component") && json["component"].is_string()
                                     ? json["component"].get<std::string>()
                                     : "";
    for (const auto& c : object.Components()) {
        if ((typeName.empty() || c->Type().Name == typeName) && matches(c.get())) return c.get();
    }
    Log::Warning(fmt::format("{}: {} to '{}' finds no {} component", resolver.Describe(), field,
                             object.Path(), typeName.empty() ? "matching" : typeName));
    return nullptr;
}

// Checks the form only; whether the resource exists is not tested here.
std::optional<std::string> ReadResourcePath(const Json& json, ObjectResolver& resolver) {
    if (json.is_object() && json.contains("resource") && json["resource"].is_string()) {
        return json["resource"].get<std::string>();
    }
    Log::Warning(fmt::format("{}: an asset must be {{\"resource\": \"Path\"}}", resolver.Describe()));
    return std::nullopt;
}

void WarnMissingAsset(std::string_view path, ObjectResolver& resolver) {
    Log::Warning(fmt::format("{}: resource '{}' not found", resolver.Describe(), path));
}

} // namespace engine
