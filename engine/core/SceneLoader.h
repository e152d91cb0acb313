#pragma once
// Scenes by name and build index. The registry maps each name to a scene file
// under the assets folder; its order gives the build indexes.
//
// Loading replaces every loaded scene except the objects kept alive. A load
// asked for during a frame takes effect at the end of that frame. A background
// load reads the scene, then builds its objects a few at a time at the end of
// each frame (hidden, with no hooks running), its progress rising with the
// work done up to 0.9, where it holds until its activation is allowed;
// activating it replaces the scenes in the same way.
// ActiveSceneChanged(left, entered) fires after the new scene's creation hooks.

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;
class World;
struct SceneData;

struct SceneEntry {
    std::string Name;
    std::string File; // relative to the assets folder
};

class StagedSceneBuild;

class SceneLoadOperation final : public Operation {
public:
    explicit SceneLoadOperation(SceneEntry entry);
    ~SceneLoadOperation() override;
    bool IsDone() const override { return done_; }
    float Progress() const override { return progress_; }
    bool AllowSceneActivation = true;
    bool Failed() const { return failed_; }
    const std::string& SceneName() const { return entry_.Name; }

private:
    friend class SceneLoader;
    SceneEntry entry_;
    int buildIndex_ = -1;
    std::unique_ptr<StagedSceneBuild> build_;
    float progress_ = 0.0f;
    bool done_ = false;
    bool failed_ = false;
};

class SceneLoader {
public:
    explicit SceneLoader(World& world);

    // Reads the registry file {"Scenes": [{"Name": .., "File": ..}, ..]} (a bare
    // name stands for "scenes/<Name>.json"). Returns false, logging why, when
    // the file is missing or malformed.
    bool LoadRegistry(std::string_view relativePath = "scenes/scenes.json");
    void Register(std::string name, std::string file);
    int SceneCount() const { return static_cast<int>(entries_.size()); }
    const SceneEntry* EntryByName(std::string_view name) const;
    const SceneEntry* EntryByIndex(int buildIndex) const;
    int BuildIndexOf(std::string_view name) const;

    // Queues a load for the end of this frame. False (with an error logged)
    // when the scene is not registered.
    bool ChangeScene(std::string_view name);
    bool ChangeScene(int buildIndex);
    // Loads at once, outside the frame (engine start-up, tests).
    bool ChangeSceneNow(std::string_view name);
    // Starts a background load; none when the scene is not registered.
    std::shared_ptr<SceneLoadOperation> LoadInBackground(std::string_view name);

    // The scene new objects go to, and the one that holds what is kept across
    // scene changes (named "Persistent").
    const Scene& ActiveScene() const { return activeScene_; }
    const Scene& PersistentScene() const { return persistentScene_; }
    Event<const Scene&, const Scene&> ActiveSceneChanged;

    // Units of a background load's work done per frame (a root object, or one
    // component's fields).
    void SetBackgroundBudget(size_t units) { backgroundBudget_ = units > 0 ? units : 1; }

    // Keeps a root object (re-rooting a child first) alive across scene changes.
    void KeepAcrossScenes(SceneObject& object);
    bool IsKeptAlive(const SceneObject& object) const;

    // The frame loop's last step: carries out queued and background loads.
    void ProcessPending();

private:
    std::shared_ptr<const SceneData> ReadScene(const SceneEntry& entry);
    void Activate(const SceneEntry& entry, const SceneData& data);
    void Activate(const SceneEntry& entry, StagedSceneBuild& build);
    void ReplaceScenes(const SceneEntry& entry, const std::function<void(int sceneHandle)>& create);

    Scene NewSceneRecord(std::string name, std::string path, int buildIndex);

    World& world_;
    size_t backgroundBudget_ = 16;
    int nextSceneHandle_ = 1;
    Scene persistentScene_;
    Scene activeScene_;
    std::vector<SceneEntry> entries_;
    std::optional<SceneEntry> pending_;
    std::vector<std::shared_ptr<SceneLoadOperation>> loads_;
};

} // namespace engine
