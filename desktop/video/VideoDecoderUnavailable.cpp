// The decoder of a build without FFmpeg (the browser build): it never decodes
// a picture and says why. No player gets this far there, since the header
// check already refuses every file; this keeps the renderer the same code.

#include "desktop/video/VideoDecoder.h"

#include <utility>

namespace desktop {

VideoDecoder::VideoDecoder(std::string source, engine::VideoRoots roots, engine::VideoBudget budget,
                           engine::VideoFacts expected, uint64_t generation)
    : source_(std::move(source)), roots_(std::move(roots)), budget_(budget), expected_(expected),
      generation_(generation), failure_("video decoding is unavailable in the browser build") {}

VideoDecoder::~VideoDecoder() = default;

void VideoDecoder::Restart(uint64_t generation) {
    generation_ = generation;
}

const VideoPicture* VideoDecoder::Take(uint64_t /*generation*/, int /*lap*/, double /*time*/, bool /*wait*/) {
    return nullptr;
}

std::string VideoDecoder::Failure() const {
    return failure_;
}

} // namespace desktop
