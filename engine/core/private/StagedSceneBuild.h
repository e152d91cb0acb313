#pragma once
// A scene built a little each frame for a background load. Its objects are
// created under a switched-off staging object that is kept across scene
// changes, so none of their hooks runs and nothing in the running scene sees
// them; fields are read once every object exists, as for a scene made at once.
// Activation moves the roots into the new scene and runs their creation hooks
// in file order, after every object is in place.

#include "engine/assets/SceneData.h"
#include "engine/core/Object.h"
#include "engine/core/private/SceneInstantiator.h"

#include <cstddef>
#include <memory>
#include <string>

namespace engine {

class SceneLoader;
class SceneObject;
class World;

class StagedSceneBuild {
public:
    StagedSceneBuild(World& world, SceneLoader& scenes, std::shared_ptr<const SceneData> data,
                     std::string source);
    ~StagedSceneBuild();
    StagedSceneBuild(const StagedSceneBuild&) = delete;
    StagedSceneBuild& operator=(const StagedSceneBuild&) = delete;

    // Does up to `budget` units of work: a root object with everything below
    // it, or one component's fields. True once everything is built.
    bool Advance(size_t budget);
    bool Built() const { return done_ == total_; }
    // The share of the work done, 0 to 1.
    float Fraction() const {
        return total_ == 0 ? 1.0f : static_cast<float>(done_) / static_cast<float>(total_);
    }

    // Moves the built roots into the scene with this handle and runs their hooks.
    void Activate(int sceneHandle);

private:
    World& world_;
    std::shared_ptr<const SceneData> data_; // the instantiator points into it
    SceneInstantiator instantiator_;
    Ref<SceneObject> staging_;
    size_t nextRoot_ = 0;
    size_t done_ = 0;
    size_t total_ = 0;
};

} // namespace engine
