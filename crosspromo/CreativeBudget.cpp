/*
 * Judges the bytes of a picture or video by size and header alone, and answers with a pass or a
 * worded refusal. CheckCreative chooses the path by kind. A picture has its file size tested
 * first, then its format told from the leading bytes, its dimensions read from that format's
 * header, and those held against the budget. A video goes to the engine's probe, and
 * CheckCreativeFile starts the same two paths from a file on disk.
 */
#include "crosspromo/CreativeBudget.h"

#include "engine/media/VideoFile.h"
#include "engine/media/VideoProbe.h"

#include <fstream>
#include <system_error>
#include <vector>

namespace Tamberworks::TamberAds {
namespace {

// The index is not checked here, so callers first prove that the bytes exist.
uint8_t At(std::span<const std::byte> bytes, size_t i) {
    return static_cast<uint8_t>(bytes[i]);
}

// Each byte is widened before its shift, because a byte of 0x80 or more moved up 24 bits as an int
// would reach the sign bit. Bytes 00 00 04 00 give 1024.
uint32_t BigEndian32(std::span<const std::byte> bytes, size_t i) {
    return (uint32_t{At(bytes, i)} << 24) | (uint32_t{At(bytes, i + 1)} << 16) |
           (uint32_t{At(bytes, i + 2)} << 8) | uint32_t{At(bytes, i + 3)};
}

uint16_t BigEndian16(std::span<const std::byte> bytes, size_t i) {
    return static_cast<uint16_t>((At(bytes, i) << 8) | At(bytes, i + 1));
}

CreativeCheck Refuse(std::string why) {
    return {false, std::move(why)};
}

CreativeCheck ReadPng(std::span<const std::byte> bytes, ImageFacts& facts) {
    // Signature (8), IHDR length (4) and type (4), then width and height.
    if (bytes.size() < 24) return Refuse("PNG header cut short");
    // IHDR must be the first chunk, and its data is 13 bytes: two four-byte sizes and five
    // single-byte settings.
    if (BigEndian32(bytes, 8) != 13 || At(bytes, 12) != 'I' || At(bytes, 13) != 'H' || At(bytes, 14) != 'D' ||
        At(bytes, 15) != 'R') {
        return Refuse("PNG without an IHDR header");
    }
    const uint32_t width = BigEndian32(bytes, 16);
    const uint32_t height = BigEndian32(bytes, 20);
    // The upper bound is the PNG format's own, and it also keeps the casts to int below from
    // turning negative.
    if (width == 0 || height == 0 || width > 0x7fffffff || height > 0x7fffffff)
        return Refuse("PNG with an impossible size");
    facts = {static_cast<int>(width), static_cast<int>(height)};
    return {true, {}};
}

// Walks the segments from just after the two-byte start marker, which ReadImageHeader has already
// matched. Each turn either returns or moves i forward, so the loop ends on any input.
CreativeCheck ReadJpeg(std::span<const std::byte> bytes, ImageFacts& facts) {
    size_t i = 2;
    while (i + 4 <= bytes.size()) {
        if (At(bytes, i) != 0xFF) return Refuse("JPEG segment without a marker");
        const uint8_t marker = At(bytes, i + 1);
        // Steps by one byte, so FF FF C0 is read again as marker C0.
        if (marker == 0xFF) { // fill byte
            ++i;
            continue;
        }
        // These markers stand alone with no length field; reading one would take the next
        // segment's bytes for a length.
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            i += 2;
            continue;
        }
        // After the scan starts, the bytes are compressed data and can't be walked as segments.
        if (marker == 0xD9 || marker == 0xDA) return Refuse("JPEG without a frame header before its data");
        const uint16_t length = BigEndian16(bytes, i + 2);
        // The length counts its own two bytes.
        if (length < 2) return Refuse("JPEG segment of impossible length");
        // C4, C8 and CC lie in the frame range but carry no picture size.
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // Seven covers the length (2), precision (1), height (2) and width (2), which end at i
            // + 9.
            if (length < 7 || i + 9 > bytes.size()) return Refuse("JPEG frame header cut short");
            // Height comes before width here, the reverse of PNG.
            const int height = BigEndian16(bytes, i + 5);
            const int width = BigEndian16(bytes, i + 7);
            if (width == 0 || height == 0) return Refuse("JPEG with an impossible size");
            facts = {width, height};
            return {true, {}};
        }
        // The marker's two bytes are not part of the length: a segment of length 16 at 2 puts the
        // next one at 20.
        i += 2 + size_t{length};
    }
    return Refuse("JPEG header cut short");
}

} // namespace

// Facts are written only on a pass; a refusal leaves them as they were.
CreativeCheck ReadImageHeader(std::span<const std::byte> bytes, ImageFacts& facts) {
    static constexpr uint8_t Png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() >= 8) {
        bool png = true;
        for (size_t k = 0; k < 8; ++k)
            png = png && At(bytes, k) == Png[k];
        if (png) return ReadPng(bytes, facts);
    }
    if (bytes.size() >= 3 && At(bytes, 0) == 0xFF && At(bytes, 1) == 0xD8 && At(bytes, 2) == 0xFF)
        return ReadJpeg(bytes, facts);
    return Refuse("not a PNG or JPEG picture");
}

CreativeCheck CheckPicture(std::span<const std::byte> bytes, const ImageBudget& budget) {
    if (bytes.size() > budget.MaxFileBytes)
        return Refuse("picture of " + std::to_string(bytes.size()) + " bytes");
    ImageFacts facts;
    CreativeCheck header = ReadImageHeader(bytes, facts);
    if (!header.Passed) return header;
    // Widened before multiplying, since the header may claim sides near 2^31. Under the default
    // budget 4096x1024 just passes, while 4096x4096 fits both sides but has four times the allowed
    // pixels.
    const uint64_t pixels = uint64_t(facts.Width) * uint64_t(facts.Height);
    if (facts.Width > budget.MaxSide || facts.Height > budget.MaxSide || pixels > budget.MaxPixels) {
        return Refuse("picture of " + std::to_string(facts.Width) + "x" + std::to_string(facts.Height) +
                      " pixels");
    }
    return {true, {}};
}

CreativeCheck CheckVideo(std::span<const std::byte> bytes, const engine::VideoBudget& budget) {
    const auto probe = engine::ProbeVideoBytes(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), budget);
    if (!probe.Facts) return Refuse(probe.Error);
    return {true, {}};
}

CreativeCheck CheckCreative(CreativeKind kind, std::span<const std::byte> bytes) {
    return kind == CreativeKind::Picture ? CheckPicture(bytes, ImageBudget{})
                                         : CheckVideo(bytes, engine::VideoBudget{});
}

// Reads the same default budgets as CheckCreative, so the two limits on file size agree.
uint64_t MaxCreativeBytes(CreativeKind kind) {
    return kind == CreativeKind::Picture ? ImageBudget{}.MaxFileBytes : engine::VideoBudget{}.MaxFileBytes;
}

CreativeCheck CheckCreativeFile(CreativeKind kind, const std::filesystem::path& file) {
    if (kind == CreativeKind::Video) {
        // Headers only, through the same checked open the video player uses.
        const engine::VideoBudget budget;
        const engine::VideoRoots roots{{file.parent_path()}, file.parent_path()};
        const auto probe = engine::ProbeVideo(engine::VideoFile::Open(file.string(), roots, budget), budget);
        if (!probe.Facts) return Refuse(probe.Error);
        return {true, {}};
    }
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) return Refuse("unreadable: " + ec.message());
    // Tested before the buffer is allocated, so an oversized file costs no memory.
    if (size > MaxCreativeBytes(kind)) return Refuse("file of " + std::to_string(size) + " bytes");
    std::vector<char> bytes(static_cast<size_t>(size));
    std::ifstream in(file, std::ios::binary);
    // The read fails if the file did not open or now holds fewer bytes than its size said. An
    // empty file gets past this and is refused for having no known signature.
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return Refuse("unreadable");
    return CheckCreative(kind, std::as_bytes(std::span<const char>(bytes)));
}

} // namespace Tamberworks::TamberAds
