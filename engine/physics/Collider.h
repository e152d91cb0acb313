#pragma once
// A collision shape on a scene object: a box, a sphere, a capsule (upright,
// along the object's Y) or a static triangle mesh named by mesh name. The
// shape sits at Offset from the object's origin, turns with the object and is
// sized by its world scale as the collider joins the physics world.
//
// A collider takes part while it is live (enabled, its object active);
// disabling it or deactivating its object takes it out at once, and every
// volume it was in reports the exit. With a live RigidBody on the same object
// the solid colliders move as that body; without one they are fixed where
// their object is (and follow it when code moves it).
//
// IsVolume makes it a trigger volume: nothing bounces off it, and the
// behaviours of both objects hear OnVolumeEnter / OnVolumeExit once per pair
// as other colliders start and stop overlapping it. Only pairs in which at
// least one side moves (a rigid body or a first-person body) are seen.
//
// Bad values (a size, radius or height not above 0, a mesh name that is not
// a mesh, a placement that is not finite) keep the collider out of the world
// with an error naming the object and the field; nothing else changes.

#include "engine/assets/EnumNames.h"
#include "engine/core/Behaviour.h"

#include <glm/vec3.hpp>

#include <string>
#include <string_view>

namespace engine {

enum class ColliderShape { Box, Sphere, Capsule, Mesh };

// Scene files may name shapes ("Capsule") as well as number them.
std::string_view ColliderShapeName(ColliderShape shape);

class Collider : public Behaviour {
public:
    static constexpr const char* TypeName = "Collider";

    ColliderShape Shape() const { return shape_; }
    const glm::vec3& Size() const { return size_; } // a box's full size
    float Radius() const { return radius_; }        // a sphere's or capsule's
    float Height() const { return height_; }        // a capsule's, end to end
    const std::string& MeshName() const { return mesh_; }
    const glm::vec3& Offset() const { return offset_; }
    bool IsVolume() const { return isVolume_; }

    // Each change takes effect at once in the physics world.
    void SetBox(const glm::vec3& size);
    void SetSphere(float radius);
    void SetCapsule(float radius, float height);
    void SetMesh(std::string meshName);
    void SetOffset(const glm::vec3& offset);
    void SetIsVolume(bool isVolume);

    // Whether the physics world holds this collider now (live and valid).
    bool InWorld() const { return inWorld_; }

    template <class V> void Fields(V& v) {
        v("Shape", shape_);
        v("Size", size_);
        v("Radius", radius_);
        v("Height", height_);
        v("Mesh", mesh_);
        v("Offset", offset_);
        v("IsVolume", isVolume_);
    }

    void OnActivated() override;
    void OnDeactivated() override;

private:
    friend class PhysicsSystem;
    friend struct PhysicsBuild;
    void Changed();

    ColliderShape shape_ = ColliderShape::Box;
    glm::vec3 size_{1.0f};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    std::string mesh_;
    glm::vec3 offset_{0.0f};
    bool isVolume_ = false;
    bool inWorld_ = false;
};

} // namespace engine

ENGINE_ENUM_NAMES(engine::ColliderShape, ENGINE_ENUM_VALUE(Box), ENGINE_ENUM_VALUE(Sphere), ENGINE_ENUM_VALUE(Capsule),
                  ENGINE_ENUM_VALUE(Mesh))
