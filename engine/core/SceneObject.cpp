/*
 * Holds a scene object's own state and reports changes to its world: layer changes go to the frame
 * systems, while switching, reparenting and adding a behaviour go to the life cycle. Activity and
 * path are worked out on each call by walking up the transform parents. The scene handle is
 * instead stored per object, so a new parent's handle is pushed down the whole subtree.
 */
#include "engine/core/SceneObject.h"

#include "private/ObjectInternals.h"
#include "private/WorldInternals.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <fmt/format.h>

namespace engine {

Transform& Component::GetTransform() const {
    return owner_->GetTransform();
}
World& Component::GetWorld() const {
    return owner_->GetWorld();
}

SceneObject::SceneObject(World& world, std::string name)
    : world_(world), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetLayer(int layer) {
    ENGINE_ASSERT(layer >= 0 && layer <= 31, "layers are 0 to 31");
    if (layer_ == layer) return;
    // Stored before the systems are told, so a hook that reads Layer() sees the new value.
    layer_ = layer;
    for (FrameSystem* system : world_.Systems())
        system->OnLayerChange(world_, *this);
}

bool SceneObject::IsActive() const {
    for (const SceneObject* o = this; o;
         o = o->transform_.Parent() ? &o->transform_.Parent()->Owner() : nullptr) {
        if (!o->active_) return false;
    }
    return true;
}

void SceneObject::SetSwitchedOn(bool active) {
    if (active_ == active) return;
    active_ = active;
    WorldInternals::LifecycleOf(world_).RefreshHierarchy(*this);
}

std::string SceneObject::Path() const {
    std::string path = name_;
    // Ancestors are put in front one by one: "C" becomes "B/C", then "A/B/C".
    for (const Transform* p = transform_.Parent(); p; p = p->Parent())
        path = p->Owner().Name() + "/" + path;
    return path;
}

void SceneObject::SetSceneRecursive(int handle) {
    sceneHandle_ = handle;
    for (Transform* child : transform_.Children())
        child->Owner().SetSceneRecursive(handle);
}

void SceneObject::OnParentChanged() {
    if (dying_) return;
    // An object moved to the root has no parent to copy from and keeps its handle.
    if (Transform* parent = transform_.Parent()) SetSceneRecursive(parent->Owner().SceneHandle());
    WorldInternals::LifecycleOf(world_).RefreshHierarchy(*this);
}

Component& SceneObject::Add(const TypeInfo& type) {
    ENGINE_ASSERT(type.Create != nullptr,
                  "this component type cannot be created (abstract or no default constructor)");
    auto component = type.Create();
    ObjectInternals::SetOwner(*component, *this, type);
    // Stays valid after the move below: the vector takes over the pointer, and the component
    // itself stays put.
    Component& added = *component;
    components_.push_back(std::move(component));
    if (auto* behaviour = dynamic_cast<Behaviour*>(&added))
        WorldInternals::LifecycleOf(world_).Added(*behaviour);
    return added;
}

Component* SceneObject::GetByTypeName(std::string_view typeName) const {
    for (const auto& c : components_) {
        if (!c->IsDestroying() && c->Type().Name == typeName) return c.get();
    }
    return nullptr;
}

int SceneObject::CallByName(std::string_view method, const Argument& argument, bool requireReceiver) {
    int calls = 0;
    // Index loop: a receiver may add components to this object.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->IsDestroying() || !dynamic_cast<Behaviour*>(c)) continue;
        if (const MethodEntry* entry = c->Type().Methods.Find(method)) {
            // A call counts only when CallMethod returns true, so an object that has the method
            // can still end up with the warning.
            if (CallMethod(*entry, *c, argument)) ++calls;
        }
    }
    if (calls == 0 && requireReceiver) {
        Log::Warning(fmt::format("CallByName {} has no receiver on '{}'", method, Path()));
    }
    return calls;
}

} // namespace engine
