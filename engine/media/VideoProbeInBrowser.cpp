// The video header check of the browser build, which has no FFmpeg: every
// file is refused with the reason, so a video view shows its still and its
// close button as for any file that cannot be played, and nothing waits for
// it. (The browser can play MP4 itself through a <video> element; reading the
// length and size from there is the way to lift this.)

#include "engine/media/VideoProbe.h"

namespace engine {
namespace {

constexpr const char* kUnavailable = "video decoding is unavailable in the browser build";

} // namespace

VideoProbe ProbeVideo(VideoFile file, const VideoBudget& /*budget*/) {
    if (!file.IsOpen()) return VideoProbe{std::nullopt, file.Error().empty() ? "not open" : file.Error()};
    return VideoProbe{std::nullopt, kUnavailable};
}

VideoProbe ProbeVideoBytes(std::span<const uint8_t> /*bytes*/, const VideoBudget& /*budget*/) {
    return VideoProbe{std::nullopt, kUnavailable};
}

} // namespace engine
