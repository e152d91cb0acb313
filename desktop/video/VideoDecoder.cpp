/*
 * Decodes one video file on a thread of its own and hands finished RGBA pictures to the caller
 * through a short queue. Run opens the file and the codec, then Decode reads packets lap after lap
 * until it is stopped or fails. Take moves due pictures out of the queue, and Restart asks for a
 * new generation, which the thread notices by comparing numbers. The mutex guards the queue, spare
 * buffers, generation, stop flag and failure text, while the codec belongs to the thread alone.
 * Pixel buffers circle from spare to queue to shown and back, which saves allocations.
 */
#include "desktop/video/VideoDecoder.h"

#include "engine/media/private/FfmpegLibraries.h"
#include "engine/media/private/VideoDemuxer.h"

#include <fmt/format.h>

#include <chrono>
#include <memory>
#include <utility>

namespace desktop {
namespace {

// Pictures decoded ahead of the one shown: enough to ride out a slow
// picture, few enough that a restart throws little work away.
constexpr size_t QueuedPictures = 4;
// Player times and picture times come from different sums of fractions.
constexpr double TimeSlack = 1e-6;
// A reproducible run waits this long at most for one picture.
constexpr auto LongestWait = std::chrono::seconds(5);

// Laps count before times: a picture at 9.9 s of lap 0 comes before 0.1 s of lap 1. The slack lets
// a picture stamped 0.3333335 count as due at 0.333333.
bool AtOrBefore(const VideoPicture& picture, int lap, double time) {
    return picture.Lap < lap || (picture.Lap == lap && picture.Time <= time + TimeSlack);
}

} // namespace

// Owns the FFmpeg objects of one run. It lives on the stack of Run, so each early return after its
// construction frees them. Ffmpeg is declared first because the packet and frame initializers call
// through it.
struct VideoDecoder::Codec {
    explicit Codec(const engine::FfmpegLibraries& ffmpeg) : Ffmpeg(ffmpeg) {}
    Codec(const Codec&) = delete;
    Codec& operator=(const Codec&) = delete;

    const engine::FfmpegLibraries& Ffmpeg;
    std::unique_ptr<engine::VideoDemuxer> Demuxer;
    AVCodecContext* Context = nullptr;
    SwsContext* Scaler = nullptr;
    AVPacket* Packet = Ffmpeg.av_packet_alloc();
    AVFrame* Frame = Ffmpeg.av_frame_alloc();
    int Lap = 0;
    uint64_t Generation = 0;
    bool PicturesThisLap = false;

    std::string Error(int code) const { return engine::FfmpegErrorText(Ffmpeg, code); }

    // This body runs before the members are destroyed, so the demuxer that supplied Ffmpeg still
    // exists. Objects that were never made are null, which these calls accept.
    ~Codec() {
        Ffmpeg.sws_freeContext(Scaler);
        Ffmpeg.avcodec_free_context(&Context);
        Ffmpeg.av_frame_free(&Frame);
        Ffmpeg.av_packet_free(&Packet);
    }
};

VideoDecoder::VideoDecoder(std::string source, engine::VideoRoots roots, engine::VideoBudget budget,
                           engine::VideoFacts expected, uint64_t generation)
    : source_(std::move(source)), roots_(std::move(roots)), budget_(budget), expected_(std::move(expected)),
      generation_(generation) {
    // Started in the constructor's body, when every member is built, because Run uses them at
    // once.
    thread_ = std::thread([this] { Run(); });
}

VideoDecoder::~VideoDecoder() {
    {
        // Setting the flag under the lock means the decoder cannot miss it between testing its
        // condition and falling asleep. The join below then lasts until the thread has finished
        // its current step.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    decoderWakes_.notify_all();
    thread_.join();
}

// Old pictures leave the queue at once and their buffers are kept for reuse. One being converted
// at this moment still carries the old generation and is dropped before it is queued.
void VideoDecoder::Restart(uint64_t generation) {
    {
        std::lock_guard lock(mutex_);
        generation_ = generation;
        for (VideoPicture& picture : queue_)
            spare_.push_back(std::move(picture.Rgba));
        queue_.clear();
    }
    decoderWakes_.notify_all();
}

std::string VideoDecoder::Failure() const {
    std::lock_guard lock(mutex_);
    return failure_;
}

// Passes over all due pictures and keeps the newest: with 0.00, 0.04, 0.08 and 0.12 queued and a
// time of 0.09, it returns 0.08 and leaves 0.12. The pointer leads to shown_, so it holds until a
// later Take replaces that picture. Null means nothing new is due.
const VideoPicture* VideoDecoder::Take(uint64_t generation, int lap, double time, bool wait) {
    std::unique_lock lock(mutex_);
    bool taken = false;
    // One deadline covers the whole call, so repeated wake-ups do not extend the wait.
    const auto deadline = std::chrono::steady_clock::now() + LongestWait;
    for (;;) {
        while (!queue_.empty() && queue_.front().Generation == generation &&
               AtOrBefore(queue_.front(), lap, time)) {
            spare_.push_back(std::move(shown_.Rgba));
            shown_ = std::move(queue_.front());
            queue_.pop_front();
            taken = true;
        }
        // A picture past the moment settles which one belongs to it.
        const bool known = !queue_.empty() || !failure_.empty();
        if (!wait || known) break;
        // The loop above may have emptied a full queue on which the decoder sleeps; without this
        // wake both threads would wait for each other until the deadline.
        decoderWakes_.notify_all();
        if (pictureReady_.wait_until(lock, deadline) == std::cv_status::timeout) break;
    }
    lock.unlock();
    if (taken) decoderWakes_.notify_all();
    return taken ? &shown_ : nullptr;
}

// Records the reason and wakes a waiting Take. It does not end the thread itself, so callers
// return after it. Restart does not clear the failure.
void VideoDecoder::Fail(std::string reason) {
    {
        std::lock_guard lock(mutex_);
        failure_ = std::move(reason);
    }
    pictureReady_.notify_all();
}

void VideoDecoder::Run() {
    engine::VideoFile file = engine::VideoFile::Open(source_, roots_, budget_);
    if (!file.IsOpen()) return Fail(file.Error());
    auto opened = engine::VideoDemuxer::Open(engine::BytesOfFile(std::move(file)), budget_);
    if (!opened) return Fail(opened.Reason());
    std::unique_ptr<engine::VideoDemuxer> demuxer = std::move(opened).Value();
    // Decode sizes its buffers by the expected facts, so they must match the file just opened.
    if (demuxer->Facts() != expected_) return Fail("the file changed after it was prepared");
    const engine::FfmpegLibraries& ffmpeg = demuxer->Libraries();
    Codec codec(ffmpeg);
    codec.Demuxer = std::move(demuxer);

    const AVCodecParameters& parameters = *codec.Demuxer->Stream()->codecpar;
    const AVCodec* decoder = ffmpeg.avcodec_find_decoder(parameters.codec_id);
    if (!decoder || !engine::IsAllowedVideoCodec(parameters.codec_id))
        return Fail("no decoder for its codec");
    codec.Context = ffmpeg.avcodec_alloc_context3(decoder);
    if (!codec.Context || !codec.Packet || !codec.Frame) return Fail("out of memory");
    if (ffmpeg.avcodec_parameters_to_context(codec.Context, &parameters) < 0)
        return Fail("its codec cannot be set up");
    // The decoder refuses pictures over the budget itself, whatever its stream headers claim.
    codec.Context->max_pixels = static_cast<int64_t>(budget_.MaxPixels);
    // One thread: this one. A frame-threaded decoder would hold more pictures in memory for little gain.
    codec.Context->thread_count = 1;
    // A damaged picture is an error, never a picture patched up from its neighbours.
    codec.Context->flags &= ~AV_CODEC_FLAG_OUTPUT_CORRUPT;
    codec.Context->err_recognition = AV_EF_EXPLODE | AV_EF_BITSTREAM | AV_EF_BUFFER | AV_EF_CAREFUL;
    codec.Context->error_concealment = 0;
    if (const int code = ffmpeg.avcodec_open2(codec.Context, decoder, nullptr); code < 0)
        return Fail("its decoder cannot start (" + codec.Error(code) + ")");
    {
        std::lock_guard lock(mutex_);
        // A Restart made while the file was being opened is taken up here, and Decode then starts
        // without a needless rewind.
        codec.Generation = generation_;
    }
    Decode(codec);
}

void VideoDecoder::Decode(Codec& codec) {
    const engine::FfmpegLibraries& ffmpeg = codec.Ffmpeg;
    AVFormatContext* format = codec.Demuxer->Format();
    AVStream* stream = codec.Demuxer->Stream();
    const int64_t start = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
    const int width = expected_.Width, height = expected_.Height;
    // The flush discards pictures the codec still holds and ends its draining state, without which
    // it would accept no packets after the end of the file.
    auto rewind = [&] {
        ffmpeg.avcodec_flush_buffers(codec.Context);
        return ffmpeg.av_seek_frame(format, stream->index, start, AVSEEK_FLAG_BACKWARD) >= 0;
    };

    // Converts and queues every picture the decoder has ready; false when it must stop.
    auto deliver = [&]() -> bool {
        for (;;) {
            const int code = ffmpeg.avcodec_receive_frame(codec.Context, codec.Frame);
            // Neither code is an error: the first asks for more packets, the second says the codec
            // is fully drained.
            if (code == AVERROR(EAGAIN) || code == AVERROR_EOF) return true;
            if (code < 0) {
                Fail("a picture cannot be decoded (" + codec.Error(code) + ")");
                return false;
            }
            AVFrame& frame = *codec.Frame;
            if ((frame.flags & AV_FRAME_FLAG_CORRUPT) || frame.decode_error_flags != 0) {
                Fail("a picture is damaged");
                return false;
            }
            // The buffer, the strides and the row count below all use the expected size, so a
            // smaller frame would be read past its end.
            if (frame.width != width || frame.height != height) {
                Fail(fmt::format("its pictures are {}x{}, not the {}x{} its headers said", frame.width,
                                 frame.height, width, height));
                return false;
            }
            // The converter is reused while the formats stay the same. On a change the call frees
            // the old one, so the result must replace the stored pointer.
            codec.Scaler = ffmpeg.sws_getCachedContext(
                codec.Scaler, width, height, static_cast<AVPixelFormat>(frame.format), width, height,
                AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
            if (!codec.Scaler) {
                Fail("its pixel format cannot be converted");
                return false;
            }
            VideoPicture picture;
            {
                std::lock_guard lock(mutex_);
                if (!spare_.empty()) {
                    picture.Rgba = std::move(spare_.back());
                    spare_.pop_back();
                }
            }
            // At 640x360 a row is 2560 bytes and the buffer 921600. Writing starts at byte 919040
            // and steps down 2560 a row, so the bottom row lies first in memory, where GL expects
            // a texture's lower edge.
            const int row = width * 4;
            picture.Rgba.resize(static_cast<size_t>(row) * static_cast<size_t>(height));
            // Written bottom row first: the last row's address and a negative stride.
            uint8_t* planes[4] = {picture.Rgba.data() + static_cast<size_t>(row) * (height - 1), nullptr,
                                  nullptr, nullptr};
            const int strides[4] = {-row, 0, 0, 0};
            ffmpeg.sws_scale(codec.Scaler, frame.data, frame.linesize, 0, height, planes, strides);
            const int64_t stamp =
                frame.best_effort_timestamp == AV_NOPTS_VALUE ? start : frame.best_effort_timestamp;
            // Times count from the stream's start: with start 3000, stamp 6000 and a time base of
            // 1/90000, this is 3000 / 90000 = 0.033 s. A picture without a stamp gets 0.
            picture.Time = static_cast<double>(stamp - start) * av_q2d(stream->time_base);
            picture.Width = width;
            picture.Height = height;
            picture.Lap = codec.Lap;
            picture.Generation = codec.Generation;
            ffmpeg.av_frame_unref(codec.Frame);
            // Set even if the picture is dropped below, so a restart during the last drain is not
            // mistaken for a lap without pictures.
            codec.PicturesThisLap = true;
            {
                std::unique_lock lock(mutex_);
                // A full queue holds the decoder here with one more picture in hand. Stopping or a
                // new generation also ends the wait, so neither has to wait for a Take.
                decoderWakes_.wait(lock, [&] {
                    return stopping_ || generation_ != codec.Generation || queue_.size() < QueuedPictures;
                });
                if (stopping_) return false;
                if (generation_ != codec.Generation) {
                    spare_.push_back(std::move(picture.Rgba));
                    return true; // the main loop restarts
                }
                queue_.push_back(std::move(picture));
            }
            pictureReady_.notify_all();
        }
    };

    for (;;) {
        // The generation is copied so that the seek below runs without the lock and does not hold
        // up Take.
        uint64_t asked = 0;
        {
            std::lock_guard lock(mutex_);
            if (stopping_) return;
            asked = generation_;
        }
        if (asked != codec.Generation) {
            codec.Generation = asked;
            codec.Lap = 0;
            codec.PicturesThisLap = false;
            if (!rewind()) return Fail("it cannot be read from the start again");
        }
        const int read = ffmpeg.av_read_frame(format, codec.Packet);
        if (read == AVERROR_EOF) {
            // The pictures still held back by the decoder, then round again.
            ffmpeg.avcodec_send_packet(codec.Context, nullptr);
            if (!deliver()) return;
            // Without this check, a file that yields no picture would be read round and round for
            // ever.
            if (!codec.PicturesThisLap) return Fail("no picture of it could be decoded");
            ++codec.Lap;
            codec.PicturesThisLap = false;
            if (!rewind()) return Fail("it cannot be read from the start again");
            continue;
        }
        if (read < 0) return Fail("it cannot be read (" + codec.Error(read) + ")");
        if (codec.Packet->stream_index == stream->index) {
            const int sent = ffmpeg.avcodec_send_packet(codec.Context, codec.Packet);
            // The codec keeps its own reference to what it needs, so the packet is released at
            // once for the next read.
            ffmpeg.av_packet_unref(codec.Packet);
            if (sent < 0 && sent != AVERROR(EAGAIN))
                return Fail("a picture cannot be decoded (" + codec.Error(sent) + ")");
            if (!deliver()) return;
        } else {
            // Packets of other streams, such as sound, are not decoded but must still be released.
            ffmpeg.av_packet_unref(codec.Packet);
        }
    }
}

void UploadPageVideo(int /*pageVideo*/) {
    // The desktop decoder's pictures carry their pixels; no page video exists here.
}

} // namespace desktop
