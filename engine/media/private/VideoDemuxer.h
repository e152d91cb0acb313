#pragma once
// Private to the media module's sources and the window backend's decoder:
// FFmpeg's container reader over bytes we hand it. No public header includes
// this one, so no FFmpeg type reaches game code (scripts/check_layers.py).
//
// What FFmpeg is allowed to do here, and why:
//   - it reads only the bytes given (an open, checked file or a block of
//     memory) and may open nothing else: a container can name other files
//     or addresses, and any attempt is refused;
//   - only the MP4/QuickTime reader is used, never FFmpeg's guess of the
//     format, so a file is read by the one container parser we ship for;
//   - the picture stream is checked against the budget and the codec list
//     from the headers alone, before any decoder sees a byte of it, and its
//     sample table must lie within the file (a download cut short is refused
//     here, not half-shown later).

#include "engine/base/Status.h"
#include "engine/media/private/FfmpegLibraries.h"
#include "engine/media/VideoBudget.h"
#include "engine/media/VideoFile.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace engine {

// Where a demuxer's bytes come from.
class VideoBytes {
public:
    virtual ~VideoBytes() = default;
    // Bytes read into `into` (at most `size`); 0 at the end, negative on an error.
    virtual int Read(uint8_t* into, int size) = 0;
    // Moves to `offset` from the start; false when it lies outside the bytes.
    virtual bool SeekTo(int64_t offset) = 0;
    virtual int64_t Position() const = 0;
    virtual int64_t Size() const = 0;
};

std::unique_ptr<VideoBytes> BytesOfFile(VideoFile file);
// The span must outlive the demuxer.
std::unique_ptr<VideoBytes> BytesOfMemory(std::span<const uint8_t> bytes);

bool IsAllowedVideoCodec(AVCodecID codec);

class VideoDemuxer {
public:
    // Reads the container's headers and checks its picture stream, or says
    // why the bytes are refused or FFmpeg cannot be loaded (the first demuxer
    // loads it).
    static Result<std::unique_ptr<VideoDemuxer>> Open(std::unique_ptr<VideoBytes> bytes,
                                                      const VideoBudget& budget);
    ~VideoDemuxer();
    VideoDemuxer(const VideoDemuxer&) = delete;
    VideoDemuxer& operator=(const VideoDemuxer&) = delete;

    AVFormatContext* Format() const { return format_; }
    AVStream* Stream() const { return format_->streams[streamIndex_]; }
    int StreamIndex() const { return streamIndex_; }
    const VideoFacts& Facts() const { return facts_; }
    // The loaded libraries this demuxer reads with.
    const FfmpegLibraries& Libraries() const { return *ffmpeg_; }

private:
    VideoDemuxer() = default;

    const FfmpegLibraries* ffmpeg_ = nullptr;
    std::unique_ptr<VideoBytes> bytes_;
    AVIOContext* io_ = nullptr;
    AVFormatContext* format_ = nullptr;
    int streamIndex_ = -1;
    VideoFacts facts_;
};

} // namespace engine
