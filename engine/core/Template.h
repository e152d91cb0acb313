#pragma once
// A template: a scene-format file with one root object, loaded by resource
// path and copied into the world with World::Spawn.

#include "engine/assets/Resources.h"
#include "engine/assets/SceneData.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Template {
public:
    Template(std::string path, std::shared_ptr<const SceneData> data)
        : path_(std::move(path)), data_(std::move(data)) {}

    const std::string& Path() const { return path_; }
    const SceneData& Data() const { return *data_; }

    // Loads "<Resources>/<path>.json"; none (with an error logged for a
    // malformed file) when it cannot.
    static std::shared_ptr<const Template> LoadFrom(const Resources& resources, std::string_view path);

private:
    std::string path_;
    std::shared_ptr<const SceneData> data_;
};

} // namespace engine
