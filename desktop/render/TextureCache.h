#pragma once
// GL textures decoded from the engine's texture resources with stb_image,
// each file once. Images are uploaded bottom row first, so texture
// coordinate (0, 0) is the picture's lower-left corner, mipmapped and
// repeating (for tiling). A file that cannot be decoded is reported once and
// drawn as plain white.
//
// A texture made by code is uploaded from its pixels on first use.
//
// A texture with no file (and no pixels) is a surface filled at run time (a video player's):
// it is drawn from the GL texture set for it, and transparent while it has
// none, so nothing half-made or stale shows through it.

#include "engine/assets/Texture.h"

#include <epoxy/gl.h>

#include <cstdint>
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
    // What a surface shows (0: nothing yet); the caller owns the GL texture.
    void SetSurface(const engine::Texture* surface, GLuint name);
    void ForgetSurface(const engine::Texture* surface);

private:
    struct AssetEntry {
        std::string File;
        GLuint Name = 0;
    };
    GLuint Load(const engine::Texture& texture);
    // Uploads RGBA rows given top row first, mipmapped and repeating.
    static GLuint Upload(int width, int height, const uint8_t* topRowFirst);
    std::unordered_map<std::string, GLuint> textures_; // by file; 0 for a failed file
    std::unordered_map<const engine::Texture*, AssetEntry> byAsset_;
    std::unordered_map<const engine::Texture*, GLuint> surfaces_;
    std::unordered_map<uint64_t, GLuint> generated_; // textures made by code, by GeneratedId
    GLuint white_ = 0;
    GLuint transparent_ = 0;
};

} // namespace desktop
