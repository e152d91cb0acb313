#pragma once
// Private to engine/physics (and its benchmarks): the Bullet objects behind
// PhysicsSystem and what the system keeps for each scene object. Game code
// never includes this header, so no Bullet type reaches it.
//
// Every live component turns into entries: one per collision object in the
// Bullet world. A moving body (RigidBody) is one entry whose compound shape
// holds the object's solid colliders, child i being Colliders[i]; a
// first-person body is one entry for its capsule; every other collider (all
// volumes among them) is a fixed entry of its own that follows its object.
// An entry's Bullet object points back at the entry through its user pointer.

#include "engine/physics/private/VolumePairs.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletDynamics/Character/btKinematicCharacterController.h>
#include <btBulletDynamicsCommon.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Collider;
class FirstPersonBody;
class RigidBody;
class SceneObject;

enum class EntryKind { Fixed, Moving, Walking };

// A collider's Bullet shape and the data a triangle mesh reads from.
struct BuiltShape {
    std::unique_ptr<btCollisionShape> Shape;
    std::unique_ptr<btTriangleIndexVertexArray> MeshArrays;
    std::vector<btScalar> Vertices;
    std::vector<int> Indices;
    btTransform Local; // the shape's placement in its object's frame (offset x scale)
};

struct PhysicsEntry {
    EntryKind Kind = EntryKind::Fixed;
    size_t Index = 0; // in PhysicsWorldState::Entries
    SceneObject* Owner = nullptr;
    std::vector<Collider*> Colliders;
    RigidBody* Body = nullptr;
    FirstPersonBody* Walker = nullptr;
    bool IsVolume = false;
    std::vector<BuiltShape> Shapes;
    std::unique_ptr<btCompoundShape> Compound;
    std::unique_ptr<btCollisionObject> Object; // btRigidBody, btPairCachingGhostObject or plain
    std::unique_ptr<btKinematicCharacterController> Walk;
    // The object's world placement as the system last set or read it; a
    // difference at the next step means code moved the object.
    glm::vec3 LastPosition{0.0f};
    glm::quat LastRotation{1.0f, 0.0f, 0.0f, 0.0f};

    Collider* ColliderAt(int childIndex) const {
        if (childIndex >= 0 && static_cast<size_t>(childIndex) < Colliders.size())
            return Colliders[static_cast<size_t>(childIndex)];
        return Colliders.empty() ? nullptr : Colliders.front();
    }
};

struct PhysicsWorldState {
    PhysicsWorldState();
    ~PhysicsWorldState();

    btDefaultCollisionConfiguration Configuration;
    btCollisionDispatcher Dispatcher{&Configuration};
    btDbvtBroadphase Broadphase;
    btSequentialImpulseConstraintSolver Solver;
    btGhostPairCallback GhostPairs;
    btDiscreteDynamicsWorld World{&Dispatcher, &Broadphase, &Solver, &Configuration};

    // Entries in the order they were made; Bullet keeps its own order.
    std::vector<std::unique_ptr<PhysicsEntry>> Entries;
    std::unordered_map<const SceneObject*, std::vector<PhysicsEntry*>> ByOwner;
    VolumePairs Pairs;
    // Scratch lists of one step, kept to save their allocations.
    std::vector<PhysicsEntry*> Movers;
    std::vector<std::pair<Collider*, Collider*>> Touching;
};

} // namespace engine
