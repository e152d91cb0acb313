#pragma once
// A texture resource: a PNG or JPEG file under the resources folder, found by
// resource path. Decoding to pixels belongs to the window backend; the headless
// core only needs to know which image a field or setting names.

#include "engine/assets/Resources.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct Texture {
    std::string ResourcePath;
    std::filesystem::path File;

    static std::shared_ptr<const Texture> LoadFrom(const Resources& resources, std::string_view path) {
        auto file = resources.Find(path, {".png", ".jpg", ".jpeg"});
        if (!file) return nullptr;
        return std::make_shared<const Texture>(Texture{std::string(path), *file});
    }
};

} // namespace engine
