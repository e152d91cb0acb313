/*
 * Mirrors scene colliders, rigid bodies and first-person bodies into a Bullet world, steps that
 * world and answers ray queries. Refresh drops an object's entries and builds them anew from its
 * live components, as fixed, moving or walking ones. Step copies placements that code changed into
 * Bullet, simulates, writes the results back to the transforms, and then passes volume contacts to
 * Pairs. A Bullet object's user pointer leads to its entry, and ByOwner leads from a scene object
 * to its entries. The components' inWorld_ flags must change together with the entries.
 */
#include "engine/physics/PhysicsSystem.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/private/ColliderShapes.h"
#include "engine/physics/FirstPersonBody.h"
#include "engine/physics/private/PhysicsWorldState.h"
#include "engine/physics/RigidBody.h"

#include <fmt/format.h>

#include <glm/geometric.hpp>

#include <cmath>

namespace engine {
namespace {

constexpr float DefaultGravity = -9.81f;
constexpr float AllowedSweepPenetration = 0.005f;

btVector3 ToBullet(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
btQuaternion ToBullet(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
// glm's constructor takes w first while Bullet's takes it last; mixing them up compiles and gives
// a different rotation.
glm::quat ToGlm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

btTransform Placement(const btVector3& position, const btQuaternion& rotation) {
    return btTransform(rotation, position);
}

// Fixed things never pair with each other: Bullet's own convention for
// static objects, kept so a volume resting in the ground reports nothing.
int FilterGroup(EntryKind kind, bool kinematic) {
    if (kind == EntryKind::Walking) return btBroadphaseProxy::CharacterFilter;
    // A kinematic body counts as static here, so it pairs with dynamic bodies and walkers but not
    // with fixed colliders, volumes included.
    if (kind == EntryKind::Moving && !kinematic) return btBroadphaseProxy::DefaultFilter;
    return btBroadphaseProxy::StaticFilter;
}
int FilterMask(int group) {
    // AllFilter has every bit set, so the XOR clears just the static bit. Bullet pairs two objects
    // only if each one's mask accepts the other's group.
    return group == btBroadphaseProxy::StaticFilter
               ? btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter
               : btBroadphaseProxy::AllFilter;
}

// A ray query tests every candidate the broadphase finds; reaching the
// entry's volume flag and its object's layer from the proxy took three
// dependent loads each. They are kept in the proxy itself instead, in the
// mask's upper bits: pairs are filtered by group & mask, and no group uses
// bits above the built-in filters (the lowest 16), so these bits filter
// nothing. The layer bits follow SetLayer (OnLayerChange).
constexpr int kPairFilterBits = 0xFFFF;
constexpr int kLayerShift = 16;   // bits 16..20: the layer, 0..31
constexpr int kVolumeBit = 1 << 21;
constexpr int kEntryBit = 1 << 22; // one of our entries (a proxy without it is not)

void StampQueryFilter(PhysicsEntry& entry) {
    btBroadphaseProxy* proxy = entry.Object->getBroadphaseHandle();
    // The proxy exists only while the object is in the world, so the stamp has to follow the add.
    if (!proxy) return;
    // Keeps the low 16 bits and rebuilds the rest, so stamping again replaces an old layer. A
    // volume on layer 3 gets 0x30000 + 0x200000 + 0x400000 = 0x630000 above the pair filter.
    int mask = (proxy->m_collisionFilterMask & kPairFilterBits) | kEntryBit |
               (entry.Owner->Layer() << kLayerShift);
    if (entry.IsVolume) mask |= kVolumeBit;
    proxy->m_collisionFilterMask = mask;
}

void AddToWorld(PhysicsWorldState& state, PhysicsEntry& entry) {
    const bool kinematic = entry.Body && entry.Body->IsKinematic();
    const int group = FilterGroup(entry.Kind, kinematic);
    // Contacts and ray hits find their way back through this pointer. It stays valid because
    // entries live on the heap and do not move when the Entries vector grows or is reordered.
    entry.Object->setUserPointer(&entry);
    if (entry.Kind == EntryKind::Moving) {
        // Rigid bodies need their own call, or Bullet would neither apply gravity to them nor move
        // them. The cast relies on AddMoving, the one place that makes Moving entries, creating a
        // btRigidBody.
        state.World.addRigidBody(static_cast<btRigidBody*>(entry.Object.get()), group, FilterMask(group));
    } else {
        state.World.addCollisionObject(entry.Object.get(), group, FilterMask(group));
    }
    StampQueryFilter(entry);
    // As an action, the character controller is run by Bullet within each simulation step.
    if (entry.Walk) state.World.addAction(entry.Walk.get());
}

void RemoveFromWorld(PhysicsWorldState& state, PhysicsEntry& entry) {
    // The controller works on the ghost object, so it leaves the world before the ghost does.
    if (entry.Walk) state.World.removeAction(entry.Walk.get());
    if (entry.Kind == EntryKind::Moving) {
        state.World.removeRigidBody(static_cast<btRigidBody*>(entry.Object.get()));
    } else {
        state.World.removeCollisionObject(entry.Object.get());
    }
}

// Places a first-person capsule, upright. (The controller's own warp would
// also reset its turn, which it set up for a Z-up capsule.)
void UprightAt(btCollisionObject& ghost, const btVector3& origin) {
    ghost.setWorldTransform(btTransform(btQuaternion::getIdentity(), origin));
}

// Finds the entry that walks this body, or null while it is out of the world. The owner can have
// further entries, one for each fixed collider, so the list is searched for the body itself.
PhysicsEntry* Walker(PhysicsWorldState& state, const FirstPersonBody& walker) {
    auto found = state.ByOwner.find(&walker.Owner());
    if (found == state.ByOwner.end()) return nullptr;
    for (PhysicsEntry* entry : found->second) {
        if (entry->Walker == &walker) return entry;
    }
    return nullptr;
}

btRigidBody* BulletBody(const PhysicsWorldState& state, const RigidBody& body) {
    auto found = state.ByOwner.find(&body.Owner());
    if (found == state.ByOwner.end()) return nullptr;
    for (PhysicsEntry* entry : found->second) {
        if (entry->Body == &body && entry->Kind == EntryKind::Moving)
            return static_cast<btRigidBody*>(entry->Object.get());
    }
    return nullptr;
}

// The closest hit among the colliders the query accepts; child shapes of a
// moving body are told apart by the index Bullet reports for them.
struct QueryCallback : btCollisionWorld::ClosestRayResultCallback {
    QueryCallback(const btVector3& from, const btVector3& to, const RayQuery& query)
        : ClosestRayResultCallback(from, to), Mask(query.Mask), HitsVolumes(query.HitsVolumes) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const int filter = proxy->m_collisionFilterMask;
        // Proxies without the entry bit are turned away, which is why CastRay can use the hit
        // object's user pointer without a null test.
        if (!(filter & kEntryBit) || ((filter & kVolumeBit) && !HitsVolumes)) return false;
        // The & 31 strips the volume and entry bits above the layer: 0x63 after the shift becomes
        // 3.
        return (Mask & LayerBit((filter >> kLayerShift) & 31)) != 0;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const auto* info = result.m_localShapeInfo;
        // For a compound, Bullet reports shape part -1 and puts the child's number in the triangle
        // index. Other results become -1. Bullet reports a ray result only when it is no farther
        // than the closest so far, so the index left at the end belongs to the final hit.
        ChildIndex = info && info->m_shapePart == -1 ? info->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    LayerMask Mask;
    bool HitsVolumes;
    int ChildIndex = -1;
};

} // namespace

PhysicsWorldState::PhysicsWorldState() {
    // The ghost objects of walkers fill their list of overlaps through this callback. Without it
    // the list would stay empty and the controller could not push a capsule out of what it has
    // sunk into.
    Broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&GhostPairs);
    World.setGravity(btVector3(0, DefaultGravity, 0));
    // The first-person body's sweeps may end this deep in what they hit, and it
    // rests at that depth: Bullet's 4 cm would sink feet visibly into the ground.
    World.getDispatchInfo().m_allowedCcdPenetration = AllowedSweepPenetration;
}

PhysicsWorldState::~PhysicsWorldState() {
    // The Bullet world holds plain pointers to the entries' objects and controllers, so they are
    // taken out while both sides still exist.
    for (auto& entry : Entries)
        RemoveFromWorld(*this, *entry);
}

PhysicsSystem::PhysicsSystem() : state_(std::make_unique<PhysicsWorldState>()) {}

// Clears only the components' flags; the entries leave Bullet's world when state_ is destroyed
// after this body.
PhysicsSystem::~PhysicsSystem() {
    // Components may outlive the system (a test's world torn down after it).
    for (auto& entry : state_->Entries) {
        for (Collider* collider : entry->Colliders)
            collider->inWorld_ = false;
        if (entry->Body) entry->Body->inWorld_ = false;
        if (entry->Walker) entry->Walker->inWorld_ = false;
    }
}

glm::vec3 PhysicsSystem::Gravity() const {
    return ToGlm(state_->World.getGravity());
}

void PhysicsSystem::SetGravity(const glm::vec3& gravity) {
    if (!Finite(gravity)) {
        Log::Warning("Physics gravity must be finite; it is unchanged");
        return;
    }
    state_->World.setGravity(ToBullet(gravity));
    for (auto& entry : state_->Entries) {
        if (!entry->Walk) continue;
        // A controller has its own gravity and does not follow the world's. Setting it also turns
        // the ghost, so the capsule is stood upright again at the origin it has.
        entry->Walk->setGravity(ToBullet(gravity));
        UprightAt(*entry->Object, entry->Object->getWorldTransform().getOrigin());
    }
}

// Counts Bullet objects, one per entry: a rigid body with three solid colliders is 1, while three
// colliders without a body are 3.
int PhysicsSystem::BodyCount() const {
    return state_->World.getNumCollisionObjects();
}

void PhysicsSystem::OnFixedStep(World& world) {
    Step(world.GetTime().PhysicsStep());
}

void PhysicsSystem::OnLayerChange(World&, SceneObject& object) {
    auto found = state_->ByOwner.find(&object);
    if (found == state_->ByOwner.end()) return;
    // Pair filtering does not use layers, only ray queries do, so a new stamp is enough and
    // nothing is rebuilt.
    for (PhysicsEntry* entry : found->second)
        StampQueryFilter(*entry);
}

// Builds and removes entries; a friend of the components, whose world flags and kept velocities it sets.
struct PhysicsBuild {
    // Takes all of an object's entries out of Bullet and destroys them; an object without entries
    // is left as it is.
    static void RemoveEntries(PhysicsWorldState& state, SceneObject& object) {
        auto found = state.ByOwner.find(&object);
        if (found == state.ByOwner.end()) return;
        for (PhysicsEntry* entry : found->second) {
            // Refresh removes and re-adds a body for any change, so the velocities are kept in the
            // component and AddMoving gives them back. Otherwise each rebuild would stop a body in
            // flight. A kinematic body gets its motion from its transform, so nothing is kept for
            // it.
            if (entry->Kind == EntryKind::Moving && entry->Body && !entry->Body->IsKinematic()) {
                auto* body = static_cast<btRigidBody*>(entry->Object.get());
                entry->Body->velocity_ = ToGlm(body->getLinearVelocity());
                entry->Body->angularVelocity_ = ToGlm(body->getAngularVelocity());
            }
            for (Collider* collider : entry->Colliders)
                collider->inWorld_ = false;
            if (entry->Body) entry->Body->inWorld_ = false;
            if (entry->Walker) entry->Walker->inWorld_ = false;
            RemoveFromWorld(state, *entry);
            // Swap-remove keeps removal cheap; the order of Entries carries no meaning.
            const size_t index = entry->Index;
            // With five entries and index 1 leaving, the last one moves to slot 1 and must take
            // Index 1, or its own removal would later hit the wrong slot.
            if (index + 1 != state.Entries.size()) {
                std::swap(state.Entries[index], state.Entries.back());
                state.Entries[index]->Index = index;
            }
            // Destroys the entry along with its Bullet object and shapes, so RemoveFromWorld had
            // to come first.
            state.Entries.pop_back();
        }
        // Erased only after the loop, which walks the list stored in this map element.
        state.ByOwner.erase(found);
    }

    static PhysicsEntry& NewEntry(PhysicsWorldState& state, SceneObject& object, EntryKind kind) {
        auto entry = std::make_unique<PhysicsEntry>();
        entry->Kind = kind;
        entry->Owner = &object;
        // Read before the push, so it equals the slot the entry is about to take.
        entry->Index = state.Entries.size();
        // Recording the current placement keeps the next Step from taking a new entry for one that
        // code has moved.
        entry->LastPosition = object.GetTransform().Position();
        entry->LastRotation = object.GetTransform().Rotation();
        // The reference is taken before the pointer is moved away; the entry itself keeps its
        // address.
        PhysicsEntry& ref = *entry;
        state.Entries.push_back(std::move(entry));
        state.ByOwner[&object].push_back(&ref);
        return ref;
    }

    // Gives one collider an entry of its own, placed at the object's placement combined with the
    // shape's local one.
    static void AddFixed(PhysicsWorldState& state, SceneObject& object, Collider& collider, BuiltShape shape,
                         const btTransform& placement) {
        PhysicsEntry& entry = NewEntry(state, object, EntryKind::Fixed);
        entry.Colliders.push_back(&collider);
        entry.IsVolume = collider.IsVolume();
        auto fixed = std::make_unique<btCollisionObject>();
        fixed->setCollisionShape(shape.Shape.get());
        fixed->setWorldTransform(placement * shape.Local);
        int flags = fixed->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT;
        // Bullet still finds contacts for such an object, and Step reads them, but it pushes
        // nothing apart.
        if (entry.IsVolume) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        fixed->setCollisionFlags(flags);
        // Bullet keeps only a plain pointer to the shape, so the entry has to own it for as long
        // as the object lives.
        entry.Shapes.push_back(std::move(shape));
        entry.Object = std::move(fixed);
        AddToWorld(state, entry);
        collider.inWorld_ = true;
    }

    // Joins all solid colliders of an object into one Bullet body. Without a solid collider it
    // returns false and the body stays out of the world with inWorld_ unset.
    static bool AddMoving(PhysicsWorldState& state, SceneObject& object, RigidBody& body,
                          std::vector<std::pair<Collider*, BuiltShape>>& solids,
                          const btTransform& placement) {
        if (solids.empty()) return false;
        PhysicsEntry& entry = NewEntry(state, object, EntryKind::Moving);
        entry.Body = &body;
        entry.Compound = std::make_unique<btCompoundShape>(true, static_cast<int>(solids.size()));
        // Children and Colliders are filled in the same order, so the child index Bullet reports
        // is also the collider's position in the list.
        for (auto& [collider, shape] : solids) {
            entry.Compound->addChildShape(shape.Local, shape.Shape.get());
            entry.Colliders.push_back(collider);
            entry.Shapes.push_back(std::move(shape));
        }
        const bool kinematic = body.IsKinematic();
        // Bullet requires mass 0 for a kinematic body, which also has no use for inertia.
        const float mass = kinematic ? 0.0f : body.Mass();
        btVector3 inertia(0, 0, 0);
        if (!kinematic) entry.Compound->calculateLocalInertia(mass, inertia);
        // The null is the motion state: none is used, since Step reads and writes the world
        // transform directly.
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, entry.Compound.get(), inertia);
        info.m_startWorldTransform = placement;
        auto rigid = std::make_unique<btRigidBody>(info);
        if (kinematic) {
            rigid->setCollisionFlags(rigid->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            // A kinematic body must not fall asleep, or Bullet would stop following the transforms
            // Step gives it.
            rigid->setActivationState(DISABLE_DEACTIVATION);
        } else {
            rigid->setLinearVelocity(ToBullet(body.velocity_));
            rigid->setAngularVelocity(ToBullet(body.angularVelocity_));
        }
        entry.Object = std::move(rigid);
        AddToWorld(state, entry);
        // The world gives every body its own gravity when added; a body without gravity keeps none.
        auto* added = static_cast<btRigidBody*>(entry.Object.get());
        if (!body.UsesGravity()) {
            // The flag keeps a later SetGravity from reaching this body; zero gravity alone would
            // last only until then.
            added->setFlags(added->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            added->setGravity(btVector3(0, 0, 0));
        }
        body.inWorld_ = true;
        for (Collider* collider : entry.Colliders)
            collider->inWorld_ = true;
        return true;
    }

    // Builds a ghost object for the capsule and a character controller that moves it. Both refer
    // to each other and to the shape by plain pointer, so all three end up in the same entry.
    static void AddWalking(PhysicsWorldState& state, SceneObject& object, FirstPersonBody& walker,
                           Collider& capsule, BuiltShape shape, const btTransform& placement) {
        PhysicsEntry& entry = NewEntry(state, object, EntryKind::Walking);
        entry.Walker = &walker;
        entry.Colliders.push_back(&capsule);
        auto ghost = std::make_unique<btPairCachingGhostObject>();
        ghost->setCollisionShape(shape.Shape.get());
        ghost->setCollisionFlags(btCollisionObject::CF_CHARACTER_OBJECT);
        // The capsule stays upright whichever way the body faces.
        btTransform start = btTransform::getIdentity();
        // The offset turns with the object although the capsule does not, so only the origin is
        // taken from the placement.
        start.setOrigin(placement * shape.Local.getOrigin());
        ghost->setWorldTransform(start);
        auto* convex = static_cast<btConvexShape*>(shape.Shape.get());
        // A negative or non-finite height becomes 0, which means no step is climbed.
        const float stepHeight = std::isfinite(walker.StepHeight) ? std::max(0.0f, walker.StepHeight) : 0.0f;
        entry.Walk = std::make_unique<btKinematicCharacterController>(ghost.get(), convex, stepHeight,
                                                                      btVector3(0, 1, 0));
        // Kept within 0 to 89 degrees: 120 becomes 89, and a value that is not finite becomes 45.
        const float slope = std::isfinite(walker.MaxSlope) ? std::clamp(walker.MaxSlope, 0.0f, 89.0f) : 45.0f;
        entry.Walk->setMaxSlope(btRadians(slope));
        entry.Walk->setGravity(state.World.getGravity());
        // Makes the controller sweep against the whole world instead of only the overlaps cached
        // in the ghost.
        entry.Walk->setUseGhostSweepTest(false);
        // Bullet's controller turns its ghost from a Z-up frame to the up axis it
        // is given; our capsule is upright already, so it stays unturned.
        UprightAt(*ghost, start.getOrigin());
        entry.Shapes.push_back(std::move(shape));
        entry.Object = std::move(ghost);
        AddToWorld(state, entry);
        walker.inWorld_ = true;
        capsule.inWorld_ = true;
    }
};

// Rebuilds everything the physics world holds for one object, and is also how an object leaves it.
// A live first-person body takes precedence over a rigid body, and colliders that neither of them
// uses become fixed.
void PhysicsSystem::Refresh(SceneObject& object) {
    PhysicsWorldState& state = *state_;
    // Comes before the checks, so an inactive object or one with a bad placement ends up with no
    // entries. It also stores the velocities that AddMoving reads below.
    PhysicsBuild::RemoveEntries(state, object);
    // An object going inactive or away takes all its components out; the rest follow.
    if (!object.IsActive() || object.IsDestroying()) return;

    const glm::vec3 position = object.GetTransform().Position();
    const glm::quat rotation = object.GetTransform().Rotation();
    const glm::vec3 scale = object.GetTransform().WorldScale();
    if (!Finite(position) || !std::isfinite(rotation.x) || !std::isfinite(rotation.y) ||
        !std::isfinite(rotation.z) || !std::isfinite(rotation.w)) {
        Log::Error(fmt::format("'{}': position or rotation is not finite; its colliders stay out of the "
                               "physics world",
                               object.Path()));
        return;
    }
    const btTransform placement = Placement(ToBullet(position), ToBullet(rotation));

    std::vector<std::pair<Collider*, BuiltShape>> built;
    for (Collider* collider : object.GetAll<Collider>()) {
        if (!collider->IsLive()) continue;
        // A collider for which no shape can be built is left out; the others on the object still
        // go in.
        if (auto shape = BuildColliderShape(*collider, scale))
            built.emplace_back(collider, std::move(*shape));
    }

    FirstPersonBody* walker = object.Get<FirstPersonBody>();
    if (walker && !walker->IsLive()) walker = nullptr;
    RigidBody* body = walker ? nullptr : object.Get<RigidBody>();
    if (body && !body->IsLive()) body = nullptr;
    // Written as a negated condition so that NaN is refused too. With the body dropped, its
    // colliders go on to be added as fixed ones.
    if (body && !(std::isfinite(body->Mass()) && body->Mass() >= 0.0f)) {
        Log::Error(fmt::format("RigidBody on '{}': Mass {} must be a finite number at least 0; its colliders "
                               "stay where they are",
                               object.Path(), body->Mass()));
        body = nullptr;
    }

    if (walker) {
        // The first solid capsule walks. Further colliders on the object, a second capsule
        // included, stay in the list and become fixed.
        auto capsule = std::find_if(built.begin(), built.end(), [](const auto& item) {
            return !item.first->IsVolume() && item.first->Shape() == ColliderShape::Capsule;
        });
        if (capsule == built.end()) {
            Log::Error(
                fmt::format("FirstPersonBody on '{}' needs a live capsule Collider (not a volume) on its "
                            "object; it stands still",
                            object.Path()));
        } else {
            PhysicsBuild::AddWalking(state, object, *walker, *capsule->first, std::move(capsule->second),
                                     placement);
            // Removed from the list because its shape has been moved out, and the loop at the end
            // would add it again.
            built.erase(capsule);
        }
    } else if (body) {
        std::vector<std::pair<Collider*, BuiltShape>> solids;
        for (auto it = built.begin(); it != built.end();) {
            // On a dynamic body with a box, a triangle mesh and a sphere volume, only the box
            // moves with the body; the mesh and the volume get fixed entries. On a kinematic body
            // the mesh joins the box.
            const bool movable =
                !it->first->IsVolume() && (it->first->Shape() != ColliderShape::Mesh || body->IsKinematic());
            if (!it->first->IsVolume() && !movable) {
                Log::Error(
                    fmt::format("Collider on '{}': a triangle Mesh cannot move with a dynamic RigidBody; "
                                "it stays fixed where the object is",
                                object.Path()));
            }
            if (movable) {
                solids.push_back(std::move(*it));
                it = built.erase(it);
            } else {
                ++it;
            }
        }
        PhysicsBuild::AddMoving(state, object, *body, solids, placement);
    }
    // Whatever is still in the list was claimed by no body, so it is added as fixed. Volumes come
    // this way whether or not the object has a body.
    for (auto& [collider, shape] : built)
        PhysicsBuild::AddFixed(state, object, *collider, std::move(shape), placement);
}

void PhysicsSystem::EndPairs(Collider& collider) {
    state_->Pairs.End(collider);
}

// Runs one physics step in four stages whose order matters: placements in, simulation, placements
// out, volume contacts.
void PhysicsSystem::Step(double seconds) {
    PhysicsWorldState& state = *state_;
    // The negated test turns away NaN as well as zero and negative times.
    if (!(seconds > 0.0)) return;
    const auto dt = static_cast<btScalar>(seconds);

    // Placements in: whatever code moved since the last step. Objects are read
    // as glm values so an unmoved one costs a comparison and nothing more.
    state.Movers.clear();
    for (auto& owned : state.Entries) {
        PhysicsEntry& entry = *owned;
        const Transform& transform = entry.Owner->GetTransform();
        // Most colliders sit on root objects, whose world placement is their own.
        const bool root = transform.Parent() == nullptr;
        const glm::vec3 position = root ? transform.LocalPosition() : transform.Position();
        if (entry.Kind == EntryKind::Walking) {
            // Movers collects the entries whose placement Bullet decides, walkers and dynamic
            // bodies, for writing back after the simulation. Kinematic and fixed entries follow
            // their transform and are not written back.
            state.Movers.push_back(&entry);
            const glm::vec3 facing = transform.Forward();
            // Flattened and normalised so that a tilted object walks level and at full speed.
            const glm::vec3 forward = glm::normalize(glm::vec3(facing.x, 0.0f, facing.z));
            // A forward of (0, 0, 1) gives a right of (1, 0, 0).
            const glm::vec3 right(forward.z, 0.0f, -forward.x);
            const glm::vec2 move = entry.Walker->Move();
            const float speed = std::isfinite(entry.Walker->WalkSpeed) ? entry.Walker->WalkSpeed : 0.0f;
            // The controller takes the distance to cover in one step, not a speed, hence the dt: 4
            // metres per second at 1/60 s is about 0.067 metres.
            entry.Walk->setWalkDirection(ToBullet((forward * move.y + right * move.x) * speed * dt));
            // Only a position that differs from the one last written back means code moved the
            // object; the capsule is then put there directly, without a sweep.
            if (position != entry.LastPosition) {
                const btTransform placement = Placement(ToBullet(position), ToBullet(transform.Rotation()));
                UprightAt(*entry.Object, placement * entry.Shapes.front().Local.getOrigin());
                entry.LastPosition = position;
            }
            continue;
        }
        const bool dynamic = entry.Kind == EntryKind::Moving && !entry.Body->IsKinematic();
        if (dynamic) state.Movers.push_back(&entry);
        const glm::quat rotation = root ? transform.LocalRotation() : transform.Rotation();
        // Exact comparison works because both values were read from the same transform, so an
        // object left alone compares equal.
        if (position == entry.LastPosition && rotation == entry.LastRotation) continue;
        entry.LastPosition = position;
        entry.LastRotation = rotation;
        const btTransform placement = Placement(ToBullet(position), ToBullet(rotation));
        if (entry.Kind == EntryKind::Fixed) {
            // A fixed entry has exactly one shape, so the front one is its own.
            entry.Object->setWorldTransform(placement * entry.Shapes.front().Local);
        } else if (!dynamic) {
            // Only the target: Bullet derives the push velocity from where it was.
            entry.Object->setWorldTransform(placement);
        } else {
            entry.Object->setWorldTransform(placement);
            // Bullet remembers an earlier placement for interpolation; it is moved along so the
            // jump is not taken for motion. The body keeps its velocity, and the wake-up lets a
            // sleeping one fall from its new place.
            entry.Object->setInterpolationWorldTransform(placement);
            entry.Object->activate(true);
        }
    }

    // With 0 substeps Bullet advances once by exactly dt, instead of cutting the time into its own
    // fixed steps.
    state.World.stepSimulation(dt, 0);

    // Placements out: what the step moved.
    for (PhysicsEntry* mover : state.Movers) {
        PhysicsEntry& entry = *mover;
        Transform& transform = entry.Owner->GetTransform();
        if (entry.Kind == EntryKind::Moving) {
            const btTransform& placed = entry.Object->getWorldTransform();
            transform.SetPosition(ToGlm(placed.getOrigin()));
            transform.SetRotation(ToGlm(placed.getRotation()));
        } else {
            const btVector3 capsule = entry.Object->getWorldTransform().getOrigin();
            // Undoes the placement made when the capsule was added. If the turned offset is (0, 1,
            // 0), a capsule centre at height 1 puts the object at height 0. The rotation is left
            // alone, since physics does not turn a walker.
            const btVector3 offset =
                btTransform(ToBullet(transform.Rotation())) * entry.Shapes.front().Local.getOrigin();
            transform.SetPosition(ToGlm(capsule - offset));
        }
        // What the object reads back, so float round trips through a parent do not look like a move.
        entry.LastPosition = transform.Position();
        entry.LastRotation = transform.Rotation();
    }

    // Volume contacts of this step.
    std::vector<std::pair<Collider*, Collider*>>& touching = state.Touching;
    touching.clear();
    btCollisionDispatcher& dispatcher = state.Dispatcher;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        const auto* a = static_cast<const PhysicsEntry*>(manifold->getBody0()->getUserPointer());
        const auto* b = static_cast<const PhysicsEntry*>(manifold->getBody1()->getUserPointer());
        // Keeps contacts with a volume on at least one side, and skips an object's own colliders
        // touching each other, such as a body inside a volume on the same object.
        if (!a || !b || (!a->IsVolume && !b->IsVolume) || a->Owner == b->Owner) continue;
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            // Bullet also keeps points where the shapes are near but still apart; those have a
            // positive distance and do not count as touching.
            if (point.getDistance() > 0.0f) continue;
            Collider* first = a->ColliderAt(point.m_index0);
            Collider* second = b->ColliderAt(point.m_index1);
            // A pair is added once per contact point, so the same two colliders can appear several
            // times in the list.
            if (first && second) touching.emplace_back(first, second);
        }
    }
    // Also called with an empty list, so that pairs from earlier steps can end.
    state.Pairs.Update(touching);
}

// Gives the closest hit along the ray. On false, hit is left as the caller passed it.
bool PhysicsSystem::CastRay(const RayQuery& query, RayHit& hit) const {
    // An infinite distance is refused because Bullet needs a finite end point, and NaN fails the
    // comparison.
    if (!Finite(query.Origin) || !Finite(query.Direction) || !(query.MaxDistance > 0.0f) ||
        !std::isfinite(query.MaxDistance))
        return false;
    const float length = glm::length(query.Direction);
    if (!(length > 0.0f)) return false;
    // The direction may have any length above 0: (0, 0, 5) with a MaxDistance of 10 reaches 10
    // units, not 50.
    const glm::vec3 direction = query.Direction / length;
    const btVector3 from = ToBullet(query.Origin);
    const btVector3 to = ToBullet(query.Origin + direction * query.MaxDistance);
    QueryCallback callback(from, to, query);
    state_->World.rayTest(from, to, callback);
    if (!callback.hasHit()) return false;
    const auto* entry = static_cast<const PhysicsEntry*>(callback.m_collisionObject->getUserPointer());
    hit.HitCollider = entry->ColliderAt(callback.ChildIndex);
    // Null for walkers and fixed colliders, even when the object has a RigidBody, as for a volume
    // on it.
    hit.HitBody = entry->Kind == EntryKind::Moving ? entry->Body : nullptr;
    hit.HitObject = entry->Owner;
    hit.Point = ToGlm(callback.m_hitPointWorld);
    hit.Normal = glm::normalize(ToGlm(callback.m_hitNormalWorld));
    // The fraction is relative to the whole ray: 0.25 of a MaxDistance of 40 is 10.
    hit.Distance = callback.m_closestHitFraction * query.MaxDistance;
    return true;
}

glm::vec3 PhysicsSystem::BodyVelocity(const RigidBody& body, bool angular) const {
    const btRigidBody* rigid = BulletBody(*state_, body);
    // While the body is out of the world, the velocities kept by RemoveEntries answer for it.
    if (!rigid) return angular ? body.angularVelocity_ : body.velocity_;
    return ToGlm(angular ? rigid->getAngularVelocity() : rigid->getLinearVelocity());
}

void PhysicsSystem::SetBodyVelocity(RigidBody& body, const glm::vec3& velocity, bool angular) {
    btRigidBody* rigid = BulletBody(*state_, body);
    // A kinematic body moves by its transform alone, so a velocity set on it is ignored.
    if (!rigid || body.IsKinematic() || !Finite(velocity)) return;
    if (angular) {
        rigid->setAngularVelocity(ToBullet(velocity));
    } else {
        rigid->setLinearVelocity(ToBullet(velocity));
    }
    // Bullet does not wake a sleeping body when its velocity is set, so without this it would not
    // move.
    rigid->activate(true);
}

void PhysicsSystem::AddBodyImpulse(RigidBody& body, const glm::vec3& impulse) {
    btRigidBody* rigid = BulletBody(*state_, body);
    if (!rigid || !Finite(impulse)) return;
    rigid->activate(true);
    // The velocity changes by impulse over mass: 6 on a mass of 2 adds 3. A kinematic body has no
    // inverse mass, so nothing changes.
    rigid->applyCentralImpulse(ToBullet(impulse));
}

bool PhysicsSystem::WalkerOnGround(const FirstPersonBody& walker) const {
    const PhysicsEntry* entry = Walker(*state_, walker);
    // Only AddWalking sets an entry's Walker, and it sets Walk as well, so a found entry has a
    // controller. A body out of the world is not on the ground.
    return entry && entry->Walk->onGround();
}

} // namespace engine
