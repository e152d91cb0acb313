// The video header check of the browser build, which has no FFmpeg: the
// MP4's own boxes are read (Mp4Headers.h) with the same budget and refusals,
// and the page's <video> element decodes the pictures
// (desktop/video/VideoDecoderInBrowser.cpp).

#include "engine/media/Mp4Headers.h"
#include "engine/media/VideoProbe.h"

namespace engine {

VideoProbe ProbeVideo(VideoFile file, const VideoBudget& budget) {
    if (!file.IsOpen()) return VideoProbe{std::nullopt, file.Error().empty() ? "not open" : file.Error()};
    return ReadMp4HeadersOfDescriptor(file.Descriptor(), file.Size(), budget);
}

VideoProbe ProbeVideoBytes(std::span<const uint8_t> bytes, const VideoBudget& budget) {
    return ReadMp4HeadersOfBytes(bytes, budget);
}

} // namespace engine
