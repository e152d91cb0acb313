#pragma once
// A texture resource: a PNG or JPEG file under the resources folder, found by
// resource path. Decoding to pixels belongs to the window backend; the headless
// core only needs to know which image a field or setting names, or, for a
// texture made by code, its pixels.

#include "engine/assets/Resources.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Texture {
    std::string ResourcePath;
    std::filesystem::path File;
    // A texture made by code (MakeGeneratedTexture): RGBA pixels, top row
    // first as in a file, and a process-unique id the renderer caches by.
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Pixels;
    uint64_t GeneratedId = 0;
    bool IsGenerated() const { return GeneratedId != 0; }

    static std::shared_ptr<const Texture> LoadFrom(const Resources& resources, std::string_view path) {
        auto file = resources.Find(path, {".png", ".jpg", ".jpeg"});
        if (!file) return nullptr;
        Texture texture;
        texture.ResourcePath = std::string(path);
        texture.File = *file;
        return std::make_shared<const Texture>(std::move(texture));
    }
};

// A texture of `width` x `height` RGBA pixels (top row first) made at load
// time; `name` is what logs call it. Null when the size and the pixels disagree.
std::shared_ptr<const Texture> MakeGeneratedTexture(std::string name, int width, int height,
                                                    std::vector<uint8_t> pixels);

} // namespace engine
