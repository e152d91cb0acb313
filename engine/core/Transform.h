#pragma once
// Position, rotation and scale of a scene object, relative to its parent, with
// world-space views computed through the parent chain. Re-parenting keeps the
// world position, rotation and (as far as a non-uniform parent allows) scale,
// unless asked not to.

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <string_view>
#include <vector>

namespace engine {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Owner() const { return owner_; }

    const glm::vec3& LocalPosition() const { return localPosition_; }
    const glm::quat& LocalRotation() const { return localRotation_; }
    const glm::vec3& LocalScale() const { return localScale_; }
    void SetLocalPosition(const glm::vec3& value) { localPosition_ = value; }
    void SetLocalRotation(const glm::quat& value) { localRotation_ = glm::normalize(value); }
    void SetLocalScale(const glm::vec3& value) { localScale_ = value; }

    glm::vec3 Position() const;
    glm::quat Rotation() const;
    glm::vec3 WorldScale() const;
    void SetPosition(const glm::vec3& world);
    void SetRotation(const glm::quat& world);

    // Euler angles in degrees, as scene files and designers write them.
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);

    glm::vec3 Forward() const { return Rotation() * glm::vec3(0.0f, 0.0f, 1.0f); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1.0f, 0.0f, 0.0f); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0.0f, 1.0f, 0.0f); }

    void Translate(const glm::vec3& worldOffset) { SetPosition(Position() + worldOffset); }
    void Rotate(const glm::vec3& localEulerDegrees);
    // Turns the transform so Forward() points at the world point `target` and
    // Up() leans towards `worldUp`. A target at the transform's own position
    // changes nothing; one straight along `worldUp` keeps the current roll as
    // far as it can (the current Up, else the current Forward, serves as up).
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0.0f, 1.0f, 0.0f));

    glm::mat4 LocalToWorld() const;
    glm::mat4 WorldToLocal() const;

    Transform* Parent() const { return parent_; }
    const std::vector<Transform*>& Children() const { return children_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform* Child(int index) const;
    Transform* FindChild(std::string_view name) const;
    int SiblingIndex() const;
    bool IsChildOf(const Transform& ancestor) const;

    // Moves this transform under `parent` (nullptr: to the scene root). With
    // keepWorld, the world position and rotation are the same afterwards.
    void SetParent(Transform* parent, bool keepWorld = true);

private:
    SceneObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
};

} // namespace engine
