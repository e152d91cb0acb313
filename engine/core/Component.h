#pragma once
// A component is data or behaviour attached to one scene object. The object
// owns it; everything else holds Ref<> handles.

#include "engine/core/Object.h"

namespace engine {

class SceneObject;
class Transform;
class World;
struct TypeInfo;

class Component : public Object {
public:
    SceneObject& Owner() const { return *owner_; }
    engine::Transform& GetTransform() const;
    World& GetWorld() const;
    const TypeInfo& Type() const { return *type_; }

protected:
    Component() = default;

private:
    friend struct ObjectInternals;
    SceneObject* owner_ = nullptr;
    const TypeInfo* type_ = nullptr;
};

} // namespace engine
