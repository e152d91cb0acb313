#pragma once
// Private to the media module's sources and the window backend's decoder:
// FFmpeg's four libraries, loaded on first use instead of linked, so a start
// that shows no video neither resolves them (and the hundred-odd libraries
// they pull in) nor keeps them in memory.
//
// Every FFmpeg function the engine calls goes through one table of function
// pointers, typed from the headers' own prototypes, filled once for the
// process. Calling an FFmpeg function directly does not link: the libraries
// are on no link line. A library or function that cannot be found leaves no
// table, and the reason, for the caller to refuse the video with.

#include "engine/base/Status.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/frame.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
#include <libswscale/swscale.h>
}

#include <optional>
#include <string>

namespace engine {

// The functions, by library. A function added here is resolved with the rest.
// clang-format off
#define ENGINE_FFMPEG_AVUTIL_FUNCTIONS(X) \
    X(av_malloc) X(av_free) X(av_freep) X(av_strerror) X(av_log_set_level) \
    X(av_frame_alloc) X(av_frame_free) X(av_frame_unref)
#define ENGINE_FFMPEG_AVCODEC_FUNCTIONS(X) \
    X(avcodec_get_name) X(avcodec_find_decoder) X(avcodec_alloc_context3) X(avcodec_free_context) \
    X(avcodec_parameters_to_context) X(avcodec_open2) X(avcodec_flush_buffers) X(avcodec_send_packet) \
    X(avcodec_receive_frame) X(av_packet_alloc) X(av_packet_free) X(av_packet_unref)
#define ENGINE_FFMPEG_AVFORMAT_FUNCTIONS(X) \
    X(avformat_alloc_context) X(avformat_open_input) X(avformat_close_input) X(av_find_input_format) \
    X(av_find_best_stream) X(avformat_index_get_entries_count) X(avformat_index_get_entry) \
    X(av_read_frame) X(av_seek_frame) X(avio_alloc_context) X(avio_context_free)
#define ENGINE_FFMPEG_SWSCALE_FUNCTIONS(X) \
    X(sws_getCachedContext) X(sws_freeContext) X(sws_scale)
// clang-format on

// The table. Members keep the C names, so a call reads as the FFmpeg call it is.
struct FfmpegLibraries {
#define ENGINE_FFMPEG_MEMBER(name) decltype(&::name) name = nullptr;
    ENGINE_FFMPEG_AVUTIL_FUNCTIONS(ENGINE_FFMPEG_MEMBER)
    ENGINE_FFMPEG_AVCODEC_FUNCTIONS(ENGINE_FFMPEG_MEMBER)
    ENGINE_FFMPEG_AVFORMAT_FUNCTIONS(ENGINE_FFMPEG_MEMBER)
    ENGINE_FFMPEG_SWSCALE_FUNCTIONS(ENGINE_FFMPEG_MEMBER)
#undef ENGINE_FFMPEG_MEMBER
};

// The names the libraries are loaded by.
struct FfmpegSonames {
    std::string Avutil, Avcodec, Avformat, Swscale;
    // The ones of the major versions the headers were built against ("libavformat.so.59").
    static FfmpegSonames Built();
};

// Loads the libraries by `sonames` and resolves every function, each call
// afresh, or says which one is missing. What was loaded stays loaded for the
// rest of the process, whatever the outcome.
Result<FfmpegLibraries> LoadFfmpegLibraries(const FfmpegSonames& sonames);

// The process's table, loaded by the first call (from any thread, once) with
// `sonames`; later calls get the same outcome whatever they pass (only tests
// pass other names, to see a missing library refused). Fails when a library
// or function is missing.
Result<const FfmpegLibraries*> Ffmpeg(const FfmpegSonames& sonames = FfmpegSonames::Built());

// FFmpeg's error text for a code, through the table (what av_err2str gives).
std::string FfmpegErrorText(const FfmpegLibraries& ffmpeg, int code);

} // namespace engine
