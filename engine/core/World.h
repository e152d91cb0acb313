#pragma once
// The world owns every scene object and runs the behaviour lifecycle: it
// creates, finds and destroys objects, keeps the per-hook dispatch lists, and
// holds the time, the scheduler, the scenes and the loaded assets.
//
// One world is current at a time (World::Current()); game code that has no
// object at hand (a plain manager creating its service objects) goes through it.

#include "engine/core/AssetCache.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Behaviour;
class SceneLoader;
class Template;

class World {
public:
    explicit World(const Resources& resources, uint64_t seed = 0);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world of the running engine; none outside one.
    static World* Current();

    Time& GetTime() { return time_; }
    Scheduler& GetScheduler() { return scheduler_; }
    SceneLoader& Scenes() { return *scenes_; }
    AssetCache& Assets() { return assets_; }
    const Resources& GetResources() const { return resources_; }
    Random& GetRandom() { return random_; }
    Input& GetInput() { return input_; }
    const Input& GetInput() const { return input_; }
    Screen& GetScreen() { return screen_; }
    const Screen& GetScreen() const { return screen_; }

    // Creation. Objects go to the active scene; creation hooks run at once.
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
    template <class T> T& CreateObjectWith(std::string name) {
        return CreateObject(std::move(name)).Add<T>();
    }
    // A copy of a template (one root object) at a world position and rotation, under a parent.
    SceneObject* Spawn(const Template& source, const glm::vec3& position, const glm::quat& rotation,
                       Transform* parent = nullptr);
    SceneObject* Spawn(const Template& source, Transform* parent = nullptr);

    // Destruction is carried out at the end of the frame; children go with their parent.
    void Destroy(SceneObject* object);
    void Destroy(Component* component);
    // Keeps a root object (re-rooting a child first) alive across scene loads.
    void KeepAcrossScenes(SceneObject& object);
    bool IsKeptAlive(const SceneObject& object) const;

    // Lookups. Paths and tags find inactive objects too; type lookups see only
    // live (active, not being destroyed) objects unless asked.
    SceneObject* Find(std::string_view path) const;
    SceneObject* FindByTag(std::string_view tag) const;
    std::vector<SceneObject*> FindAllByTag(std::string_view tag) const;
    template <class T> T* FindFirst(bool includeInactive = false) const {
        for (const auto& object : objects_) {
            if (object->IsDestroying() || (!includeInactive && !object->IsActive())) continue;
            if (auto* found = object->Get<T>()) return found;
        }
        return nullptr;
    }
    template <class T> std::vector<T*> FindAll(bool includeInactive = false) const {
        std::vector<T*> found;
        for (const auto& object : objects_) {
            if (object->IsDestroying() || (!includeInactive && !object->IsActive())) continue;
            for (auto* c : object->GetAll<T>())
                found.push_back(c);
        }
        return found;
    }
    std::vector<SceneObject*> RootObjects(int sceneHandle) const;
    size_t ObjectCount() const { return objects_.size(); }

    // Scenes as the world sees them; SceneLoader drives loading.
    const Scene& ActiveScene() const { return activeScene_; }
    const Scene& PersistentScene() const { return persistentScene_; }

    // Frame systems (input, physics, tweens, renderer) in registration order.
    void AddSystem(FrameSystem& system);
    void RemoveSystem(FrameSystem& system);
    const std::vector<FrameSystem*>& Systems() const { return systems_; }

    void SetApplicationPaused(bool paused);

    // The global audio pause: every source falls silent while it is set.
    bool AudioPaused() const { return audioPaused_; }
    void SetAudioPaused(bool paused) { audioPaused_ = paused; }

    // Used by the frame loop (FrameLoop.cpp holds the order).
    void RunPhysicsStepHooks();
    void RunStarts();
    void RunFrameHooks();
    void RunAfterFrameHooks();
    void ProcessDestroyQueue();

    // Used by objects and behaviours.
    void RefreshBehaviour(Behaviour& behaviour);
    void RefreshHierarchy(SceneObject& object);
    // While a batch is open, new components get no hooks; closing the outermost
    // batch runs the creation hooks of everything created in it, in order.
    void BeginBatch();
    void EndBatch();

    // Used by scene loading.
    Scene CreateSceneRecord(std::string name, std::string path, int buildIndex);
    void SetActiveScene(const Scene& scene) { activeScene_ = scene; }
    // Destroys, at once, every object of every scene but the persistent one.
    void UnloadAllScenes();

private:
    friend class SceneObject;
    class HookList;
    void DestroyNow(SceneObject& object);
    void DestroyComponentNow(Component& component);
    void MarkForDestroy(SceneObject& object);
    void RemoveFromHooks(Behaviour& behaviour);
    void AddToHooks(Behaviour& behaviour);
    void OnComponentAdded(Component& component);
    void CompactObjects();

    const Resources& resources_;
    Time time_;
    Scheduler scheduler_;
    AssetCache assets_;
    Random random_;
    Input input_;
    Screen screen_;
    std::unique_ptr<SceneLoader> scenes_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<FrameSystem*> systems_;
    std::unique_ptr<HookList> frameHooks_;
    std::unique_ptr<HookList> physicsStepHooks_;
    std::unique_ptr<HookList> afterFrameHooks_;
    std::vector<Ref<Behaviour>> pendingStarts_;
    std::vector<Ref<SceneObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    std::vector<Ref<Behaviour>> batchCreated_;
    int batchDepth_ = 0;
    bool audioPaused_ = false;
    bool objectsDirty_ = false;
    int nextSceneHandle_ = 1;
    Scene persistentScene_;
    Scene activeScene_;
};

} // namespace engine
