#pragma once
// Reads what an MP4 file's boxes say about its picture stream (size, length,
// codec) without FFmpeg, for a build that has none and lets the browser's
// own decoder show the pictures. It keeps the promises of the FFmpeg header
// check (VideoProbe.h): the first video track's codec must be one we play
// (H.264, H.265, MPEG-4), its picture and length within the budget, and a
// file cut short, where a box or a chunk of the track lies past the end of
// the bytes, is refused. Only the box headers and the movie box are read; the
// pictures are skipped by seeking.

#include "engine/media/VideoBudget.h"
#include "engine/media/VideoProbe.h"

#include <cstdint>
#include <functional>
#include <span>

namespace engine {

// Reads `into.size()` bytes at `offset`; false when they are not all there.
using ReadBytesAt = std::function<bool(uint64_t offset, std::span<uint8_t> into)>;

VideoProbe ReadMp4Headers(const ReadBytesAt& read, uint64_t size, const VideoBudget& budget);
VideoProbe ReadMp4HeadersOfBytes(std::span<const uint8_t> bytes, const VideoBudget& budget);
// Reads through an open file descriptor (positioned reads, the offset is not moved).
VideoProbe ReadMp4HeadersOfDescriptor(int descriptor, uint64_t size, const VideoBudget& budget);

} // namespace engine
