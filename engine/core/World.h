#pragma once
// The world owns every scene object: it creates, finds and destroys them, and
// holds what the frame needs (time, scheduler, input, screen, assets, the
// scenes) and the engine's modules (graphics, audio, services) in typed slots.
// The behaviour life cycle has its own owner inside (see docs/lifecycle.md).
//
// One world is current at a time (World::Current()); game code that has no
// object at hand (a plain manager creating its service objects) goes through it.

#include "engine/core/AssetCache.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/WorldModules.h"
#include "engine/input/Input.h"

#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Lifecycle;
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
    const Time& GetTime() const { return time_; }
    Scheduler& GetScheduler() { return scheduler_; }
    SceneLoader& Scenes() { return *scenes_; }
    const SceneLoader& Scenes() const { return *scenes_; }
    AssetCache& Assets() { return assets_; }
    const Resources& GetResources() const { return resources_; }
    Random& GetRandom() { return random_; }
    Input& GetInput() { return input_; }
    const Input& GetInput() const { return input_; }
    Screen& GetScreen() { return screen_; }
    const Screen& GetScreen() const { return screen_; }

    // The engine's modules. The engine installs them before any object exists.
    void InstallModules(const WorldModules& modules) { modules_ = modules; }
    Graphics& GetGraphics() const;
    AudioSystem& GetAudio() const;
    EngineServices& GetServices() const;
    PhysicsSystem* GetPhysics() const { return modules_.Physics; }
    VideoSystem* GetVideo() const { return modules_.Video; }
    TweenSystem& GetTweens() const;
    TouchControls& GetTouch() const;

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
    // Destroys, at once, every root object not in the given scene.
    void DestroyAllBut(int keptSceneHandle);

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
    // Every live object (active, not being destroyed) in creation order, the
    // order type lookups search: one walk for a system that wants several kinds.
    template <class F> void ForEachActiveObject(F&& visit) const {
        for (const auto& object : objects_)
            if (!object->IsDestroying() && object->IsActive()) visit(static_cast<const SceneObject&>(*object));
    }
    std::vector<SceneObject*> RootObjects(int sceneHandle) const;
    size_t ObjectCount() const { return objects_.size(); }

    // Frame systems (input, physics, tweens, renderer) in registration order.
    void AddSystem(FrameSystem& system);
    void RemoveSystem(FrameSystem& system);
    const std::vector<FrameSystem*>& Systems() const { return systems_; }

    // The application lost (true) or regained focus: every live behaviour and
    // every frame system hears it.
    void SetApplicationPaused(bool paused);

private:
    friend struct WorldInternals;
    void DestroyNow(SceneObject& object);
    void DestroyComponentNow(Component& component);
    void ProcessDestroyQueue();
    void CompactObjects();
    void ReleaseHandles(const std::vector<SceneObject*>& subtree);

    const Resources& resources_;
    Time time_;
    Scheduler scheduler_;
    std::unique_ptr<Lifecycle> lifecycle_;
    AssetCache assets_;
    Random random_;
    Input input_;
    Screen screen_;
    WorldModules modules_;
    std::unique_ptr<SceneLoader> scenes_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<FrameSystem*> systems_;
    std::vector<Ref<SceneObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    bool objectsDirty_ = false;
};

} // namespace engine
