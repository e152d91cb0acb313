#include "StagedSceneBuild.h"

#include "Lifecycle.h"
#include "ObjectInternals.h"
#include "WorldInternals.h"

#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {
namespace {

size_t CountComponents(const std::vector<ObjectData>& objects) {
    size_t count = 0;
    for (const auto& object : objects)
        count += object.Components.size() + CountComponents(object.Children);
    return count;
}

} // namespace

StagedSceneBuild::StagedSceneBuild(World& world, SceneLoader& scenes, std::shared_ptr<const SceneData> data,
                                   std::string source)
    : world_(world), data_(std::move(data)), instantiator_(world, std::move(source)) {
    SceneObject& staging = world.CreateObject("(scene being loaded: " + data_->Name + ")");
    staging.SetSwitchedOn(false);
    scenes.KeepAcrossScenes(staging); // the scene it is loaded from goes before it is activated
    staging_ = &staging;
    total_ = data_->Objects.size() + CountComponents(data_->Objects);
}

StagedSceneBuild::~StagedSceneBuild() {
    // A load dropped before activation takes its objects with it.
    if (SceneObject* staging = staging_.Get()) world_.Destroy(staging);
}

bool StagedSceneBuild::Advance(size_t budget) {
    SceneObject* staging = staging_.Get();
    if (!staging) return Built();
    for (; budget > 0 && nextRoot_ < data_->Objects.size(); --budget, ++nextRoot_, ++done_) {
        instantiator_.CreateRoot(data_->Objects[nextRoot_], &staging->GetTransform());
        // Components of unknown types were reported and left out: count only what is there.
        if (nextRoot_ + 1 == data_->Objects.size()) total_ = done_ + 1 + instantiator_.PendingFields();
    }
    if (nextRoot_ == data_->Objects.size() && budget > 0) {
        const size_t before = instantiator_.PendingFields();
        instantiator_.ReadFields(budget);
        done_ += before - instantiator_.PendingFields();
    }
    return Built();
}

void StagedSceneBuild::Activate(int sceneHandle) {
    Advance(total_); // whatever is left, at once
    Lifecycle& lifecycle = WorldInternals::LifecycleOf(world_);
    // Every root leaves the staging object before any hook runs, so creation
    // hooks find the whole scene where it belongs.
    lifecycle.BeginBatch();
    for (SceneObject* root : instantiator_.Roots()) {
        ObjectInternals::SetScene(*root, sceneHandle);
        root->GetTransform().SetParent(nullptr, false);
    }
    lifecycle.EndBatch();
    for (SceneObject* root : instantiator_.Roots())
        lifecycle.RefreshHierarchy(*root);
    if (SceneObject* staging = staging_.Get()) world_.Destroy(staging);
    staging_.Reset();
}

} // namespace engine
