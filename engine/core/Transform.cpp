/*
 * World values are worked out afresh from the stored local ones by climbing the parent chain, so
 * moving a parent shows in its descendants at once. World setters go the other way, turning the
 * given value into the parent's space before storing it. SetParent updates both ends of the link,
 * then uses those setters to hold the world pose.
 */
#include "engine/core/Transform.h"

#include "engine/base/Assert.h"
#include "engine/core/SceneObject.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine {

glm::vec3 Transform::Position() const {
    return parent_ ? glm::vec3(parent_->LocalToWorld() * glm::vec4(localPosition_, 1.0f)) : localPosition_;
}

glm::quat Transform::Rotation() const {
    return parent_ ? glm::normalize(parent_->Rotation() * localRotation_) : localRotation_;
}

glm::vec3 Transform::WorldScale() const {
    // Scales multiply axis by axis with rotation left out, so the result is exact only while the
    // axes line up. Under a parent scaled (2, 1, 1), a child turned 90 degrees about Z still
    // reports 2 on X, though its X axis now lies along the parent's unscaled Y.
    return parent_ ? parent_->WorldScale() * localScale_ : localScale_;
}

void Transform::SetPosition(const glm::vec3& world) {
    localPosition_ = parent_ ? glm::vec3(parent_->WorldToLocal() * glm::vec4(world, 1.0f)) : world;
}

void Transform::SetRotation(const glm::quat& world) {
    localRotation_ =
        parent_ ? glm::normalize(glm::inverse(parent_->Rotation()) * world) : glm::normalize(world);
}

glm::vec3 Transform::EulerAngles() const {
    return glm::degrees(glm::eulerAngles(Rotation()));
}

void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(glm::quat(glm::radians(degrees)));
}

void Transform::Rotate(const glm::vec3& localEulerDegrees) {
    // Multiplying on the right turns about the transform's own axes; on the left it would turn
    // about the parent's.
    SetLocalRotation(localRotation_ * glm::quat(glm::radians(localEulerDegrees)));
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    const glm::vec3 offset = target - Position();
    const float length = glm::length(offset);
    // Written as a negation so that a NaN length returns here too.
    if (!(length > 1e-6f)) return;
    const glm::vec3 forward = offset / length;
    // An up along the view leaves the roll undefined: the nearest usable hint wins.
    glm::vec3 up = worldUp;
    // Looking straight up from no rotation, worldUp and Up() are both parallel to the view, so
    // Forward() is taken. Up() and Forward() are at right angles, so the view cannot be parallel
    // to both.
    for (const glm::vec3& hint : {worldUp, Up(), Forward()}) {
        up = hint;
        if (glm::length(glm::cross(forward, hint)) > 1e-4f) break;
    }
    // Forward is +Z and Right is +X (left-handed), so right = up x forward.
    const glm::vec3 right = glm::normalize(glm::cross(up, forward));
    const glm::vec3 trueUp = glm::cross(forward, right);
    SetRotation(glm::quat_cast(glm::mat3(right, trueUp, forward)));
}

glm::mat4 Transform::LocalToWorld() const {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1.0f), localScale_);
    return parent_ ? parent_->LocalToWorld() * local : local;
}

glm::mat4 Transform::WorldToLocal() const {
    return glm::inverse(LocalToWorld());
}

Transform* Transform::Child(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

Transform* Transform::FindChild(std::string_view name) const {
    for (auto* child : children_) {
        if (child->Owner().Name() == name) return child;
    }
    return nullptr;
}

int Transform::SiblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (auto* p = parent_; p; p = p->parent_) {
        if (p == &ancestor) return true;
    }
    return false;
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == parent_) return;
    ENGINE_ASSERT(parent != this && !(parent && parent->IsChildOf(*this)),
                  "a transform cannot be its own ancestor");
    // Read before the links change, since these getters climb through parent_.
    const glm::vec3 worldPosition = Position();
    const glm::quat worldRotation = Rotation();
    const glm::vec3 worldScale = WorldScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorld) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const glm::vec3 parentScale = parent_ ? parent_->WorldScale() : glm::vec3(1.0f);
        for (int i = 0; i < 3; ++i) {
            // World scale 2 under a parent scaled 4 is stored as 0.5. A parent axis at zero cannot
            // be divided by, so there the world value is stored as it is.
            localScale_[i] = parentScale[i] != 0.0f ? worldScale[i] / parentScale[i] : worldScale[i];
        }
    }
    owner_.OnParentChanged();
}

} // namespace engine
