#include "desktop/render/private/TextureCache.h"

#include "engine/core/Log.h"

#include <stb_image.h>
#include <stb_image_resize.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <system_error>
#include <vector>

namespace desktop {

TextureCache::~TextureCache() {
    for (auto& [file, entry] : textures_)
        if (entry.Name) glDeleteTextures(1, &entry.Name);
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
    if (auto it = surfaces_.find(texture); it != surfaces_.end())
        return it->second ? it->second : transparent_;
    if (texture->IsGenerated()) {
        auto [it, added] = generated_.try_emplace(texture->GeneratedId, 0);
        if (added) it->second = Upload(texture->Width, texture->Height, texture->Pixels.data());
        return it->second;
    }
    if (texture->File.empty()) return transparent_;
    return Load(*texture);
}

TextureCache::FileStamp TextureCache::StampOf(const std::filesystem::path& file) {
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0) return {};
    const int64_t modifiedNs =
        static_cast<int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec;
    return {modifiedNs, static_cast<uintmax_t>(status.st_size)};
}

// One status call per file and frame, however often the file is drawn: cheap
// beside a draw, and it is what lets a replaced file (or a freed asset whose
// address a new one took) show its own picture.
GLuint TextureCache::Load(const engine::Texture& texture) {
    const std::string& key = texture.File.native();
    auto it = textures_.find(key);
    if (it != textures_.end() && it->second.CheckedFrame == frame_)
        return it->second.Name ? it->second.Name : white_;
    const FileStamp stamp = StampOf(texture.File);
    if (it != textures_.end() && it->second.Stamp == stamp) {
        it->second.CheckedFrame = frame_;
        return it->second.Name ? it->second.Name : white_;
    }
    if (it != textures_.end() && it->second.Name) Forget(it->second.Name);

    GLuint name = 0;
    int width = 0, height = 0, channels = 0;
    if (stbi_uc* pixels = stbi_load(key.c_str(), &width, &height, &channels, 4)) {
        name = Upload(width, height, pixels);
        stbi_image_free(pixels);
    } else {
        engine::Log::Warning("Texture '" + texture.ResourcePath + "' cannot be decoded (" +
                             (stbi_failure_reason() ? stbi_failure_reason() : "unknown reason") +
                             "); drawn white");
    }
    textures_[key] = FileEntry{stamp, name, frame_};
    return name ? name : white_;
}

GLuint TextureCache::Upload(int width, int height, const uint8_t* pixels) {
    // Files store the top row first; GL's first row is the bottom one.
    const size_t row = static_cast<size_t>(width) * 4u;
    std::vector<uint8_t> flipped(row * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        std::memcpy(&flipped[row * static_cast<size_t>(height - 1 - y)],
                    pixels + row * static_cast<size_t>(y), row);

    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    if (width <= 1 && height <= 1) return name;
    PendingLevels texture{name, width, height, std::move(flipped)};
    // Kept pictures are memory held for a frame: past a few megabytes (a
    // scene's worth of terrain and bark at once) the rest are halved at once.
    if (pendingBytes_ + texture.BottomRowFirst.size() > kDeferredBytes) {
        MakeSmallerLevels(texture);
        return name;
    }
    pendingBytes_ += texture.BottomRowFirst.size();
    pending_.push_back(std::move(texture));
    return name;
}

// The smaller levels are made here rather than by glGenerateMipmap: Mesa's
// software driver (the tests', the benchmarks' and many a laptop's) runs
// that through a blit program it compiles on first use, about 40 ms of the
// first frame; halving on the CPU costs a millisecond for a 1024 picture.
void TextureCache::MakeSmallerLevels(PendingLevels& texture) {
    glBindTexture(GL_TEXTURE_2D, texture.Name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    std::vector<uint8_t>& level = texture.BottomRowFirst;
    std::vector<uint8_t> smaller;
    for (int mip = 1, w = texture.Width, h = texture.Height; w > 1 || h > 1; ++mip) {
        const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
        smaller.resize(static_cast<size_t>(nw) * static_cast<size_t>(nh) * 4u);
        stbir_resize_uint8(level.data(), w, h, 0, smaller.data(), nw, nh, 0, 4);
        glTexImage2D(GL_TEXTURE_2D, mip, GL_RGBA8, nw, nh, 0, GL_RGBA, GL_UNSIGNED_BYTE, smaller.data());
        level.swap(smaller);
        w = nw;
        h = nh;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
}

void TextureCache::BeginFrame() {
    ++frame_;
    for (PendingLevels& texture : pending_)
        MakeSmallerLevels(texture);
    pending_.clear();
    pendingBytes_ = 0;
}

void TextureCache::Forget(GLuint name) {
    std::erase_if(pending_, [this, name](const PendingLevels& texture) {
        if (texture.Name != name) return false;
        pendingBytes_ -= texture.BottomRowFirst.size();
        return true;
    });
    glDeleteTextures(1, &name);
}

} // namespace desktop
