#pragma once
// Turns scene data into live objects: first every object and component of the
// file is created (no hooks yet), then every component reads its fields, with
// references resolved among the new objects first, then the creation hooks of
// all of them run, in file order, before any of them starts.

#include "engine/assets/SceneData.h"
#include "engine/core/SceneFieldReader.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {

class World;
class Transform;

class SceneInstantiator final : public ObjectResolver {
public:
    SceneInstantiator(World& world, std::string source) : world_(world), source_(std::move(source)) {}

    // Creates the objects (roots under `parent`, if given) and returns the roots.
    std::vector<SceneObject*> Create(const std::vector<ObjectData>& objects, Transform* parent);

    SceneObject* ResolveObject(std::string_view path) override;
    AssetCache& Assets() override;
    std::string Describe() const override { return source_; }

private:
    SceneObject& CreateObject(const ObjectData& data, Transform* parent);

    World& world_;
    std::string source_;
    std::vector<SceneObject*> roots_;
    std::vector<std::pair<Component*, const ComponentData*>> pendingFields_;
};

} // namespace engine
