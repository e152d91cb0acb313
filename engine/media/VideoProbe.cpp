/*
 * Opens a file or a block of memory through the same demuxer path, and returns either the facts it
 * read or the reason it refused.
 */
#include "engine/media/VideoProbe.h"

#include "engine/media/private/VideoDemuxer.h"

#include <utility>

namespace engine {
namespace {

VideoProbe Probe(std::unique_ptr<VideoBytes> bytes, const VideoBudget& budget) {
    VideoProbe probe;
    if (const auto demuxer = VideoDemuxer::Open(std::move(bytes), budget))
        probe.Facts = demuxer.Value()->Facts();
    else
        probe.Error = demuxer.Reason();
    return probe;
}

} // namespace

VideoProbe ProbeVideo(VideoFile file, const VideoBudget& budget) {
    // A default-constructed file carries no error text, so a fixed reason stands in and a refusal
    // is not left blank.
    if (!file.IsOpen()) return VideoProbe{std::nullopt, file.Error().empty() ? "not open" : file.Error()};
    return Probe(BytesOfFile(std::move(file)), budget);
}

VideoProbe ProbeVideoBytes(std::span<const uint8_t> bytes, const VideoBudget& budget) {
    return Probe(BytesOfMemory(bytes), budget);
}

} // namespace engine
