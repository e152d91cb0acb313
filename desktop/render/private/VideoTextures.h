#pragma once
// The pictures of the world's video players as GL textures. Once a frame,
// before the UI is drawn, each prepared player whose target is held gets a
// decoder (desktop/video/VideoDecoder.h) and a texture, and the texture takes
// the newest decoded picture at or before the player's time, so what shows
// follows the engine's clock rather than the decoder's pace: a slow decoder
// holds the last picture, it never holds the frame. The texture is what the
// player's surface draws (TextureCache::SetSurface). A player that is
// released, unprepared, given another file, or gone loses its decoder and
// texture, and a decoder that stops is reported once with the file's path.
//
// Played sessions never wait for a picture; a reproducible run (a
// screenshot, a scenario) waits for the picture of each frame's moment, so
// its frames show the same pictures however fast the machine decodes.

#include "desktop/render/private/TextureCache.h"
#include "desktop/video/VideoDecoder.h"
#include "engine/core/Object.h"

#include <epoxy/gl.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
class VideoPlayer;
class VideoSystem;
} // namespace engine

namespace desktop {

class VideoTextures {
public:
    explicit VideoTextures(TextureCache& textures) : textures_(textures) {}
    ~VideoTextures();
    VideoTextures(const VideoTextures&) = delete;
    VideoTextures& operator=(const VideoTextures&) = delete;

    void SetWaitForPictures(bool wait) { wait_ = wait; }
    // The players of the frame's video module (none: every texture goes).
    void Sync(engine::VideoSystem* video);
    // Players with a decoder now (for tests and statistics).
    int Decoding() const;

private:
    struct Entry {
        engine::Ref<engine::VideoPlayer> Player;
        std::shared_ptr<const engine::Texture> Surface; // kept, so its address is not reused while listed
        std::string Source;
        engine::VideoFacts Facts;
        std::unique_ptr<VideoDecoder> Decoder;
        bool Stopped = false; // its decoder failed; not tried again for this file
        uint64_t Generation = 0;
        GLuint Name = 0;
        int Width = 0, Height = 0;
        bool Seen = false;
    };
    void Update(Entry& entry, engine::VideoPlayer& player, const engine::VideoSystem& video);
    void Release(Entry& entry);
    void Upload(Entry& entry, const VideoPicture& picture);

    TextureCache& textures_;
    std::vector<Entry> entries_;
    bool wait_ = false;
};

} // namespace desktop
