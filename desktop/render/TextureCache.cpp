/*
 * Resolves engine textures to GL names, uploading on first request and answering from maps
 * afterwards. A lookup tries run-time surfaces first, then code-made pixels by id, then files,
 * with one-pixel white and transparent textures as fallbacks. File lookups go through two maps: a
 * quick one by asset address, and behind it one by path that holds the names to delete. Initialize
 * must run first with a GL context current, and the destructor needs that context too.
 */
#include "desktop/render/TextureCache.h"

#include "engine/core/Log.h"

#include <stb_image.h>

#include <cstring>
#include <vector>

namespace desktop {

TextureCache::~TextureCache() {
    // Failed files are stored as 0 and skipped. Names in surfaces_ belong to the caller, and those
    // in byAsset_ are copies of names held elsewhere, so neither map is deleted from.
    for (auto& [file, texture] : textures_)
        if (texture) glDeleteTextures(1, &texture);
    for (auto& [id, texture] : generated_)
        glDeleteTextures(1, &texture);
    if (white_) glDeleteTextures(1, &white_);
    if (transparent_) glDeleteTextures(1, &transparent_);
}

namespace {

GLuint OnePixel(const uint8_t (&pixel)[4]) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    // GL's default minifying filter expects mipmaps; with only level 0 uploaded, the texture would
    // be incomplete without this.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return name;
}

} // namespace

void TextureCache::Initialize() {
    white_ = OnePixel({255, 255, 255, 255});
    transparent_ = OnePixel({0, 0, 0, 0});
}

void TextureCache::SetSurface(const engine::Texture* surface, GLuint name) {
    surfaces_[surface] = name;
}

void TextureCache::ForgetSurface(const engine::Texture* surface) {
    surfaces_.erase(surface);
}

GLuint TextureCache::Get(const engine::Texture* texture) {
    if (!texture) return white_;
    // A registered surface wins over pixels or a file, and one registered with 0 is transparent
    // rather than white.
    if (auto it = surfaces_.find(texture); it != surfaces_.end())
        return it->second ? it->second : transparent_;
    if (texture->IsGenerated()) {
        // Keyed by id, so the upload happens once per GeneratedId; pixels changed under the same
        // id are not uploaded again.
        auto [it, added] = generated_.try_emplace(texture->GeneratedId, 0);
        if (added) it->second = Upload(texture->Width, texture->Height, texture->Pixels.data());
        return it->second;
    }
    if (texture->File.empty()) return transparent_;
    // The per-frame path: by the asset's address, checked against its file in
    // case a freed asset's address was reused.
    if (auto it = byAsset_.find(texture); it != byAsset_.end() && it->second.File == texture->File.native())
        return it->second.Name;
    const GLuint name = Load(*texture);
    // Assignment replaces an outdated entry for a reused address. A failed file's white is kept
    // here too, so later frames skip Load.
    byAsset_[texture] = AssetEntry{texture->File.native(), name};
    return name;
}

GLuint TextureCache::Load(const engine::Texture& texture) {
    const std::string key = texture.File.string();
    if (auto it = textures_.find(key); it != textures_.end()) return it->second ? it->second : white_;

    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load(key.c_str(), &width, &height, &channels, 4);
    if (!pixels) {
        engine::Log::Warning("Texture '" + texture.ResourcePath + "' cannot be decoded (" +
                             (stbi_failure_reason() ? stbi_failure_reason() : "unknown reason") +
                             "); drawn white");
        // Storing 0 remembers the failure, so the file is neither decoded nor reported again, and
        // keeps white_ from being deleted twice.
        textures_.emplace(key, 0);
        return white_;
    }
    const GLuint name = Upload(width, height, pixels);
    stbi_image_free(pixels);
    textures_.emplace(key, name);
    return name;
}

GLuint TextureCache::Upload(int width, int height, const uint8_t* pixels) {
    // Files store the top row first; GL's first row is the bottom one.
    const size_t row = static_cast<size_t>(width) * 4u;
    std::vector<uint8_t> flipped(row * static_cast<size_t>(height));
    // With height 3, source row 0 lands in row 2 and row 2 in row 0.
    for (int y = 0; y < height; ++y)
        std::memcpy(&flipped[row * static_cast<size_t>(height - 1 - y)],
                    pixels + row * static_cast<size_t>(y), row);

    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return name;
}

} // namespace desktop
