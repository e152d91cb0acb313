/*
 * Owns the objects of the one live world and takes them from creation or spawning, through lookup,
 * to destruction. Destruction has stages: Destroy marks and queues, ProcessDestroyQueue retires
 * what is queued and makes its handles read as absent, and CompactObjects frees the memory. Hooks
 * run along the way may create or destroy more, so loops that lead to hooks go by index and queues
 * are moved aside before they are walked.
 */
#include "engine/core/World.h"

#include "private/Lifecycle.h"
#include "private/ObjectInternals.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/private/SceneInstantiator.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Template.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine {
namespace {

World* currentWorld = nullptr;

// Lists parents before their children, the root first.
void CollectSubtree(SceneObject& root, std::vector<SceneObject*>& out) {
    out.push_back(&root);
    // Index loop: the list of children is read as it is now.
    const auto& children = root.GetTransform().Children();
    for (size_t i = 0; i < children.size(); ++i)
        CollectSubtree(children[i]->Owner(), out);
}

std::vector<Behaviour*> BehavioursOf(const std::vector<SceneObject*>& objects) {
    std::vector<Behaviour*> behaviours;
    for (SceneObject* o : objects) {
        for (auto& c : ObjectInternals::Components(*o)) {
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) behaviours.push_back(b);
        }
    }
    return behaviours;
}

} // namespace

World::World(const Resources& resources, uint64_t seed)
    : resources_(resources), scheduler_(time_), lifecycle_(std::make_unique<Lifecycle>(scheduler_)),
      assets_(resources), random_(seed) {
    ENGINE_ASSERT(currentWorld == nullptr, "only one world may exist at a time");
    currentWorld = this;
    // The lifecycle was built with the scheduler, so the link back can be made only now. The scene
    // loader comes last, when the rest of the world it receives is in place.
    scheduler_.AttachLifecycle(*lifecycle_);
    scenes_ = std::make_unique<SceneLoader>(*this);
}

World::~World() {
    // Everything still alive gets its disable and destroy hooks, as on quit.
    for (size_t i = 0; i < objects_.size(); ++i) {
        // DestroyNow leaves objects_ at its length, so the index stays good, and objects created
        // by hooks land at the end and are reached too. Children are skipped because their root
        // takes them along.
        SceneObject& object = *objects_[i];
        if (!ObjectInternals::IsDying(object) && !object.GetTransform().Parent()) DestroyNow(object);
    }
    // The objects go while Current() still answers, so their destructors can reach the world.
    objects_.clear();
    currentWorld = nullptr;
}

World* World::Current() {
    return currentWorld;
}

// Like the getters below, needs its module installed beforehand; there is no null result to test
// for.
Graphics& World::GetGraphics() const {
    ENGINE_ASSERT(modules_.Drawing != nullptr, "no graphics module installed");
    return *modules_.Drawing;
}

AudioSystem& World::GetAudio() const {
    ENGINE_ASSERT(modules_.Sound != nullptr, "no audio module installed");
    return *modules_.Sound;
}

EngineServices& World::GetServices() const {
    ENGINE_ASSERT(modules_.Services != nullptr, "no services module installed");
    return *modules_.Services;
}

TweenSystem& World::GetTweens() const {
    ENGINE_ASSERT(modules_.Tweens != nullptr, "no tween module installed");
    return *modules_.Tweens;
}

TouchControls& World::GetTouch() const {
    ENGINE_ASSERT(modules_.Touch != nullptr, "no touch-controls module installed");
    return *modules_.Touch;
}

SceneObject& World::CreateObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    // The reference outlives growth of the list, which moves the owning pointers and not the
    // objects.
    SceneObject& object = *objects_.back();
    ObjectInternals::SetSceneOfNew(object,
                                   parent ? parent->Owner().SceneHandle() : scenes_->ActiveScene().Handle);
    // Without keepWorld the new object keeps its local defaults and so sits at the parent's
    // origin; keeping the world pose would leave it at the world's.
    if (parent) object.GetTransform().SetParent(parent, false);
    return object;
}

// Position and rotation are in world space even under a parent. They replace the root's own once
// the whole tree has been created; its scale is left alone.
SceneObject* World::Spawn(const Template& source, const glm::vec3& position, const glm::quat& rotation,
                          Transform* parent) {
    SceneObject* root = Spawn(source, parent);
    if (root) {
        root->GetTransform().SetPosition(position);
        root->GetTransform().SetRotation(rotation);
    }
    return root;
}

SceneObject* World::Spawn(const Template& source, Transform* parent) {
    const auto& data = source.Data();
    if (data.Objects.size() != 1) {
        Log::Error(fmt::format("Template '{}' must have exactly one root object", source.Path()));
        return nullptr;
    }
    SceneInstantiator instantiator(*this, fmt::format("template '{}'", source.Path()));
    auto roots = instantiator.Create(data.Objects, parent);
    return roots.empty() ? nullptr : roots.front();
}

void World::SetApplicationPaused(bool paused) {
    for (size_t i = 0; i < objects_.size(); ++i) {
        auto& components = ObjectInternals::Components(*objects_[i]);
        // Sizes are read again on each turn, as a behaviour may add components or objects while it
        // is being told.
        for (size_t c = 0; c < components.size(); ++c) {
            if (auto* b = dynamic_cast<Behaviour*>(components[c].get())) lifecycle_->AppSuspend(*b, paused);
        }
    }
    for (size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->OnAppSuspend(*this, paused);
}

void World::Destroy(SceneObject* object) {
    if (!object || object->IsDestroying()) return;
    std::vector<SceneObject*> subtree;
    CollectSubtree(*object, subtree);
    // The whole subtree reads as destroying at once, but only its root is queued. A later Destroy
    // of a child therefore returns early, while a child destroyed before its parent has its own
    // entry and is handled first.
    for (SceneObject* o : subtree)
        ObjectInternals::MarkDestroying(*o);
    destroyQueue_.emplace_back(object);
}

void World::Destroy(Component* component) {
    if (!component || component->IsDestroying()) return;
    ObjectInternals::MarkDestroying(*component);
    componentDestroyQueue_.emplace_back(component);
}

// Components go before objects in each pass. Whatever is still queued after 64 passes stays for
// the next call, so hooks that keep destroying new things cannot hang the frame. Memory is freed
// once, after the last pass.
void World::ProcessDestroyQueue() {
    // Destroy hooks may destroy more; those go in the same frame, within a bound.
    for (int pass = 0; pass < 64 && (!destroyQueue_.empty() || !componentDestroyQueue_.empty()); ++pass) {
        // Taken out of the member first, because a hook that calls Destroy appends to it and could
        // invalidate the loop; such additions wait for the next pass.
        auto components = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& ref : components) {
            // An entry may have gone since it was queued, in which case its handle gives null. A
            // component of a dying object is left to go with its owner.
            if (Component* c = ref.Get(); c && !ObjectInternals::IsDying(c->Owner())) DestroyComponentNow(*c);
        }
        auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : objects) {
            if (SceneObject* o = ref.Get(); o && !ObjectInternals::IsDying(*o)) DestroyNow(*o);
        }
    }
    if (objectsDirty_) CompactObjects();
}

void World::DestroyNow(SceneObject& root) {
    std::vector<SceneObject*> subtree;
    CollectSubtree(root, subtree);
    // Callers such as DestroyAllBut come here without Destroy having marked anything, and children
    // may have been added since it did.
    for (SceneObject* o : subtree)
        ObjectInternals::MarkDestroying(*o);
    // Retiring comes before the handles are cleared, so hooks can still reach the subtree through
    // them. The dying flag is set by a callback, which leaves its moment to Lifecycle.
    lifecycle_->Retire(BehavioursOf(subtree), [&] {
        for (SceneObject* o : subtree)
            ObjectInternals::SetDying(*o);
    });
    ReleaseHandles(subtree);
    // Takes the root out of a living parent's child list now, since the object itself may be freed
    // later. Links inside the subtree stay.
    if (root.GetTransform().Parent()) root.GetTransform().SetParent(nullptr, false);
    objectsDirty_ = true;
}

// From here every handle to the subtree reads as absent.
void World::ReleaseHandles(const std::vector<SceneObject*>& subtree) {
    for (SceneObject* o : subtree) {
        for (auto& c : ObjectInternals::Components(*o))
            ObjectInternals::ClearHandles(*c);
        ObjectInternals::ClearHandles(*o);
    }
}

void World::DestroyComponentNow(Component& component) {
    auto* behaviour = dynamic_cast<Behaviour*>(&component);
    if (behaviour) lifecycle_->Retire({behaviour}, [] {});
    ObjectInternals::ClearHandles(component);
    // The lifecycle must let go of the behaviour before the erase below frees it; after that,
    // component dangles.
    if (behaviour) lifecycle_->Release(*behaviour);
    auto& list = ObjectInternals::Components(component.Owner());
    std::erase_if(list, [&](const std::unique_ptr<Component>& c) { return c.get() == &component; });
}

void World::CompactObjects() {
    // Detach the dead from the living first, so no transform outlives its parent.
    std::vector<std::unique_ptr<SceneObject>> dead;
    std::vector<std::unique_ptr<SceneObject>> alive;
    alive.reserve(objects_.size());
    // Both lists keep the old order, which decides the winner among equal names or tags in the
    // searches below.
    for (auto& object : objects_) {
        (ObjectInternals::IsDying(*object) ? dead : alive).push_back(std::move(object));
    }
    // The living are put back before any of the dead is freed, so destructors that look into the
    // world do not meet the dead.
    objects_ = std::move(alive);
    objectsDirty_ = false;
    for (auto& object : dead) {
        for (Behaviour* b : BehavioursOf({object.get()}))
            lifecycle_->Release(*b);
    }
    dead.clear();
}

// Goes by the scene of each root; children follow their root whatever scene they carry. Memory is
// freed before returning, so raw pointers to the removed objects must not be used afterwards.
// Entries for them still in the destroy queue are harmless, as their handles read as absent.
void World::DestroyAllBut(int keptSceneHandle) {
    for (size_t i = 0; i < objects_.size(); ++i) {
        SceneObject& object = *objects_[i];
        if (ObjectInternals::IsDying(object) || object.GetTransform().Parent()) continue;
        if (object.SceneHandle() == keptSceneHandle) continue;
        DestroyNow(object);
    }
    CompactObjects();
}

namespace {

SceneObject* FindBelow(SceneObject& object, std::string_view rest) {
    if (rest.empty()) return &object;
    const auto slash = rest.find('/');
    const std::string_view name = rest.substr(0, slash);
    const std::string_view tail =
        slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    for (Transform* child : object.GetTransform().Children()) {
        if (child->Owner().Name() != name) continue;
        // A dead end does not stop the search: with two children named B, looking for "B/C" tries
        // the second when the first has no C.
        if (SceneObject* found = FindBelow(child->Owner(), tail)) return found;
    }
    return nullptr;
}

} // namespace

// Leading slashes are dropped, then "Menu/Panel/Title" looks for a root named Menu and for
// "Panel/Title" below it. Unlike the tag searches, it also returns inactive objects and those
// marked for destruction but not yet dying.
SceneObject* World::Find(std::string_view path) const {
    while (!path.empty() && path.front() == '/')
        path.remove_prefix(1);
    if (path.empty()) return nullptr;
    const auto slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const std::string_view tail =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (const auto& object : objects_) {
        if (ObjectInternals::IsDying(*object) || object->GetTransform().Parent() || object->Name() != name)
            continue;
        if (SceneObject* found = FindBelow(*object, tail)) return found;
    }
    return nullptr;
}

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

// Inactive roots are included, as are those queued for destruction but not yet dying.
std::vector<SceneObject*> World::RootObjects(int sceneHandle) const {
    std::vector<SceneObject*> roots;
    for (const auto& object : objects_) {
        if (!ObjectInternals::IsDying(*object) && !object->GetTransform().Parent() &&
            object->SceneHandle() == sceneHandle) {
            roots.push_back(object.get());
        }
    }
    return roots;
}

// The system is not owned and must be removed before it is destroyed. Adding it twice has no
// effect, so it is told of a pause once, in the order systems were added.
void World::AddSystem(FrameSystem& system) {
    if (std::find(systems_.begin(), systems_.end(), &system) == systems_.end()) systems_.push_back(&system);
}

void World::RemoveSystem(FrameSystem& system) {
    std::erase(systems_, &system);
}

} // namespace engine
