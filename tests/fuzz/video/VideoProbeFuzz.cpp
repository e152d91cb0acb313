// Fuzz target for the video header check: any bytes at all must be read or
// refused without crashing, and what is read must keep the check's promises
// (a picture within the budget's sides and pixels, a length above 0 and
// within the budget, a codec we play, a reason for every refusal). A small
// budget keeps the reader's work per input small. The browser build's own
// MP4 box reader (Mp4Headers.h) gets the same bytes and the same promises.

#include "engine/media/Mp4Headers.h"
#include "engine/media/VideoProbe.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace {

void Require(bool holds) {
    if (!holds) __builtin_trap();
}

void RequirePromisesKept(const engine::VideoProbe& probe, const engine::VideoBudget& budget, size_t size) {
    if (!probe.Facts) {
        Require(!probe.Error.empty());
        return;
    }
    const engine::VideoFacts& facts = *probe.Facts;
    Require(facts.Width > 0 && facts.Height > 0);
    Require(facts.Width <= budget.MaxSide && facts.Height <= budget.MaxSide);
    Require(static_cast<uint64_t>(facts.Width) * static_cast<uint64_t>(facts.Height) <= budget.MaxPixels);
    Require(facts.Length > 0.0 && facts.Length <= budget.MaxSeconds);
    Require(facts.Codec == "h264" || facts.Codec == "hevc" || facts.Codec == "mpeg4");
    Require(facts.FileBytes == size);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::VideoBudget budget;
    budget.MaxFileBytes = 1u << 20;
    budget.MaxSide = 1024;
    budget.MaxPixels = 640u * 480u;
    budget.MaxSeconds = 60.0;
    const std::span<const uint8_t> bytes(data, size);
    RequirePromisesKept(engine::ProbeVideoBytes(bytes, budget), budget, size);
    RequirePromisesKept(engine::ReadMp4HeadersOfBytes(bytes, budget), budget, size);
    return 0;
}
