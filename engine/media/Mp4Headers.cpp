/*
 * Decides from an MP4 file's box structure alone, without decoding a picture, whether its video
 * fits the budget and the playable codecs. ReadMp4Headers walks the top-level boxes through a
 * caller-supplied read function and loads just the movie box into memory. Children, ReadTrack and
 * ReadSampleTable then descend through that buffer to the first video track, whose facts are
 * checked in turn. The result holds either the facts or a reason for refusal. Two thin wrappers
 * supply the read function for a byte span and for a file descriptor.
 */
#include "engine/media/Mp4Headers.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace engine {
namespace {

// The movie box holds every track's sample table; a long phone creative's is
// well under a megabyte, so this only stops a file that asks for absurd memory.
constexpr uint64_t kMaxMovieBoxBytes = 16ull * 1024 * 1024;

// Big-endian, as MP4 stores its numbers: 00 00 01 00 reads as 256. None of these readers checks
// bounds, so the caller must first know that the bytes are there.
uint32_t Be32(std::span<const uint8_t> b, size_t at) {
    return uint32_t{b[at]} << 24 | uint32_t{b[at + 1]} << 16 | uint32_t{b[at + 2]} << 8 | uint32_t{b[at + 3]};
}
uint64_t Be64(std::span<const uint8_t> b, size_t at) {
    return uint64_t{Be32(b, at)} << 32 | Be32(b, at + 4);
}
uint16_t Be16(std::span<const uint8_t> b, size_t at) {
    return static_cast<uint16_t>(b[at] << 8 | b[at + 1]);
}
// A view into the buffer, not a copy; it is valid only as long as the bytes are.
std::string_view Type(std::span<const uint8_t> b, size_t at) {
    return {reinterpret_cast<const char*>(b.data() + at), 4};
}

// Both members point into the buffer given to Children, so that buffer must outlive every Box made
// from it.
struct Box {
    std::string_view Type;
    std::span<const uint8_t> Content;
};

// The boxes inside a container's content, in order; none when one of them
// does not fit inside it (a damaged file).
std::optional<std::vector<Box>> Children(std::span<const uint8_t> content) {
    std::vector<Box> boxes;
    size_t at = 0;
    while (at < content.size()) {
        // The smallest box is eight bytes: a 32-bit size, which counts the header too, and a
        // four-character type.
        if (content.size() - at < 8) return std::nullopt;
        uint64_t size = Be32(content, at);
        size_t header = 8;
        // Size 1 means the real size follows as 64 bits, making the header 16 bytes; size 0 means
        // the box runs to the end of its container.
        if (size == 1) {
            if (content.size() - at < 16) return std::nullopt;
            size = Be64(content, at + 8);
            header = 16;
        } else if (size == 0) {
            size = content.size() - at;
        }
        // A size below the header would underflow the content length, and a zero step would loop
        // forever. Comparing with the bytes left, not with at + size, cannot overflow.
        if (size < header || size > content.size() - at) return std::nullopt;
        boxes.push_back(Box{Type(content, at + 4), content.subspan(at + header, static_cast<size_t>(size) - header)});
        at += static_cast<size_t>(size);
    }
    return boxes;
}

// Returns the first match or null. The pointer goes into the vector and dies with it.
const Box* Find(const std::vector<Box>& boxes, std::string_view type) {
    for (const Box& box : boxes)
        if (box.Type == type) return &box;
    return nullptr;
}

// What one track's boxes said; a box that is absent leaves its default. Duration counts in units
// of 1/Timescale second, and ChunkOffsets are positions from the start of the file.
struct Track {
    std::string Handler;
    uint64_t Timescale = 0;
    uint64_t Duration = 0;
    std::string Codec;
    int Width = 0;
    int Height = 0;
    std::vector<uint64_t> ChunkOffsets;
};

// (timescale, duration) of an mvhd or mdhd box, which share their layout up to there.
std::optional<std::pair<uint64_t, uint64_t>> TimeHeader(std::span<const uint8_t> c) {
    if (c.size() < 4) return std::nullopt;
    // Version 1 stores the two timestamps before the timescale as 64 bits each, so it sits at 4 +
    // 8 + 8 = 20; with 32-bit ones it sits at 4 + 4 + 4 = 12.
    if (c[0] == 1) {
        if (c.size() < 32) return std::nullopt;
        return std::pair<uint64_t, uint64_t>{Be32(c, 20), Be64(c, 24)};
    }
    if (c.size() < 20) return std::nullopt;
    const uint32_t duration = Be32(c, 16);
    // All ones is the format's "unknown".
    return std::pair<uint64_t, uint64_t>{Be32(c, 12), duration == 0xffffffffu ? 0 : duration};
}

// A descriptor's length in the MPEG-4 systems form: up to four bytes of seven bits.
std::optional<size_t> DescriptorLength(std::span<const uint8_t> c, size_t& at) {
    // The high bit of a byte says that another follows: 0x81 0x05 gives 1 << 7 | 5 = 133. On
    // return, at stands just past the bytes read.
    size_t length = 0;
    for (int i = 0; i < 4; ++i) {
        if (at >= c.size()) return std::nullopt;
        const uint8_t byte = c[at++];
        length = length << 7 | (byte & 0x7f);
        if (!(byte & 0x80)) return length;
    }
    return length;
}

// What an 'mp4v' entry really holds is said by its decoder configuration's object type.
std::string CodecOfElementaryStream(std::span<const uint8_t> entry) {
    // The visual sample entry's fixed part is 78 bytes; its boxes follow.
    if (entry.size() < 78) return "mp4v";
    const auto boxes = Children(entry.subspan(78));
    const Box* esds = boxes ? Find(*boxes, "esds") : nullptr;
    if (!esds) return "mp4v";
    const auto c = esds->Content;
    // Skips the version and flags. The conditions below consume bytes as they are tested, so their
    // order matters: tag 0x03, its length, then two bytes of stream id and one of flags.
    size_t at = 4;
    if (at >= c.size() || c[at++] != 0x03 || !DescriptorLength(c, at) || c.size() - std::min(at, c.size()) < 3)
        return "mp4v";
    const uint8_t flags = c[at + 2];
    at += 3;
    // Each flag announces an optional field to step over: two bytes, a length-prefixed string, or
    // two bytes. These steps may pass the end, which the check before tag 0x04 catches.
    if (flags & 0x80) at += 2;
    if (flags & 0x40) {
        if (at >= c.size()) return "mp4v";
        at += 1 + c[at];
    }
    if (flags & 0x20) at += 2;
    if (at >= c.size() || c[at++] != 0x04 || !DescriptorLength(c, at) || at >= c.size()) return "mp4v";
    // Of these names IsPlayedCodec accepts just the first two; the others let the refusal say what
    // the stream is.
    switch (c[at]) {
    case 0x20: return "mpeg4";
    case 0x21: return "h264";
    case 0x6c: return "mjpeg";
    case 0x6a: return "mpeg1video";
    case 0x60: case 0x61: case 0x62: case 0x63: case 0x64: case 0x65: return "mpeg2video";
    default: return fmt::format("mp4v (object type {:#04x})", c[at]);
    }
}

std::string CodecOfEntry(std::string_view fourcc, std::span<const uint8_t> entry) {
    if (fourcc == "avc1" || fourcc == "avc3") return "h264";
    if (fourcc == "hvc1" || fourcc == "hev1") return "hevc";
    if (fourcc == "mp4v") return CodecOfElementaryStream(entry);
    if (fourcc == "jpeg" || fourcc == "mjpa" || fourcc == "mjpb") return "mjpeg";
    if (fourcc == "vp09") return "vp9";
    if (fourcc == "av01") return "av1";
    // An unknown type is reported as it stands, with unprintable bytes shown as '?' to keep the
    // message readable.
    std::string printable;
    for (char c : fourcc)
        printable += (c >= 0x20 && c < 0x7f) ? c : '?';
    return printable;
}

bool ReadSampleTable(std::span<const uint8_t> stbl, Track& track) {
    const auto boxes = Children(stbl);
    if (!boxes) return false;
    if (const Box* stsd = Find(*boxes, "stsd")) {
        // Four bytes of version and flags and a 32-bit entry count come before the entries, which
        // are laid out as boxes. The first entry speaks for the track.
        const auto c = stsd->Content;
        if (c.size() < 8 || Be32(c, 4) == 0) return false;
        const auto entries = Children(c.subspan(8));
        if (!entries || entries->empty()) return false;
        const Box& entry = entries->front();
        track.Codec = CodecOfEntry(entry.Type, entry.Content);
        // This also runs for sound tracks, where these bytes mean something else; ReadMp4Headers
        // drops such a track by its Handler before using the size.
        if (entry.Content.size() >= 28) {
            track.Width = Be16(entry.Content, 24);
            track.Height = Be16(entry.Content, 26);
        }
    }
    const Box* stco = Find(*boxes, "stco");
    const Box* co64 = Find(*boxes, "co64");
    if (const Box* offsets = stco ? stco : co64) {
        const size_t width = stco ? 4 : 8;
        const auto c = offsets->Content;
        if (c.size() < 8) return false;
        const uint64_t count = Be32(c, 4);
        // Checked before reserve, so a damaged count cannot claim huge memory. A 20-byte stco
        // holds at most (20 - 8) / 4 = 3 offsets.
        if (count > (c.size() - 8) / width) return false;
        track.ChunkOffsets.reserve(static_cast<size_t>(count));
        for (size_t i = 0; i < count; ++i)
            track.ChunkOffsets.push_back(stco ? Be32(c, 8 + i * 4) : Be64(c, 8 + i * 8));
    }
    return true;
}

// None means a damaged track and fails the file. A track that merely lacks boxes comes back with
// defaults, and its empty Handler makes the caller pass over it.
std::optional<Track> ReadTrack(std::span<const uint8_t> trak) {
    const auto boxes = Children(trak);
    if (!boxes) return std::nullopt;
    Track track;
    const Box* mdia = Find(*boxes, "mdia");
    if (!mdia) return track;
    const auto media = Children(mdia->Content);
    if (!media) return std::nullopt;
    if (const Box* hdlr = Find(*media, "hdlr")) {
        if (hdlr->Content.size() < 12) return std::nullopt;
        track.Handler = std::string(Type(hdlr->Content, 8));
    }
    if (const Box* mdhd = Find(*media, "mdhd")) {
        const auto time = TimeHeader(mdhd->Content);
        if (!time) return std::nullopt;
        track.Timescale = time->first;
        track.Duration = time->second;
    }
    const Box* minf = Find(*media, "minf");
    // A missing minf counts as an empty list, to keep it apart from one that cannot be parsed.
    const auto info = minf ? Children(minf->Content) : std::optional<std::vector<Box>>(std::vector<Box>{});
    if (!info) return std::nullopt;
    if (const Box* stbl = Find(*info, "stbl"))
        if (!ReadSampleTable(stbl->Content, track)) return std::nullopt;
    return track;
}

// Matches the exact spellings CodecOfEntry returns, so a new codec needs its name in both places.
bool IsPlayedCodec(const std::string& codec) {
    // The same short list the FFmpeg check keeps: what phone video creatives are encoded with.
    return codec == "h264" || codec == "hevc" || codec == "mpeg4";
}

} // namespace

VideoProbe ReadMp4Headers(const ReadBytesAt& read, uint64_t size, const VideoBudget& budget) {
    auto fail = [](std::string reason) { return VideoProbe{std::nullopt, std::move(reason)}; };
    if (size > budget.MaxFileBytes) return fail(fmt::format("{} bytes, over the budget of {}", size, budget.MaxFileBytes));

    // The top-level boxes, each of which must lie inside the file: a download
    // cut short ends inside one of them.
    std::vector<uint8_t> movie;
    bool haveMovie = false;
    uint64_t at = 0;
    while (at < size) {
        uint8_t header[16];
        // Eight bytes are read first because the last box in a file may be no longer than that.
        if (size - at < 8 || !read(at, std::span<uint8_t>(header, 8)))
            return fail("not a readable MP4 file (the file is cut short)");
        uint64_t boxSize = Be32(header, 0);
        uint64_t headerSize = 8;
        if (boxSize == 1) {
            if (size - at < 16 || !read(at + 8, std::span<uint8_t>(header + 8, 8)))
                return fail("not a readable MP4 file (the file is cut short)");
            boxSize = Be64(header, 8);
            headerSize = 16;
        } else if (boxSize == 0) {
            boxSize = size - at;
        }
        if (boxSize < headerSize) return fail("not a readable MP4 file (a box is damaged)");
        // With a 5000-byte box at 1024 in a 3000-byte file, 1976 bytes are left, so the download
        // was cut short.
        if (boxSize > size - at) return fail("not a readable MP4 file (the file is cut short)");
        // The first movie box is kept, but the walk goes on, since a later box may be the one that
        // is cut off.
        if (Type(header, 4) == "moov" && !haveMovie) {
            if (boxSize - headerSize > kMaxMovieBoxBytes)
                return fail(fmt::format("not a readable MP4 file (a movie box of {} bytes)", boxSize));
            movie.resize(static_cast<size_t>(boxSize - headerSize));
            if (!read(at + headerSize, movie)) return fail("not a readable MP4 file (the file is cut short)");
            haveMovie = true;
        }
        at += boxSize;
    }
    if (!haveMovie) return fail("not a readable MP4 file (no movie box)");

    const auto boxes = Children(movie);
    if (!boxes) return fail("not a readable MP4 file (the movie box is damaged)");
    std::optional<std::pair<uint64_t, uint64_t>> movieTime;
    // An unreadable movie header is no error; it only removes the fallback for the length.
    if (const Box* mvhd = Find(*boxes, "mvhd")) movieTime = TimeHeader(mvhd->Content);
    std::optional<Track> video;
    for (const Box& box : *boxes) {
        if (box.Type != "trak") continue;
        auto track = ReadTrack(box.Content);
        if (!track) return fail("not a readable MP4 file (a track is damaged)");
        if (track->Handler == "vide") {
            video = std::move(track);
            break;
        }
    }
    if (!video) return fail("no video stream");

    VideoFacts facts;
    facts.Codec = video->Codec;
    facts.Width = video->Width;
    facts.Height = video->Height;
    facts.FileBytes = size;
    // The track's own length is preferred: 1350000 units at 90000 per second make 15 s. An unknown
    // duration was read as 0 and so falls through to the movie header.
    if (video->Timescale > 0 && video->Duration > 0)
        facts.Length = static_cast<double>(video->Duration) / static_cast<double>(video->Timescale);
    else if (movieTime && movieTime->first > 0)
        facts.Length = static_cast<double>(movieTime->second) / static_cast<double>(movieTime->first);

    if (!IsPlayedCodec(facts.Codec))
        return fail(fmt::format("the codec '{}' is not one we play (H.264, H.265, MPEG-4)", facts.Codec));
    if (const Status within = CheckPictureAndLength(facts, budget); !within) return fail(within.Reason());
    // The pictures themselves: a track whose chunks lie past the end was cut short.
    if (video->ChunkOffsets.empty()) return fail("the video track has no pictures in its sample table");
    // An offset equal to the size is already one past the last byte.
    for (uint64_t offset : video->ChunkOffsets)
        if (offset >= size) return fail("the file is cut short: the video track reaches past its end");
    return VideoProbe{std::move(facts), {}};
}

VideoProbe ReadMp4HeadersOfBytes(std::span<const uint8_t> bytes, const VideoBudget& budget) {
    return ReadMp4Headers(
        [bytes](uint64_t offset, std::span<uint8_t> into) {
            // Testing the offset first keeps the subtraction from wrapping around.
            if (offset > bytes.size() || into.size() > bytes.size() - offset) return false;
            // An empty box reads nothing (and an empty span's data may be null, which memcpy must not get).
            if (into.empty()) return true;
            std::memcpy(into.data(), bytes.data() + offset, into.size());
            return true;
        },
        bytes.size(), budget);
}

// The descriptor stays open and pread leaves its file position alone. The size comes from the
// caller and bounds the walk.
VideoProbe ReadMp4HeadersOfDescriptor(int descriptor, uint64_t size, const VideoBudget& budget) {
    return ReadMp4Headers(
        [descriptor](uint64_t offset, std::span<uint8_t> into) {
            size_t done = 0;
            while (done < into.size()) {
                const ssize_t got = ::pread(descriptor, into.data() + done, into.size() - done,
                                            static_cast<off_t>(offset + done));
                // An interrupted call is retried and a short read continues where it stopped. Zero
                // means the file ended before the requested bytes, which counts as failure.
                if (got < 0 && errno == EINTR) continue;
                if (got <= 0) return false;
                done += static_cast<size_t>(got);
            }
            return true;
        },
        size, budget);
}

} // namespace engine
