#pragma once
// A scene object: name, tag, layer, active flag, transform and components.
// Objects are created and destroyed through the World, which owns them.

#include "engine/base/Assert.h"
#include "engine/core/Component.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;

class SceneObject : public Object {
public:
    SceneObject(World& world, std::string name);
    ~SceneObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool HasTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer);

    bool IsSwitchedOn() const { return active_; }
    bool IsActive() const;
    // Deactivating disables every behaviour below and stops their routines.
    void SetSwitchedOn(bool active);

    engine::Transform& GetTransform() { return transform_; }
    const engine::Transform& GetTransform() const { return transform_; }
    World& GetWorld() const { return world_; }

    // Path from the scene root, "Parent/Child".
    std::string Path() const;
    // The scene this object belongs to (its root's).
    int SceneHandle() const { return sceneHandle_; }

    template <class T> T& Add() {
        static_assert(std::is_base_of_v<Component, T>, "Add takes a component type");
        return static_cast<T&>(Add(TypeOf<T>()));
    }
    Component& Add(const TypeInfo& type);

    template <class T> T* Get() const {
        for (const auto& c : components_) {
            if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->IsDestroying()) return typed;
        }
        return nullptr;
    }
    template <class T> std::vector<T*> GetAll() const {
        std::vector<T*> found;
        for (const auto& c : components_) {
            if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->IsDestroying()) found.push_back(typed);
        }
        return found;
    }
    template <class T> T* FindBelow(bool includeInactive = false) const {
        if (!includeInactive && !IsActive()) return nullptr;
        if (auto* own = Get<T>()) return own;
        for (auto* child : transform_.Children()) {
            if (auto* found = child->Owner().template FindBelow<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    template <class T> T* FindAbove() const {
        for (const SceneObject* o = this; o;
             o = o->transform_.Parent() ? &o->transform_.Parent()->Owner() : nullptr) {
            if (auto* found = o->Get<T>()) return found;
        }
        return nullptr;
    }
    Component* GetByTypeName(std::string_view typeName) const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Calls the named method on every behaviour of this object that has one.
    // Returns the number of calls made; none is logged as a warning when
    // `requireReceiver` is set.
    int CallByName(std::string_view method, const Argument& argument = {}, bool requireReceiver = true);

    // Internal: the transform tells its object when its parent changes.
    void OnParentChanged();

private:
    friend struct ObjectInternals;
    void SetSceneRecursive(int handle);
    World& world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_ = true;
    bool dying_ = false; // being torn down right now: no more hooks
    int sceneHandle_ = 0;
    engine::Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

// Switches the object on or off when there is one: an empty reference, or
// one to an object already gone, is passed over (a part a scene may lack).
inline void SetSwitchedOnIfPresent(SceneObject* object, bool on) {
    if (object) object->SetSwitchedOn(on);
}
inline void SetSwitchedOnIfPresent(const Ref<SceneObject>& object, bool on) {
    SetSwitchedOnIfPresent(object.Get(), on);
}

} // namespace engine
