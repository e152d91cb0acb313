/*
 * Owns the scene objects and drives their behaviours through creation, activation, start,
 * per-frame hooks and teardown. RefreshBehaviour compares a behaviour's state with what it should
 * be and runs the hooks that close the gap; new behaviours then wait in pendingStarts_ until
 * RunStarts puts them on the hook lists. Destroy only marks and queues, ProcessDestroyQueue runs
 * the teardown hooks, and CompactObjects frees the objects last, so object pointers gathered
 * during a pass stay usable. Batches delay creation hooks until a group of objects is complete.
 */
#include "engine/core/World.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/SceneInstantiator.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Template.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>

namespace engine {
namespace {

World* currentWorld = nullptr;

// Nothing a behaviour throws may unwind through the engine: log it and go on
// with the next behaviour, as the rest of the frame does not depend on it.
template <class F> void CallHook(Behaviour& behaviour, const char* hook, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error(fmt::format("{} of '{}' ({}) failed: {}", hook, behaviour.Owner().Name(),
                               behaviour.Type().Name, e.what()));
    } catch (...) {
        Log::Error(
            fmt::format("{} of '{}' ({}) failed", hook, behaviour.Owner().Name(), behaviour.Type().Name));
    }
}

// Lists parents before their children, so hooks run over the result reach a parent first.
void CollectSubtree(SceneObject& root, std::vector<SceneObject*>& out) {
    out.push_back(&root);
    // Index loop: the list of children is read as it is now.
    const auto& children = root.GetTransform().Children();
    for (size_t i = 0; i < children.size(); ++i)
        CollectSubtree(children[i]->Owner(), out);
}

} // namespace

// The behaviours that receive one per-frame hook, in the order they started.
// Removal leaves a hole that is compacted after the pass, so a behaviour may
// disable or destroy any other while the list is being dispatched.
class World::HookList {
public:
    explicit HookList(int slot) : slot_(slot) {}

    void Add(Behaviour& b) {
        // hookIndex_ holds the behaviour's position in this list, or -1 when absent. That makes a
        // repeated Add harmless and lets Remove work without a search.
        if (b.hookIndex_[slot_] >= 0) return;
        b.hookIndex_[slot_] = static_cast<int>(items_.size());
        items_.push_back(&b);
    }
    void Remove(Behaviour& b) {
        const int index = b.hookIndex_[slot_];
        if (index < 0) return;
        items_[static_cast<size_t>(index)] = nullptr;
        b.hookIndex_[slot_] = -1;
        ++holes_;
        // Outside a pass, compaction waits until more than half the slots are holes, which keeps
        // removals cheap: with 10 slots, the sixth removal triggers it and the fifth does not.
        // During a pass it must wait, since moving entries would make the loop skip some.
        if (depth_ == 0 && holes_ * 2 > items_.size()) Compact();
    }
    // Behaviours added during the pass wait for the next one.
    template <class F> void Dispatch(F&& call) {
        // Counts nested passes; only the outermost one may compact, because an outer loop still
        // relies on its index.
        ++depth_;
        const size_t count = items_.size();
        for (size_t i = 0; i < count; ++i) {
            // Read by index each time, as an Add made by the call may reallocate items_.
            if (Behaviour* b = items_[i]) call(*b);
        }
        if (--depth_ == 0 && holes_ > 0) Compact();
    }
    size_t Size() const { return items_.size() - holes_; }

private:
    void Compact() {
        size_t write = 0;
        for (Behaviour* b : items_) {
            if (!b) continue;
            // The stored index must follow the move, or a later Remove would blank another
            // behaviour's slot.
            b->hookIndex_[slot_] = static_cast<int>(write);
            items_[write++] = b;
        }
        items_.resize(write);
        holes_ = 0;
    }
    int slot_;
    std::vector<Behaviour*> items_;
    size_t holes_ = 0;
    int depth_ = 0;
};

World::World(const Resources& resources, uint64_t seed)
    : resources_(resources), scheduler_(time_), assets_(resources), random_(seed),
      frameHooks_(std::make_unique<HookList>(0)), physicsStepHooks_(std::make_unique<HookList>(1)),
      afterFrameHooks_(std::make_unique<HookList>(2)) {
    ENGINE_ASSERT(currentWorld == nullptr, "only one world may exist at a time");
    // Set before the scene loader is built, so code that asks for Current() from here on finds
    // this world.
    currentWorld = this;
    scenes_ = std::make_unique<SceneLoader>(*this);
    persistentScene_ = CreateSceneRecord("Persistent", "", -1);
    activeScene_ = CreateSceneRecord("Untitled", "", -1);
}

World::~World() {
    // Everything still alive gets its disable and destroy hooks, as on quit.
    for (size_t i = 0; i < objects_.size(); ++i) {
        SceneObject& object = *objects_[i];
        if (!object.dying_ && !object.GetTransform().Parent()) DestroyNow(object);
    }
    objects_.clear();
    // Cleared last, so hooks and destructors that run during shutdown can still reach the world
    // through Current().
    currentWorld = nullptr;
}

World* World::Current() {
    return currentWorld;
}

Scene World::CreateSceneRecord(std::string name, std::string path, int buildIndex) {
    return Scene{nextSceneHandle_++, std::move(name), std::move(path), buildIndex};
}

SceneObject& World::CreateObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    SceneObject& object = *objects_.back();
    // A child joins its parent's scene, which may differ from the active one, so it is unloaded or
    // kept together with the parent.
    object.sceneHandle_ = parent ? parent->Owner().SceneHandle() : activeScene_.Handle;
    if (parent) object.GetTransform().SetParent(parent, false);
    return object;
}

SceneObject* World::Spawn(const Template& source, const glm::vec3& position, const glm::quat& rotation,
                          Transform* parent) {
    SceneObject* root = Spawn(source, parent);
    if (root) {
        // Applied after the template has been built, so it replaces the pose the template gave its
        // root.
        root->GetTransform().SetPosition(position);
        root->GetTransform().SetRotation(rotation);
    }
    return root;
}

SceneObject* World::Spawn(const Template& source, Transform* parent) {
    const auto& data = source.Data();
    // Both an empty template and one with two roots are refused, because the caller gets a single
    // object back.
    if (data.Objects.size() != 1) {
        Log::Error(fmt::format("Template '{}' must have exactly one root object", source.Path()));
        return nullptr;
    }
    SceneInstantiator instantiator(*this, fmt::format("template '{}'", source.Path()));
    auto roots = instantiator.Create(data.Objects, parent);
    return roots.empty() ? nullptr : roots.front();
}

void World::OnComponentAdded(Component& component) {
    auto* behaviour = dynamic_cast<Behaviour*>(&component);
    if (!behaviour) return;
    // Inside a batch the hooks wait, so OnCreate can find the other objects and components of the
    // group.
    if (batchDepth_ > 0) {
        batchCreated_.emplace_back(behaviour);
    } else {
        RefreshBehaviour(*behaviour);
    }
}

void World::BeginBatch() {
    ++batchDepth_;
}

void World::EndBatch() {
    ENGINE_ASSERT(batchDepth_ > 0, "EndBatch without BeginBatch");
    // Batches nest; only closing the outermost one runs the waiting hooks.
    if (--batchDepth_ > 0) return;
    // Moved out before any hook runs, because a hook may open a batch of its own and append to
    // batchCreated_. The refs let a behaviour destroyed by an earlier hook be passed over.
    auto created = std::move(batchCreated_);
    batchCreated_.clear();
    for (auto& ref : created) {
        if (Behaviour* b = ref.Get()) RefreshBehaviour(*b);
    }
}

// Brings one behaviour in line with its enabled flag and its object's active state; calling it
// when nothing changed runs no activation hooks. A behaviour added to an inactive object gets
// nothing at first. Once the object becomes active it gets OnCreate, then OnActivated if enabled,
// and is queued for OnStart.
void World::RefreshBehaviour(Behaviour& b) {
    SceneObject& object = b.Owner();
    if (object.dying_) return;
    if (batchDepth_ > 0 && !b.awoken_) return; // its creation hooks run when the batch closes
    if (!b.awoken_ && object.IsActive()) {
        // Set before the call, so a refresh triggered from within OnCreate does not run it a
        // second time.
        b.awoken_ = true;
        CallHook(b, "OnCreate", [&] { b.OnCreate(); });
    }
    // Read again after OnCreate, which may have deactivated the object.
    const bool active = object.IsActive();
    const bool wanted = b.awoken_ && active && b.enabled_ && !object.dying_;
    if (wanted && !b.live_) {
        b.live_ = true;
        CallHook(b, "OnActivated", [&] { b.OnActivated(); });
        // OnActivated may have switched the behaviour off again, so live_ is checked before it
        // joins anything. One that has already started goes straight back to its hook lists; a new
        // one waits for RunStarts, and startQueued_ keeps it from being queued twice.
        if (b.live_) {
            if (b.started_) {
                AddToHooks(b);
            } else if (!b.startQueued_) {
                b.startQueued_ = true;
                pendingStarts_.emplace_back(&b);
            }
        }
    } else if (!wanted && b.live_) {
        // Cleared before the hook, so a nested refresh does not send OnDeactivated twice.
        b.live_ = false;
        RemoveFromHooks(b);
        CallHook(b, "OnDeactivated", [&] { b.OnDeactivated(); });
    }
    // Deactivating an object ends its behaviours' routines; disabling one behaviour does not.
    if (!object.IsActive() && !b.routineSlots_.empty()) scheduler_.StopAll(b);
}

void World::RefreshHierarchy(SceneObject& object) {
    std::vector<SceneObject*> subtree;
    // The subtree is gathered up front because hooks may reparent objects while it is walked;
    // components are read by index because hooks may add some.
    CollectSubtree(object, subtree);
    for (SceneObject* o : subtree) {
        for (size_t i = 0; i < o->components_.size(); ++i) {
            if (auto* b = dynamic_cast<Behaviour*>(o->components_[i].get())) RefreshBehaviour(*b);
        }
    }
}

void World::AddToHooks(Behaviour& b) {
    const uint32_t hooks = b.Type().Hooks;
    if (hooks & HookFrame) frameHooks_->Add(b);
    if (hooks & HookPhysicsStep) physicsStepHooks_->Add(b);
    if (hooks & HookAfterFrame) afterFrameHooks_->Add(b);
}

void World::RemoveFromHooks(Behaviour& b) {
    // Tried on all three lists; Remove ignores a list the behaviour is not in.
    frameHooks_->Remove(b);
    physicsStepHooks_->Remove(b);
    afterFrameHooks_->Remove(b);
}

void World::RunPhysicsStepHooks() {
    const double dt = time_.PhysicsStep();
    physicsStepHooks_->Dispatch(
        [dt](Behaviour& b) { CallHook(b, "OnPhysicsStep", [&] { b.OnPhysicsStep(dt); }); });
}

void World::RunFrameHooks() {
    const double dt = time_.GameDelta();
    frameHooks_->Dispatch([dt](Behaviour& b) { CallHook(b, "OnFrame", [&] { b.OnFrame(dt); }); });
}

void World::RunAfterFrameHooks() {
    const double dt = time_.GameDelta();
    afterFrameHooks_->Dispatch(
        [dt](Behaviour& b) { CallHook(b, "OnAfterFrame", [&] { b.OnAfterFrame(dt); }); });
}

void World::RunStarts() {
    // Starts may create objects whose own Starts then run in the same phase;
    // the bound keeps a runaway chain from freezing the frame.
    for (int pass = 0; pass < 64 && !pendingStarts_.empty(); ++pass) {
        auto batch = std::move(pendingStarts_);
        pendingStarts_.clear();
        for (auto& ref : batch) {
            Behaviour* b = ref.Get();
            if (!b) continue;
            // Cleared even when the start is skipped below, so a behaviour switched off before its
            // start is queued again when it is next activated.
            b->startQueued_ = false;
            if (!b->live_ || b->started_ || b->IsDestroying() || b->Owner().IsDestroying()) continue;
            b->started_ = true;
            CallHook(*b, "OnStart", [&] { b->OnStart(); });
            // Joined after OnStart, so the per-frame hooks can rely on what it set up. A behaviour
            // that switched itself off in OnStart stays out, while one whose OnStart threw still
            // joins, as CallHook swallowed the exception.
            if (b->live_ && !b->Owner().dying_) AddToHooks(*b);
        }
    }
}

void World::SetApplicationPaused(bool paused) {
    for (size_t i = 0; i < objects_.size(); ++i) {
        SceneObject* object = objects_[i].get();
        for (size_t c = 0; c < object->components_.size(); ++c) {
            auto* b = dynamic_cast<Behaviour*>(object->components_[c].get());
            if (b && b->live_) CallHook(*b, "OnAppSuspend", [&] { b->OnAppSuspend(paused); });
        }
    }
}

// Marks the whole subtree at once, so destroying a child after its parent queues nothing more.
void World::MarkForDestroy(SceneObject& object) {
    std::vector<SceneObject*> subtree;
    CollectSubtree(object, subtree);
    for (SceneObject* o : subtree)
        o->destroying_ = true;
}

void World::Destroy(SceneObject* object) {
    if (!object || object->IsDestroying()) return;
    MarkForDestroy(*object);
    destroyQueue_.emplace_back(object);
}

void World::Destroy(Component* component) {
    if (!component || component->IsDestroying()) return;
    component->destroying_ = true;
    componentDestroyQueue_.emplace_back(component);
}

void World::ProcessDestroyQueue() {
    // Destroy hooks may destroy more; those go in the same frame, within a bound.
    for (int pass = 0; pass < 64 && (!destroyQueue_.empty() || !componentDestroyQueue_.empty()); ++pass) {
        // Components go before objects. Each queue is moved out first because hooks may add to it,
        // and an entry already destroyed along with its parent reads as absent.
        auto components = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& ref : components) {
            if (Component* c = ref.Get(); c && !c->Owner().dying_) DestroyComponentNow(*c);
        }
        auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : objects) {
            if (SceneObject* o = ref.Get(); o && !o->dying_) DestroyNow(*o);
        }
    }
    // Memory is released only here, after the hooks of this call have run.
    if (objectsDirty_) CompactObjects();
}

// Works in phases over the whole subtree: every live behaviour gets OnDeactivated before any gets
// OnTeardown, so a teardown hook can count on its neighbours being deactivated already. Objects
// stay allocated until CompactObjects.
void World::DestroyNow(SceneObject& root) {
    std::vector<SceneObject*> subtree;
    CollectSubtree(root, subtree);
    for (SceneObject* o : subtree)
        o->destroying_ = true;

    std::vector<Behaviour*> behaviours;
    for (SceneObject* o : subtree) {
        for (auto& c : o->components_) {
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) behaviours.push_back(b);
        }
    }
    for (Behaviour* b : behaviours) {
        if (!b->live_) continue;
        b->live_ = false;
        RemoveFromHooks(*b);
        CallHook(*b, "OnDeactivated", [&] { b->OnDeactivated(); });
    }
    // From here RefreshBehaviour returns early for these objects, so OnTeardown cannot bring a
    // behaviour back to life.
    for (SceneObject* o : subtree)
        o->dying_ = true;
    for (Behaviour* b : behaviours) {
        scheduler_.StopAll(*b);
        scheduler_.CancelInvokes(*b);
        // OnTeardown pairs with OnCreate: a behaviour whose object was never active gets neither.
        if (b->awoken_) CallHook(*b, "OnTeardown", [&] { b->OnTeardown(); });
    }
    // From here every handle to the subtree reads as absent.
    for (SceneObject* o : subtree) {
        for (auto& c : o->components_)
            c->ReleaseHandle();
        o->ReleaseHandle();
    }
    // Taken off a surviving parent now, so that parent's list of children does not keep a
    // transform that is about to be freed.
    if (Transform* parent = root.GetTransform().Parent()) {
        root.GetTransform().SetParent(nullptr, false);
        (void)parent;
    }
    objectsDirty_ = true;
}

// The single-component form of DestroyNow, with the same hook order, but the component is freed at
// once: the reference is dangling on return.
void World::DestroyComponentNow(Component& component) {
    if (auto* b = dynamic_cast<Behaviour*>(&component)) {
        if (b->live_) {
            b->live_ = false;
            RemoveFromHooks(*b);
            CallHook(*b, "OnDeactivated", [&] { b->OnDeactivated(); });
        }
        scheduler_.StopAll(*b);
        scheduler_.CancelInvokes(*b);
        if (b->awoken_) CallHook(*b, "OnTeardown", [&] { b->OnTeardown(); });
    }
    component.ReleaseHandle();
    auto& list = component.Owner().components_;
    std::erase_if(list, [&](const std::unique_ptr<Component>& c) { return c.get() == &component; });
}

void World::CompactObjects() {
    // Detach the dead from the living first, so no transform outlives its parent.
    std::vector<std::unique_ptr<SceneObject>> dead;
    std::vector<std::unique_ptr<SceneObject>> alive;
    alive.reserve(objects_.size());
    // Both lists keep their relative order, so searches over objects_ still meet living objects in
    // creation order.
    for (auto& object : objects_) {
        (object->IsHandleReleased() ? dead : alive).push_back(std::move(object));
    }
    // Replaced before the dead are freed, so destructors that look at objects_ meet only living
    // objects.
    objects_ = std::move(alive);
    objectsDirty_ = false;
    dead.clear();
}

void World::UnloadAllScenes() {
    // Roots are enough, as DestroyNow takes their children too. The size is read again each time,
    // so an object that a hook creates meanwhile is also visited.
    for (size_t i = 0; i < objects_.size(); ++i) {
        SceneObject& object = *objects_[i];
        if (object.dying_ || object.GetTransform().Parent()) continue;
        if (object.SceneHandle() == persistentScene_.Handle) continue;
        DestroyNow(object);
    }
    CompactObjects();
}

void World::KeepAcrossScenes(SceneObject& object) {
    if (object.GetTransform().Parent()) {
        Log::Warning(fmt::format("KeepAcrossScenes: '{}' is not a root object; it is moved to the root",
                                 object.Name()));
        object.GetTransform().SetParent(nullptr, true);
    }
    object.SetSceneRecursive(persistentScene_.Handle);
}

bool World::IsKeptAlive(const SceneObject& object) const {
    return object.SceneHandle() == persistentScene_.Handle;
}

namespace {

// Walks the path one name at a time and backtracks. For "Door/Handle" it tries each child named
// "Door" until one has a "Handle" below it, so a first "Door" without one does not end the search.
SceneObject* FindBelow(SceneObject& object, std::string_view rest) {
    if (rest.empty()) return &object;
    const auto slash = rest.find('/');
    const std::string_view name = rest.substr(0, slash);
    const std::string_view tail =
        slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    for (Transform* child : object.GetTransform().Children()) {
        if (child->Owner().Name() != name) continue;
        if (SceneObject* found = FindBelow(child->Owner(), tail)) return found;
    }
    return nullptr;
}

} // namespace

// The first name must be that of a root object. Leading slashes are dropped, so "/Door" equals
// "Door", while an empty path or "/" gives null. Inactive objects are found too, unlike in the tag
// searches.
SceneObject* World::Find(std::string_view path) const {
    while (!path.empty() && path.front() == '/')
        path.remove_prefix(1);
    if (path.empty()) return nullptr;
    const auto slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const std::string_view tail =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (const auto& object : objects_) {
        if (object->dying_ || object->GetTransform().Parent() || object->Name() != name) continue;
        if (SceneObject* found = FindBelow(*object, tail)) return found;
    }
    return nullptr;
}

// Returns the earliest match in objects_ order, passing over inactive objects and those already
// marked for destruction.
SceneObject* World::FindByTag(std::string_view tag) const {
    for (const auto& object : objects_) {
        if (!object->IsDestroying() && object->HasTag(tag) && object->IsActive()) return object.get();
    }
    return nullptr;
}

std::vector<SceneObject*> World::FindAllByTag(std::string_view tag) const {
    std::vector<SceneObject*> found;
    for (const auto& object : objects_) {
        if (!object->IsDestroying() && object->HasTag(tag) && object->IsActive()) {
            found.push_back(object.get());
        }
    }
    return found;
}

std::vector<SceneObject*> World::RootObjects(int sceneHandle) const {
    std::vector<SceneObject*> roots;
    for (const auto& object : objects_) {
        if (!object->dying_ && !object->GetTransform().Parent() && object->SceneHandle() == sceneHandle) {
            roots.push_back(object.get());
        }
    }
    return roots;
}

// Adding a system twice has no effect. Only its address is kept, so it must be removed before it
// is destroyed.
void World::AddSystem(FrameSystem& system) {
    if (std::find(systems_.begin(), systems_.end(), &system) == systems_.end()) systems_.push_back(&system);
}

void World::RemoveSystem(FrameSystem& system) {
    std::erase(systems_, &system);
}

} // namespace engine
