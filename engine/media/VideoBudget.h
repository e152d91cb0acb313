#pragma once
// What a video file may be before any of it reaches a decoder, and what its
// headers said it is. Files over the budget are refused from their headers
// alone: a creative from the server decides how much memory and decoding
// time it asks for, so the limits are ours, not the file's.

#include "engine/base/Status.h"

#include <cstdint>
#include <string>

namespace engine {

struct VideoBudget {
    uint64_t MaxFileBytes = 64ull * 1024 * 1024;
    int MaxSide = 4096;                  // pixels, either dimension
    uint64_t MaxPixels = 1920ull * 1080; // width x height: a full-HD frame, either orientation
    double MaxSeconds = 300.0;
};

// The picture stream a file holds, as its container headers describe it.
struct VideoFacts {
    int Width = 0;
    int Height = 0;
    double Length = 0.0; // seconds
    std::string Codec;   // the codec's short name ("h264")
    uint64_t FileBytes = 0;

    bool operator==(const VideoFacts&) const = default;
};

// The picture's size and the length against the budget, with the reason a
// player reads when a creative is refused. Both header readers (FFmpeg's and
// the browser build's own) ask this one check, so they refuse alike.
Status CheckPictureAndLength(const VideoFacts& facts, const VideoBudget& budget);

} // namespace engine
