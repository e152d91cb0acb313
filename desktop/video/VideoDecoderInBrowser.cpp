// The decoder of the browser build: the page's own <video> element decodes
// the file (the browser has the codecs; the build has no FFmpeg), muted, as
// the desktop decoder shows pictures only. The file is opened and its headers
// checked again as the player's preparation did, and its bytes go to the
// element as a blob, so nothing is fetched by name. The engine's clock leads:
// each frame the element is moved to the player's moment when it has drifted
// (a seek, a new lap, a restart), played while that moment moves and paused
// while it holds; a picture of another size than the headers said, or the
// element's own error, stops the decoder with a reason. Its pictures are
// uploaded from the element into the texture (UploadPageVideo), never copied
// through wasm memory. A browser cannot wait for a picture, so a reproducible
// run shows what the element has.

#include "desktop/video/VideoDecoder.h"

#include "engine/media/Mp4Headers.h"
#include "engine/media/VideoFile.h"

#include <emscripten/emscripten.h>
#include <fmt/format.h>

#include <cerrno>
#include <unistd.h>
#include <utility>

namespace desktop {
namespace {

// Makes a hidden, muted element for the bytes; its number in the page's table.
EM_JS(int, survival_video_open, (const uint8_t* bytes, int size), {
    const table = Module.survivalVideos || (Module.survivalVideos = { next: 1, live: {} });
    const id = table.next++;
    const element = document.createElement("video");
    element.muted = true;
    element.playsInline = true;
    element.preload = "auto";
    // In the document (some browsers hold back decoding for detached
    // elements), but neither seen nor touchable.
    element.style.cssText = "position:fixed;left:0;top:0;width:1px;height:1px;opacity:0;pointer-events:none";
    element.setAttribute("aria-hidden", "true");
    const url = URL.createObjectURL(new Blob([HEAPU8.slice(bytes, bytes + size)], { type: "video/mp4" }));
    const video = { element: element, url: url, error: 0, uploadedAt: -1, lastTime: -1, generation: -1, lap: 0, shown: 0 };
    element.addEventListener("error", () => { video.error = element.error ? element.error.code : 4; });
    element.src = url;
    document.body.appendChild(element);
    table.live[id] = video;
    return id;
});

EM_JS(void, survival_video_close, (int id), {
    const table = Module.survivalVideos;
    const video = table && table.live[id];
    if (!video) return;
    delete table.live[id];
    video.element.pause();
    video.element.removeAttribute("src");
    video.element.load();
    video.element.remove();
    URL.revokeObjectURL(video.url);
});

// Follows the engine's moment; answers the element's error code (a
// MediaError code, or 5 for a refused play()), 0 while it is well, and
// writes the picture's size and whether a new picture is there to upload.
EM_JS(int, survival_video_follow,
      (int id, int generation, int lap, double time, int* width, int* height, int* fresh), {
    const video = Module.survivalVideos && Module.survivalVideos.live[id];
    if (!video) return 4;
    if (video.error) return video.error;
    const element = video.element;
    if (element.readyState >= 1) {
        // Within a third of a second the element keeps its own pace: seeking
        // every frame would show no picture at all. A new lap or a new play
        // (a restart) is a jump back to the engine's moment.
        if (generation !== video.generation || lap !== video.lap || Math.abs(element.currentTime - time) > 0.35) {
            element.currentTime = time;
            video.generation = generation;
            video.lap = lap;
        }
    }
    const moving = time !== video.lastTime;
    video.lastTime = time;
    if (moving && element.paused && !element.ended) {
        element.play().catch((e) => { if (e && e.name !== "AbortError") video.error = 5; });
    } else if (!moving && !element.paused) {
        element.pause();
    }
    HEAP32[width >> 2] = element.videoWidth;
    HEAP32[height >> 2] = element.videoHeight;
    const ready = element.readyState >= 2 && element.videoWidth > 0;
    HEAP32[fresh >> 2] = ready && element.currentTime !== video.uploadedAt ? 1 : 0;
    return 0;
});

EM_JS(void, survival_video_upload, (int id), {
    const video = Module.survivalVideos && Module.survivalVideos.live[id];
    if (!video) return;
    video.uploadedAt = video.element.currentTime;
    video.shown++;
    // GL textures are bottom row first; the element's picture is top row first.
    GLctx.pixelStorei(GLctx.UNPACK_FLIP_Y_WEBGL, true);
    GLctx.texImage2D(GLctx.TEXTURE_2D, 0, GLctx.RGBA, GLctx.RGBA, GLctx.UNSIGNED_BYTE, video.element);
    GLctx.pixelStorei(GLctx.UNPACK_FLIP_Y_WEBGL, false);
});

std::string ElementError(int code) {
    switch (code) {
    case 1: return "the browser stopped loading it";
    case 2: return "the browser could not read it";
    case 3: return "the browser could not decode it";
    case 5: return "the browser refused to play it";
    default: return "the browser cannot play this file";
    }
}

} // namespace

void UploadPageVideo(int pageVideo) {
    survival_video_upload(pageVideo);
}

VideoDecoder::VideoDecoder(std::string source, engine::VideoRoots roots, engine::VideoBudget budget,
                           engine::VideoFacts expected, uint64_t generation)
    : source_(std::move(source)), roots_(std::move(roots)), budget_(budget), expected_(expected),
      generation_(generation) {
    engine::VideoFile file = engine::VideoFile::Open(source_, roots_, budget_);
    if (!file.IsOpen()) {
        failure_ = file.Error();
        return;
    }
    std::vector<uint8_t> bytes(file.Size());
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::pread(file.Descriptor(), bytes.data() + done, bytes.size() - done,
                                    static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            failure_ = "the file could not be read";
            return;
        }
        done += static_cast<size_t>(got);
    }
    // The bytes the element gets are the ones checked now, and they must say
    // what they said at preparation: a file swapped since is not shown.
    const engine::VideoProbe probe = engine::ReadMp4HeadersOfBytes(bytes, budget_);
    if (!probe.Facts) {
        failure_ = probe.Error;
        return;
    }
    if (!(*probe.Facts == expected_)) {
        failure_ = "the file changed after it was prepared";
        return;
    }
    shown_.PageVideo = survival_video_open(bytes.data(), static_cast<int>(bytes.size()));
    shown_.Generation = generation_;
}

VideoDecoder::~VideoDecoder() {
    if (shown_.PageVideo) survival_video_close(shown_.PageVideo);
}

void VideoDecoder::Restart(uint64_t generation) {
    // The next Take moves the element to the new play's moment.
    generation_ = generation;
}

const VideoPicture* VideoDecoder::Take(uint64_t generation, int lap, double time, bool /*wait*/) {
    if (!failure_.empty() || !shown_.PageVideo || generation != generation_) return nullptr;
    int width = 0, height = 0, fresh = 0;
    if (const int code = survival_video_follow(shown_.PageVideo, static_cast<int>(generation), lap, time, &width,
                                               &height, &fresh)) {
        failure_ = ElementError(code);
        return nullptr;
    }
    if (width > 0 && (width != expected_.Width || height != expected_.Height)) {
        failure_ = fmt::format("the browser decodes {}x{} pictures, the headers said {}x{}", width, height,
                               expected_.Width, expected_.Height);
        return nullptr;
    }
    if (!fresh) return nullptr;
    shown_.Width = width;
    shown_.Height = height;
    shown_.Time = time;
    shown_.Lap = lap;
    shown_.Generation = generation;
    return &shown_;
}

std::string VideoDecoder::Failure() const {
    return failure_;
}

} // namespace desktop
