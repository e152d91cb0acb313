#pragma once
// GL textures decoded from the engine's texture resources with stb_image,
// each file once. Images are uploaded bottom row first, so texture
// coordinate (0, 0) is the picture's lower-left corner, mipmapped and
// repeating (for tiling). A file that cannot be decoded is reported once and
// drawn as plain white.

#include "engine/assets/Texture.h"

#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

namespace desktop {

class TextureCache {
public:
    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    void Initialize();
    GLuint White() const { return white_; }
    // The texture's GL name; white for none or an unreadable file.
    GLuint Get(const engine::Texture* texture);

private:
    struct AssetEntry {
        std::string File;
        GLuint Name = 0;
    };
    GLuint Load(const engine::Texture& texture);
    std::unordered_map<std::string, GLuint> textures_; // by file; 0 for a failed file
    std::unordered_map<const engine::Texture*, AssetEntry> byAsset_;
    GLuint white_ = 0;
};

} // namespace desktop
