// The video player's header check, which runs on the main thread in the
// frame after Prepare(): checking and opening the file and reading its MP4
// headers with FFmpeg through our own reader, with the budget checks and the
// sample table's end, against libavformat opening the file itself with the
// container named (no probing) and finding its picture stream, as a program
// using FFmpeg directly would. Both on a 30-second 1280x720 creative, with
// its index at the front and at the end.

#include "bench/BenchSupport.h"
#include "bench/VideoClip.h"

#include "engine/media/VideoFile.h"
#include "engine/media/VideoProbe.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <string>

namespace bench {
namespace {

// Our reader's calls, the file checks and the sample-table scan on top of
// FFmpeg's own open.
constexpr double kVideoProbeGoal = 1.25;

std::filesystem::path Clip(bool indexFirst) {
    return std::filesystem::path(ScratchOptions().App.DataFolder) / "video" /
           (indexFirst ? "index-first.mp4" : "index-last.mp4");
}

void VideoProbe(benchmark::State& state) {
    const bool indexFirst = state.range(0) != 0;
    const auto file = Clip(indexFirst);
    if (!MakeVideoClip(file, indexFirst))
        return state.SkipWithError("the ffmpeg program could not make the clip");
    const engine::VideoRoots roots{{file.parent_path()}, file.parent_path()};
    const engine::VideoBudget budget;
    for (auto _ : state) {
        auto probe = engine::ProbeVideo(engine::VideoFile::Open(file.string(), roots, budget), budget);
        if (!probe.Facts) return state.SkipWithError(probe.Error.c_str());
        benchmark::DoNotOptimize(probe.Facts->Length);
    }
}

void LibavformatOpen(benchmark::State& state) {
    const bool indexFirst = state.range(0) != 0;
    const auto file = Clip(indexFirst);
    if (!MakeVideoClip(file, indexFirst))
        return state.SkipWithError("the ffmpeg program could not make the clip");
    const AVInputFormat* mp4 = av_find_input_format("mp4");
    for (auto _ : state) {
        AVFormatContext* format = nullptr;
        if (avformat_open_input(&format, file.c_str(), mp4, nullptr) < 0)
            return state.SkipWithError("libavformat cannot open the clip");
        const int stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        const bool found = stream >= 0 && format->streams[stream]->duration > 0;
        avformat_close_input(&format);
        if (!found) return state.SkipWithError("libavformat found no picture stream with a length");
    }
}

} // namespace

void RegisterVideo() {
    benchmark::RegisterBenchmark("VideoProbe", VideoProbe)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("LibavformatOpen", LibavformatOpen)
        ->Arg(1)
        ->Arg(0)
        ->Unit(benchmark::kMicrosecond);
    AddRatio({"video_probe_index_first", "VideoProbe/1", "LibavformatOpen/1", kVideoProbeGoal});
    AddRatio({"video_probe_index_last", "VideoProbe/0", "LibavformatOpen/0", kVideoProbeGoal});
}

} // namespace bench
