/*
 * Keeps the registry of scenes and swaps the world's contents from one scene to another. Requests
 * look up an entry by name or index and only record it, in pending_ or loads_; ProcessPending
 * later carries them out, while ChangeSceneNow does the same work on the spot. Either way the data
 * goes through ReadScene and one of the Activate overloads into ReplaceScenes, the single place
 * where old objects go and activeScene_ changes.
 */
#include "engine/core/SceneLoader.h"

#include "private/ObjectInternals.h"
#include "private/StagedSceneBuild.h"

#include "engine/assets/JsonText.h"
#include "engine/assets/SceneData.h"
#include "engine/core/Log.h"
#include "engine/core/private/SceneInstantiator.h"
#include "engine/core/World.h"

#include <fmt/format.h>

namespace engine {

SceneLoadOperation::SceneLoadOperation(SceneEntry entry) : entry_(std::move(entry)) {}
// Defined here because the header only forward-declares StagedSceneBuild, and destroying build_
// needs the complete type.
SceneLoadOperation::~SceneLoadOperation() = default;

// The header declares nextSceneHandle_ ahead of both scenes, so it already holds 1 here:
// Persistent gets handle 1 and Untitled 2. Moving the counter below them would read it before it
// is set.
SceneLoader::SceneLoader(World& world)
    : world_(world), persistentScene_(NewSceneRecord("Persistent", "", -1)),
      activeScene_(NewSceneRecord("Untitled", "", -1)) {}

Scene SceneLoader::NewSceneRecord(std::string name, std::string path, int buildIndex) {
    return Scene{nextSceneHandle_++, std::move(name), std::move(path), buildIndex};
}

void SceneLoader::KeepAcrossScenes(SceneObject& object) {
    if (object.GetTransform().Parent()) {
        Log::Warning(fmt::format("KeepAcrossScenes: '{}' is not a root object; it is moved to the root",
                                 object.Name()));
        object.GetTransform().SetParent(nullptr, true);
    }
    // This handle is the one ReplaceScenes passes to DestroyAllBut, so carrying it is what keeps
    // the object.
    ObjectInternals::SetScene(object, persistentScene_.Handle);
}

bool SceneLoader::IsKeptAlive(const SceneObject& object) const {
    return object.SceneHandle() == persistentScene_.Handle;
}

// Entries are registered as they are read, so those ahead of a bad entry stay registered even
// though the result is false.
bool SceneLoader::LoadRegistry(std::string_view relativePath) {
    auto text = world_.GetResources().LoadAssetText(relativePath);
    if (!text) {
        Log::Error(fmt::format("Scene registry '{}' not found", relativePath));
        return false;
    }
    auto json = ParseJson(*text);
    if (!json || !json->is_object() || !json->contains("Scenes") || !(*json)["Scenes"].is_array()) {
        Log::Error(fmt::format("Scene registry '{}' is malformed: {}", relativePath,
                               json ? "expected {\"Scenes\": [...]}" : json.Reason()));
        return false;
    }
    for (const auto& item : (*json)["Scenes"]) {
        if (item.is_string()) {
            const auto name = item.get<std::string>();
            // A bare "Level1" becomes "scenes/Level1.json".
            Register(name, "scenes/" + name + ".json");
        } else if (item.is_object() && item.contains("Name") && item["Name"].is_string() &&
                   item.contains("File") && item["File"].is_string()) {
            Register(item["Name"].get<std::string>(), item["File"].get<std::string>());
        } else {
            Log::Error(
                fmt::format("Scene registry '{}': an entry needs \"Name\" and \"File\"", relativePath));
            return false;
        }
    }
    return true;
}

void SceneLoader::Register(std::string name, std::string file) {
    for (auto& entry : entries_) {
        if (entry.Name == name) {
            // Replacing the file in place keeps the entry's position, and so its build index.
            entry.File = std::move(file);
            return;
        }
    }
    // May reallocate entries_, which invalidates pointers handed out by EntryByName and
    // EntryByIndex.
    entries_.push_back({std::move(name), std::move(file)});
}

const SceneEntry* SceneLoader::EntryByName(std::string_view name) const {
    for (const auto& entry : entries_) {
        if (entry.Name == name) return &entry;
    }
    return nullptr;
}

const SceneEntry* SceneLoader::EntryByIndex(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= SceneCount()) return nullptr;
    return &entries_[static_cast<size_t>(buildIndex)];
}

int SceneLoader::BuildIndexOf(std::string_view name) const {
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].Name == name) return static_cast<int>(i);
    }
    return -1;
}

bool SceneLoader::ChangeScene(std::string_view name) {
    const SceneEntry* entry = EntryByName(name);
    if (!entry) {
        Log::Error(
            fmt::format("Scene '{}' couldn't be loaded because it is not in the scene registry", name));
        return false;
    }
    // A single slot: a second request before ProcessPending replaces the first.
    pending_ = *entry;
    return true;
}

bool SceneLoader::ChangeScene(int buildIndex) {
    const SceneEntry* entry = EntryByIndex(buildIndex);
    if (!entry) {
        Log::Error(fmt::format("Scene with build index {} couldn't be loaded: the registry has {} scenes",
                               buildIndex, SceneCount()));
        return false;
    }
    pending_ = *entry;
    return true;
}

bool SceneLoader::ChangeSceneNow(std::string_view name) {
    const SceneEntry* entry = EntryByName(name);
    if (!entry) {
        Log::Error(
            fmt::format("Scene '{}' couldn't be loaded because it is not in the scene registry", name));
        return false;
    }
    // Copied because the pointer leads into entries_, which a Register call made during activation
    // could reallocate.
    const SceneEntry copy = *entry;
    auto data = ReadScene(copy);
    // Reading comes before any destruction, so a missing or malformed file leaves the current
    // scenes in place.
    if (!data) return false;
    Activate(copy, *data);
    return true;
}

std::shared_ptr<SceneLoadOperation> SceneLoader::LoadInBackground(std::string_view name) {
    const SceneEntry* entry = EntryByName(name);
    if (!entry) {
        Log::Error(
            fmt::format("Scene '{}' couldn't be loaded because it is not in the scene registry", name));
        return nullptr;
    }
    auto operation = std::make_shared<SceneLoadOperation>(*entry);
    operation->buildIndex_ = BuildIndexOf(name);
    // The list shares ownership, so the load goes on even if the caller drops its pointer. No file
    // is read until ProcessPending.
    loads_.push_back(operation);
    return operation;
}

std::shared_ptr<const SceneData> SceneLoader::ReadScene(const SceneEntry& entry) {
    auto text = world_.GetResources().LoadAssetText(entry.File);
    if (!text) {
        Log::Error(fmt::format("Scene '{}': file '{}' not found", entry.Name, entry.File));
        return nullptr;
    }
    auto parsed = ParseSceneData(*text, entry.File);
    if (!parsed) {
        Log::Error(fmt::format("Scene '{}' couldn't be loaded: {}", entry.Name, parsed.Reason()));
        return nullptr;
    }
    return std::move(parsed).Value();
}

void SceneLoader::ReplaceScenes(const SceneEntry& entry, const std::function<void(int sceneHandle)>& create) {
    const Scene left = activeScene_;
    world_.DestroyAllBut(persistentScene_.Handle);
    // Switched before create runs, so that objects made there belong to the new scene. At
    // start-up, for example, the first load leaves Untitled (2) and enters handle 3.
    activeScene_ = NewSceneRecord(entry.Name, entry.File, BuildIndexOf(entry.Name));
    // A copy, so listeners get this scene even if something run by create changes activeScene_.
    const Scene entered = activeScene_;
    create(entered.Handle);
    ActiveSceneChanged.Raise(left, entered);
}

void SceneLoader::Activate(const SceneEntry& entry, const SceneData& data) {
    ReplaceScenes(entry, [&](int) {
        SceneInstantiator instantiator(world_, entry.File);
        instantiator.Create(data.Objects, nullptr);
    });
}

void SceneLoader::Activate(const SceneEntry& entry, StagedSceneBuild& build) {
    ReplaceScenes(entry, [&](int sceneHandle) { build.Activate(sceneHandle); });
}

void SceneLoader::ProcessPending() {
    if (pending_) {
        const SceneEntry entry = std::move(*pending_);
        // Cleared before activation, so a ChangeScene made while the new scene is being created
        // stays queued for the next pass.
        pending_.reset();
        if (auto data = ReadScene(entry)) Activate(entry, *data);
    }
    // Background loads: read the file on the first pass, then build a few
    // objects each frame; activate once built and allowed.
    for (size_t i = 0; i < loads_.size(); ++i) {
        // Indexing and a copied pointer keep this step valid if activation starts another
        // background load and loads_ reallocates.
        auto operation = loads_[i];
        if (operation->done_) continue;
        if (!operation->build_) {
            auto data = ReadScene(operation->entry_);
            if (!data) {
                operation->failed_ = true;
                // A failed load also counts as done, which releases routines waiting on it;
                // Failed() tells the two apart and progress stays at 0.
                operation->done_ = true;
                continue;
            }
            operation->build_ =
                std::make_unique<StagedSceneBuild>(world_, *this, std::move(data), operation->entry_.File);
        }
        // Each load gets the whole budget: two loads at the default 16 may use 32 units in one
        // frame.
        operation->build_->Advance(backgroundBudget_);
        // Half built reads as 0.45; the last tenth is added only by activation.
        operation->progress_ = 0.9f * operation->build_->Fraction();
        // A built scene that is not yet allowed stays in loads_ and is checked again on every
        // pass.
        if (operation->build_->Built() && operation->AllowSceneActivation) {
            Activate(operation->entry_, *operation->build_);
            operation->build_.reset();
            operation->progress_ = 1.0f;
            // Set after Activate returns, so ActiveSceneChanged listeners still see the operation
            // as unfinished.
            operation->done_ = true;
        }
    }
    // Removal waits until the loop is over, so indexes do not shift under it.
    std::erase_if(loads_, [](const auto& operation) { return operation->IsDone(); });
}

} // namespace engine
