#pragma once
// GL textures decoded from the engine's texture resources with stb_image,
// each version of a file once: a file is known by its path, modification
// time and size, so a file replaced at the same path (a newer creative
// download) is decoded again rather than drawn as the old picture. Images
// are uploaded bottom row first, so texture coordinate (0, 0) is the
// picture's lower-left corner, mipmapped and repeating (for tiling). A file
// that cannot be decoded is reported once per version and drawn as plain
// white.
//
// A texture made by code is uploaded from its pixels on first use.
//
// A picture is uploaded at its own size in the frame that first draws it and
// gets its smaller levels at the start of the next: halving on the CPU is
// time the first frame (the splash's logo) need not wait for. Until then it
// is sampled from its full-size level alone. At most 4 MiB of pictures wait
// so; beyond that they are halved at once.
//
// A texture with no file (and no pixels) is a surface filled at run time (a video player's):
// it is drawn from the GL texture set for it, and transparent while it has
// none, so nothing half-made or stale shows through it.

#include "engine/assets/Texture.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

namespace desktop {

class TextureCache {
public:
    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    void Initialize();
    // A new frame: each file is checked for a newer version once per frame.
    // Textures first drawn in the frame before get their smaller levels.
    void BeginFrame();
    GLuint White() const { return white_; }
    // The texture's GL name; white for none or an unreadable file.
    GLuint Get(const engine::Texture* texture);
    // What a surface shows (0: nothing yet); the caller owns the GL texture.
    void SetSurface(const engine::Texture* surface, GLuint name);
    void ForgetSurface(const engine::Texture* surface);

private:
    // What tells one version of a file from the next; all zero for a file that cannot be read.
    struct FileStamp {
        int64_t ModifiedNs = 0;
        uintmax_t Size = 0;
        bool operator==(const FileStamp&) const = default;
    };
    struct FileEntry {
        FileStamp Stamp;
        GLuint Name = 0; // 0 for a file that failed to decode
        uint64_t CheckedFrame = 0;
    };
    static FileStamp StampOf(const std::filesystem::path& file);
    GLuint Load(const engine::Texture& texture);
    // Uploads RGBA rows given top row first, repeating, at its own size; its
    // smaller levels are made at the next BeginFrame.
    GLuint Upload(int width, int height, const uint8_t* topRowFirst);
    void Forget(GLuint name);
    struct PendingLevels {
        GLuint Name = 0;
        int Width = 0, Height = 0;
        std::vector<uint8_t> BottomRowFirst;
    };
    static void MakeSmallerLevels(PendingLevels& texture);
    static constexpr size_t kDeferredBytes = 4u << 20;
    std::vector<PendingLevels> pending_;
    size_t pendingBytes_ = 0;
    std::unordered_map<std::string, FileEntry> textures_; // by path, the version decoded last
    std::unordered_map<const engine::Texture*, GLuint> surfaces_;
    std::unordered_map<uint64_t, GLuint> generated_; // textures made by code, by GeneratedId
    GLuint white_ = 0;
    GLuint transparent_ = 0;
    uint64_t frame_ = 1; // entries start checked at frame 0, so a first use always checks
};

} // namespace desktop
