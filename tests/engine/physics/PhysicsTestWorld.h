#pragma once
// An engine on the simulated clock with helpers that build physics objects in
// code: fixed boxes, dynamic balls, volumes, and frames run by game seconds.

#include "support/TestEngine.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"

#include <glm/vec3.hpp>

#include <cmath>
#include <string>

namespace test {

class PhysicsTest : public EngineTest {
protected:
    engine::PhysicsSystem& Physics() { return Engine().Physics(); }

    // A fixed box of this full size centred at `position`.
    engine::Collider& Box(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                          int layer = 0) {
        engine::SceneObject& object = World().CreateObject(name);
        object.SetLayer(layer);
        object.GetTransform().SetPosition(position);
        auto& collider = object.Add<engine::Collider>();
        collider.SetBox(size);
        return collider;
    }

    engine::Collider& Volume(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                             const std::string& tag = "Untagged") {
        engine::Collider& collider = Box(name, position, size);
        collider.Owner().SetTag(tag);
        collider.SetIsVolume(true);
        return collider;
    }

    // A dynamic sphere of radius 0.5 and mass 1.
    engine::RigidBody& Ball(const std::string& name, const glm::vec3& position) {
        engine::SceneObject& object = World().CreateObject(name);
        object.GetTransform().SetPosition(position);
        object.Add<engine::Collider>().SetSphere(0.5f);
        return object.Add<engine::RigidBody>();
    }

    // Whole frames of 1/60 s covering `seconds` of game time.
    void RunSeconds(double seconds) { Steps(static_cast<int>(std::lround(seconds * 60.0))); }
};

} // namespace test
