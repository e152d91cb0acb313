#pragma once
// What a creative may be before it reaches a decoder. A creative comes from
// the server, so the limits are ours: a picture's size and pixel count are
// read from its PNG or JPEG header alone (nothing is decoded), a video's
// from its container headers (the engine's video probe, VideoBudget). Only
// creatives that pass are stored or handed to a view, so the window's image
// decoder and FFmpeg never see anything else.

#include "engine/media/VideoBudget.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace Tamberworks::TamberAds {

struct ImageBudget {
    uint64_t MaxFileBytes = 16ull * 1024 * 1024;
    int MaxSide = 4096;                  // pixels, either dimension
    uint64_t MaxPixels = 2048ull * 2048; // width x height
};

enum class CreativeKind { Picture, Video };

struct ImageFacts {
    int Width = 0;
    int Height = 0;
};

struct CreativeCheck {
    bool Passed = false;
    std::string Error; // why not
};

// The picture's size from a PNG (IHDR) or baseline/progressive JPEG (SOFn) header.
CreativeCheck ReadImageHeader(std::span<const std::byte> bytes, ImageFacts& facts);
CreativeCheck CheckPicture(std::span<const std::byte> bytes, const ImageBudget& budget);
CreativeCheck CheckVideo(std::span<const std::byte> bytes, const engine::VideoBudget& budget);
CreativeCheck CheckCreative(CreativeKind kind, std::span<const std::byte> bytes);
// The same for a file already in the cache (read whole only when within the size budget).
CreativeCheck CheckCreativeFile(CreativeKind kind, const std::filesystem::path& file);
// The largest reply a download of that kind may take.
uint64_t MaxCreativeBytes(CreativeKind kind);

} // namespace Tamberworks::TamberAds
