#pragma once
// Decodes one video player's pictures on a thread of its own, so neither
// opening the file nor decoding ever takes the main thread's frame time: the
// main thread only takes finished pictures, under a lock held for a few
// pointer moves, and uploads them.
//
// The file is opened again the way the player's preparation opened it
// (checked path, budget, our own reader under FFmpeg), and its headers must
// still say what they said then: a file swapped after its preparation is not
// decoded. Pictures come out as RGBA, bottom row first, at the size the
// headers gave; a picture of another size, one FFmpeg flags as damaged, or a
// decoding error stops the decoder with a reason, and no damaged picture is
// ever handed out. Past the end it goes on from the start as the next lap, so
// a looping player never waits for a seek.

#include "engine/media/VideoBudget.h"
#include "engine/media/VideoFile.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace desktop {

struct VideoPicture {
    std::vector<uint8_t> Rgba; // bottom row first, as GL textures are
    int Width = 0;
    int Height = 0;
    double Time = 0.0; // seconds from the start of its lap
    int Lap = 0;
    uint64_t Generation = 0;
    // The browser's decoder hands over no pixels: its picture is the current
    // one of this page <video> element (0: none), which UploadPageVideo puts
    // into the bound texture, so no frame is copied through wasm memory.
    int PageVideo = 0;
};

// Uploads a page video's current picture into the bound 2D texture, bottom
// row first, at its own size. Only the browser build makes page videos.
void UploadPageVideo(int pageVideo);

class VideoDecoder {
public:
    VideoDecoder(std::string source, engine::VideoRoots roots, engine::VideoBudget budget,
                 engine::VideoFacts expected, uint64_t generation);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // Decodes from the start again, as this play generation.
    void Restart(uint64_t generation);
    // The newest picture of `generation` at or before (lap, time), when it is
    // newer than the last one taken; none otherwise. Without `wait` it never
    // waits for the thread; with it (a reproducible run) it waits until the
    // picture for that moment is known, or the decoder has stopped.
    const VideoPicture* Take(uint64_t generation, int lap, double time, bool wait);
    // Why the decoder stopped; empty while it runs.
    std::string Failure() const;

private:
    struct Codec;
    void Run();
    void Decode(Codec& codec);
    void Fail(std::string reason);

    const std::string source_;
    const engine::VideoRoots roots_;
    const engine::VideoBudget budget_;
    const engine::VideoFacts expected_;

    mutable std::mutex mutex_;
    std::condition_variable decoderWakes_; // room in the queue, a restart, or the end
    std::condition_variable pictureReady_;
    std::deque<VideoPicture> queue_;
    std::vector<std::vector<uint8_t>> spare_; // picture buffers to reuse
    VideoPicture shown_;
    uint64_t generation_ = 0; // the one asked for
    bool stopping_ = false;
    std::string failure_;
    std::thread thread_;
};

} // namespace desktop
