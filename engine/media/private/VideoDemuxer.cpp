/*
 * Opens an MP4 from a file or a memory block and hands it out only after its headers pass the
 * checks on size, codec, picture, length and completeness. FFmpeg pulls its input through
 * ReadPacket and Seek, which forward to a VideoBytes object, so the two kinds of source differ
 * only behind that interface. Open builds a chain of byte source, AVIOContext and format context,
 * and stores each link in the demuxer once it is owned, so an early return releases what exists so
 * far. A source keeps one position shared by reads and seeks, so it serves a single demuxer.
 */
#include "engine/media/private/VideoDemuxer.h"

#include <fmt/format.h>

#include <algorithm>
#include <unistd.h>
#include <utility>

namespace engine {
namespace {

constexpr int IoBufferBytes = 32 * 1024;

class FileBytes final : public VideoBytes {
public:
    explicit FileBytes(VideoFile file) : file_(std::move(file)) {}
    int Read(uint8_t* into, int size) override {
        // pread takes its offset as an argument and leaves the descriptor's own file offset alone,
        // so position_ is the only cursor. A failed read returns -1 and does not move it.
        const ssize_t got = ::pread(file_.Descriptor(), into, static_cast<size_t>(size), position_);
        if (got > 0) position_ += got;
        return static_cast<int>(got);
    }
    bool SeekTo(int64_t offset) override {
        // An offset equal to Size() is accepted: it is the end position, where the next read gives
        // 0.
        if (offset < 0 || offset > Size()) return false;
        position_ = offset;
        return true;
    }
    int64_t Position() const override { return position_; }
    int64_t Size() const override { return static_cast<int64_t>(file_.Size()); }

private:
    VideoFile file_;
    int64_t position_ = 0;
};

class MemoryBytes final : public VideoBytes {
public:
    explicit MemoryBytes(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    int Read(uint8_t* into, int size) override {
        const auto left = static_cast<int64_t>(bytes_.size()) - position_;
        // With 10 bytes, position 8 and a request for 4, left is 2 and two bytes are copied. At
        // the end left is 0 and the read reports the end.
        const int count = static_cast<int>(std::min<int64_t>(size, left));
        if (count <= 0) return 0;
        std::copy_n(bytes_.data() + position_, count, into);
        position_ += count;
        return count;
    }
    bool SeekTo(int64_t offset) override {
        if (offset < 0 || offset > Size()) return false;
        position_ = offset;
        return true;
    }
    int64_t Position() const override { return position_; }
    int64_t Size() const override { return static_cast<int64_t>(bytes_.size()); }

private:
    std::span<const uint8_t> bytes_;
    int64_t position_ = 0;
};

int ReadPacket(void* opaque, uint8_t* into, int size) {
    const int got = static_cast<VideoBytes*>(opaque)->Read(into, size);
    // FFmpeg expects an error code for the end of the data, not a count of 0, so the two
    // conventions are translated here.
    if (got == 0) return AVERROR_EOF;
    return got < 0 ? AVERROR(EIO) : got;
}

int64_t Seek(void* opaque, int64_t offset, int whence) {
    auto& bytes = *static_cast<VideoBytes*>(opaque);
    // FFmpeg may add AVSEEK_FORCE to whence as a hint; it must go before the comparisons below, or
    // none would match.
    whence &= ~AVSEEK_FORCE;
    // This asks for the total size only and must leave the position where it is.
    if (whence == AVSEEK_SIZE) return bytes.Size();
    int64_t target = offset;
    if (whence == SEEK_CUR)
        target += bytes.Position();
    else if (whence == SEEK_END)
        target += bytes.Size();
    else if (whence != SEEK_SET)
        return AVERROR(EINVAL);
    // FFmpeg wants the new absolute position back, whichever origin the offset was counted from.
    return bytes.SeekTo(target) ? target : AVERROR(EINVAL);
}

// A container may name other files or addresses (external data references):
// none is ever opened.
int RefuseOpen(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) {
    return AVERROR(EPERM);
}

// The seconds the picture stream lasts, by its own duration or else the container's; 0 when unknown.
double StreamSeconds(const AVFormatContext& format, const AVStream& stream) {
    // A duration of 90000 in units of 1/30000 is 3 seconds. FFmpeg marks an unknown duration with
    // a negative value, which fails the first test.
    if (stream.duration > 0 && stream.time_base.num > 0 && stream.time_base.den > 0)
        return static_cast<double>(stream.duration) * av_q2d(stream.time_base);
    if (format.duration > 0) return static_cast<double>(format.duration) / AV_TIME_BASE;
    return 0.0;
}

// Where the last sample of the stream ends, by its sample table; 0 without samples.
int64_t SampleTableEnd(const FfmpegLibraries& ffmpeg, AVStream& stream) {
    int64_t end = 0;
    const int count = ffmpeg.avformat_index_get_entries_count(&stream);
    for (int i = 0; i < count; ++i) {
        const AVIndexEntry* entry = ffmpeg.avformat_index_get_entry(&stream, i);
        // The largest end is kept because the last entry need not lie last in the file: samples at
        // 400 (20 bytes) and 100 (50 bytes) give 420.
        if (entry && entry->pos >= 0) end = std::max(end, entry->pos + entry->size);
    }
    return end;
}

} // namespace

std::unique_ptr<VideoBytes> BytesOfFile(VideoFile file) {
    return std::make_unique<FileBytes>(std::move(file));
}

std::unique_ptr<VideoBytes> BytesOfMemory(std::span<const uint8_t> bytes) {
    return std::make_unique<MemoryBytes>(bytes);
}

bool IsAllowedVideoCodec(AVCodecID codec) {
    // What phone video creatives are encoded with; each decoder we feed is one more parser of outside data.
    return codec == AV_CODEC_ID_H264 || codec == AV_CODEC_ID_HEVC || codec == AV_CODEC_ID_MPEG4;
}

VideoDemuxer::~VideoDemuxer() {
    // The format context goes first because it reads through io_. With custom I/O, closing it
    // leaves io_ to us. bytes_ is destroyed after this body, so it outlives both.
    if (format_) ffmpeg_->avformat_close_input(&format_);
    if (io_) {
        // Freed through io_ and not through the pointer from Open, since FFmpeg may have replaced
        // the buffer meanwhile.
        ffmpeg_->av_freep(&io_->buffer);
        ffmpeg_->avio_context_free(&io_);
    }
}

Result<std::unique_ptr<VideoDemuxer>> VideoDemuxer::Open(std::unique_ptr<VideoBytes> bytes,
                                                         const VideoBudget& budget) {
    auto fail = [](std::string reason) -> Result<std::unique_ptr<VideoDemuxer>> {
        return Failure(std::move(reason));
    };
    const int64_t size = bytes->Size();
    if (size <= 0) return fail("the file is empty");
    // The cast to unsigned is sound only because sizes of 0 and below have already returned.
    if (static_cast<uint64_t>(size) > budget.MaxFileBytes)
        return fail(fmt::format("{} bytes, over the budget of {}", size, budget.MaxFileBytes));

    const auto loaded = Ffmpeg();
    if (!loaded) return fail(loaded.Reason());
    const FfmpegLibraries* ffmpeg = *loaded;

    std::unique_ptr<VideoDemuxer> demuxer(new VideoDemuxer());
    demuxer->ffmpeg_ = ffmpeg;
    demuxer->bytes_ = std::move(bytes);
    auto* buffer = static_cast<unsigned char*>(ffmpeg->av_malloc(IoBufferBytes));
    if (!buffer) return fail("out of memory");
    // The 0 makes the context read-only, hence no write callback. It keeps a plain pointer to the
    // source, which the demuxer owns for as long as io_ exists.
    demuxer->io_ = ffmpeg->avio_alloc_context(buffer, IoBufferBytes, 0, demuxer->bytes_.get(), ReadPacket,
                                              nullptr, Seek);
    if (!demuxer->io_) {
        // Until the context exists nothing else owns the buffer, so the destructor would not free
        // it.
        ffmpeg->av_free(buffer);
        return fail("out of memory");
    }
    AVFormatContext* format = ffmpeg->avformat_alloc_context();
    if (!format) return fail("out of memory");
    format->pb = demuxer->io_;
    format->flags |= AVFMT_FLAG_CUSTOM_IO;
    format->io_open = RefuseOpen;
    const AVInputFormat* mp4 = ffmpeg->av_find_input_format("mp4");
    // On failure FFmpeg frees the context (not our reader).
    if (const int code = ffmpeg->avformat_open_input(&format, "", mp4, nullptr); code < 0)
        return fail("not a readable MP4 file (" + FfmpegErrorText(*ffmpeg, code) + ")");
    // Stored only after success: a failed open has already freed the context, and the destructor
    // must not close it a second time.
    demuxer->format_ = format;

    const int index = ffmpeg->av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (index < 0) return fail("no video stream");
    demuxer->streamIndex_ = index;
    // Packets of the other streams, such as sound, are dropped by FFmpeg while reading.
    for (unsigned i = 0; i < format->nb_streams; ++i)
        if (static_cast<int>(i) != index) format->streams[i]->discard = AVDISCARD_ALL;

    AVStream& stream = *format->streams[index];
    const AVCodecParameters& codec = *stream.codecpar;
    VideoFacts& facts = demuxer->facts_;
    facts.Codec = ffmpeg->avcodec_get_name(codec.codec_id);
    facts.Width = codec.width;
    facts.Height = codec.height;
    facts.Length = StreamSeconds(*format, stream);
    facts.FileBytes = static_cast<uint64_t>(size);
    if (!IsAllowedVideoCodec(codec.codec_id))
        return fail(fmt::format("the codec '{}' is not one we play (H.264, H.265, MPEG-4)", facts.Codec));
    if (const Status within = CheckPictureAndLength(facts, budget); !within) return fail(within.Reason());
    const int64_t samplesEnd = SampleTableEnd(*ffmpeg, stream);
    if (samplesEnd <= 0) return fail("the video stream holds no pictures");
    // An end equal to the file size passes, as the last sample may finish on the last byte.
    if (samplesEnd > size)
        return fail(fmt::format("cut short: its pictures run to byte {} of {}", samplesEnd, size));
    return demuxer;
}

} // namespace engine
