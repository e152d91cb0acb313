#pragma once
// What a video file holds, read from its container headers with FFmpeg
// without decoding a picture: the headless engine needs no more than the
// length to run a player on the simulated clock, and the window backend's
// decoder is fed only files that passed this check.

#include "engine/media/VideoBudget.h"
#include "engine/media/VideoFile.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace engine {

struct VideoProbe {
    std::optional<VideoFacts> Facts; // none when refused
    std::string Error;               // why it was refused
};

VideoProbe ProbeVideo(VideoFile file, const VideoBudget& budget);
// The same checks over bytes in memory (the fuzz target's way in).
VideoProbe ProbeVideoBytes(std::span<const uint8_t> bytes, const VideoBudget& budget);

} // namespace engine
