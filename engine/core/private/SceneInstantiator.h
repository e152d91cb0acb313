#pragma once
// Turns scene data into live objects: first every object and component of the
// file is created (no hooks yet), then every component reads its fields, with
// references resolved among the new objects first, then the creation hooks of
// all of them run, in file order, before any of them starts.
//
// A root entry that places a template is replaced by a copy of the
// template's root, created with the file's own objects, so references
// between the two resolve as within one file.
//
// Create() does it all at once. A background load does the two passes in steps
// (CreateRoot per root object, ReadFields a few components at a time) under a
// switched-off parent, so no hook runs until the loader activates the scene.

#include "engine/assets/SceneData.h"
#include "engine/core/Object.h"
#include "engine/core/SceneFieldReader.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Template;
class Transform;
class World;

class SceneInstantiator final : public ObjectResolver {
public:
    SceneInstantiator(World& world, std::string source) : world_(world), source_(std::move(source)) {}

    // Creates the objects (roots under `parent`, if given) and returns the roots.
    std::vector<SceneObject*> Create(const std::vector<ObjectData>& objects, Transform* parent);

    // The steps of Create: pass one, one root object and everything below it
    // (none when a template it places cannot be had: that is logged); pass
    // two, the fields of up to `count` components. Returns the number of
    // components whose fields are still to read.
    SceneObject* CreateRoot(const ObjectData& data, Transform* parent);
    size_t ReadFields(size_t count);
    size_t PendingFields() const { return pendingFields_.size() - fieldsRead_; }
    const std::vector<SceneObject*>& Roots() const { return roots_; }

    SceneObject* ResolveObject(std::string_view path) override;
    AssetCache& Assets() override;
    std::string Describe() const override { return source_; }

private:
    SceneObject& CreateObject(const ObjectData& data, Transform* parent);
    // The root object of the template a root entry places, or none (logged).
    const ObjectData* TemplateRoot(const std::string& path);

    World& world_;
    std::string source_;
    std::vector<SceneObject*> roots_;
    std::vector<std::pair<Ref<Component>, const ComponentData*>> pendingFields_;
    size_t fieldsRead_ = 0;
    // Placed templates, kept while their component data waits to be read.
    std::vector<std::shared_ptr<const Template>> placed_;
};

} // namespace engine
