// The video player's header check, which runs on the main thread in the
// frame after Prepare(): checking and opening the file and reading its MP4
// headers with FFmpeg, against reading the same file whole (the least any
// loader of it would do). Both on a 30-second 1280x720 creative, with its
// index at the front and at the end.

#include "bench/BenchSupport.h"
#include "bench/VideoClip.h"

#include "engine/media/VideoFile.h"
#include "engine/media/VideoProbe.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace bench {
namespace {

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

void ReadWholeFile(benchmark::State& state) {
    const bool indexFirst = state.range(0) != 0;
    const auto file = Clip(indexFirst);
    if (!MakeVideoClip(file, indexFirst))
        return state.SkipWithError("the ffmpeg program could not make the clip");
    for (auto _ : state) {
        std::ifstream in(file, std::ios::binary);
        std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        benchmark::DoNotOptimize(bytes.data());
    }
}

} // namespace

void RegisterVideo() {
    benchmark::RegisterBenchmark("VideoProbe", VideoProbe)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("ReadWholeFile", ReadWholeFile)
        ->Arg(1)
        ->Arg(0)
        ->Unit(benchmark::kMicrosecond);
    AddRatio({"video_probe_index_first", "VideoProbe/1", "ReadWholeFile/1", 0.0});
    AddRatio({"video_probe_index_last", "VideoProbe/0", "ReadWholeFile/0", 0.0});
}

} // namespace bench
