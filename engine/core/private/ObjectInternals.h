#pragma once
// The engine's own access to the private parts of objects, components and
// behaviours. One friend per class instead of one per engine class that needs
// it; the public headers hold only the API.

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

struct ObjectInternals {
    static void MarkDestroying(Object& object) { object.destroying_ = true; }
    // Every handle to the object reads as absent from now on.
    static void ClearHandles(Object& object) { object.ReleaseHandle(); }
    static void SetOwner(Component& component, SceneObject& owner, const TypeInfo& type) {
        component.owner_ = &owner;
        component.type_ = &type;
    }
    static std::vector<std::unique_ptr<Component>>& Components(SceneObject& object) {
        return object.components_;
    }
    static bool IsDying(const SceneObject& object) { return object.dying_; }
    static void SetDying(SceneObject& object) { object.dying_ = true; }
    static void SetScene(SceneObject& object, int handle) { object.SetSceneRecursive(handle); }
    static void SetSceneOfNew(SceneObject& object, int handle) { object.sceneHandle_ = handle; }
    static uint32_t& LifecycleSlot(Behaviour& behaviour) { return behaviour.lifecycleSlot_; }
    static uint32_t LifecycleSlot(const Behaviour& behaviour) { return behaviour.lifecycleSlot_; }
};

} // namespace engine
