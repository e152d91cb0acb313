/*
 * Keeps one entry for each video player and brings its decoder and GL texture into line with the
 * player on every Sync. Update starts, restarts or drops the decoder and takes the picture that is
 * due, Upload writes it to the texture, and Release gives up both. The texture cache learns the
 * result through the player's surface, where the name 0 stands for no picture. Sync and the
 * destructor make GL calls, so they need the context current.
 */
#include "desktop/render/private/VideoTextures.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/media/VideoPlayer.h"
#include "engine/media/VideoSystem.h"

#include <fmt/format.h>

#include <algorithm>

namespace desktop {

VideoTextures::~VideoTextures() {
    for (Entry& entry : entries_)
        Release(entry);
}

int VideoTextures::Decoding() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [](const Entry& entry) { return entry.Decoder != nullptr; }));
}

void VideoTextures::Sync(engine::VideoSystem* video) {
    // Entries whose player does not turn up below stay unseen and are removed at the end; with no
    // video module that is all of them.
    for (Entry& entry : entries_)
        entry.Seen = false;
    if (video) {
        for (const auto& ref : video->Players()) {
            engine::VideoPlayer* player = ref.Get();
            if (!player) continue;
            auto it = std::find_if(entries_.begin(), entries_.end(),
                                   [player](const Entry& entry) { return entry.Player.Get() == player; });
            if (it == entries_.end()) {
                Entry& added = entries_.emplace_back();
                added.Player = player;
                added.Surface = player->Surface();
                it = entries_.end() - 1;
            }
            it->Seen = true;
            Update(*it, *player, *video);
        }
    }
    for (Entry& entry : entries_) {
        if (entry.Seen) continue;
        Release(entry);
        // This comes before the erase, while the entry still holds the surface whose address the
        // cache is given.
        textures_.ForgetSurface(entry.Surface.get());
    }
    std::erase_if(entries_, [](const Entry& entry) { return !entry.Seen; });
}

void VideoTextures::Update(Entry& entry, engine::VideoPlayer& player, const engine::VideoSystem& video) {
    const bool wanted = player.IsPrepared() && !player.TargetReleased();
    // The facts are compared as well as the path, so a file prepared again with other facts gets a
    // new decoder. A new entry normally fails this test too, and releasing it is harmless as it
    // holds nothing yet.
    const bool sameFile = entry.Source == player.Source() && player.Facts() && entry.Facts == *player.Facts();
    if (!wanted || !sameFile) {
        Release(entry);
        entry.Stopped = false;
        textures_.SetSurface(entry.Surface.get(), 0);
        if (!wanted) return;
    }
    // Returning here keeps a failed file from being opened and logged again every frame; the block
    // above clears the flag.
    if (entry.Stopped) return;
    if (!entry.Decoder) {
        entry.Source = player.Source();
        entry.Facts = *player.Facts();
        entry.Generation = player.PlayGeneration();
        entry.Decoder = std::make_unique<VideoDecoder>(entry.Source, video.Roots(), video.Budget(),
                                                       entry.Facts, entry.Generation);
    }
    // A new play generation keeps the decoder and sends it back to the start. One created just
    // above already has the current generation.
    if (player.PlayGeneration() != entry.Generation) {
        entry.Generation = player.PlayGeneration();
        entry.Decoder->Restart(entry.Generation);
    }
    // Null means no newer picture is due, and the texture keeps the one it has.
    if (const VideoPicture* picture =
            entry.Decoder->Take(entry.Generation, player.Lap(), player.Time(), wait_))
        Upload(entry, *picture);
    if (const std::string failure = entry.Decoder->Failure(); !failure.empty()) {
        // The last whole picture stays; nothing after the fault is shown.
        engine::Log::Warning(fmt::format("Video '{}' on '{}' stopped showing: {}", entry.Source,
                                         player.Owner().Name(), failure));
        entry.Decoder.reset();
        entry.Stopped = true;
    }
    // The name is still 0 until the first picture has been uploaded.
    textures_.SetSurface(entry.Surface.get(), entry.Name);
}

void VideoTextures::Upload(Entry& entry, const VideoPicture& picture) {
    if (!entry.Name) {
        glGenTextures(1, &entry.Name);
        glBindTexture(GL_TEXTURE_2D, entry.Name);
        // The texture has no mipmaps, and GL's default minifying filter would need them for it to
        // be complete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    glBindTexture(GL_TEXTURE_2D, entry.Name);
    if (picture.PageVideo) {
        UploadPageVideo(picture.PageVideo);
        entry.Width = picture.Width;
        entry.Height = picture.Height;
        return;
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // A new entry is 0x0, so its first picture allocates the storage; later ones of the same size
    // only overwrite it.
    if (picture.Width != entry.Width || picture.Height != entry.Height) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture.Width, picture.Height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     picture.Rgba.data());
        entry.Width = picture.Width;
        entry.Height = picture.Height;
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, picture.Width, picture.Height, GL_RGBA, GL_UNSIGNED_BYTE,
                        picture.Rgba.data());
    }
}

// Resetting the decoder joins its thread. The size goes back to zero so that the next Upload
// allocates storage for its new texture; otherwise a file of the same size would write into a
// texture that has none.
void VideoTextures::Release(Entry& entry) {
    entry.Decoder.reset();
    if (entry.Name) glDeleteTextures(1, &entry.Name);
    entry.Name = 0;
    entry.Width = entry.Height = 0;
    textures_.SetSurface(entry.Surface.get(), 0);
}

} // namespace desktop
