#include "engine/media/private/FfmpegLibraries.h"

#include <fmt/format.h>

#include <array>
#include <dlfcn.h>
#include <mutex>
#include <vector>

namespace engine {
namespace {

// The newest loader error of this thread, without a trailing newline.
std::string LoaderError() {
    const char* text = dlerror();
    return text ? text : "unknown reason";
}

} // namespace

FfmpegSonames FfmpegSonames::Built() {
    return FfmpegSonames{
        .Avutil = "libavutil.so." + std::to_string(LIBAVUTIL_VERSION_MAJOR),
        .Avcodec = "libavcodec.so." + std::to_string(LIBAVCODEC_VERSION_MAJOR),
        .Avformat = "libavformat.so." + std::to_string(LIBAVFORMAT_VERSION_MAJOR),
        .Swscale = "libswscale.so." + std::to_string(LIBSWSCALE_VERSION_MAJOR),
    };
}

Result<FfmpegLibraries> LoadFfmpegLibraries(const FfmpegSonames& sonames) {
    // Libraries opened before a failure stay loaded: unloading them would leave
    // what their initialisers set up behind (the C++ ones among x265 and the
    // like) and gains nothing in a process that just found video unavailable.
    std::vector<void*> opened;
    auto fail = [](std::string reason) -> Result<FfmpegLibraries> {
        return Failure("video decoding is unavailable: " + std::move(reason));
    };
    // In dependency order, so each finds the ones before it already loaded.
    const std::array<const std::string*, 4> names{&sonames.Avutil, &sonames.Avcodec, &sonames.Avformat,
                                                  &sonames.Swscale};
    for (const std::string* name : names) {
        dlerror();
        void* library = dlopen(name->c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!library) return fail(fmt::format("the library {} cannot be loaded ({})", *name, LoaderError()));
        opened.push_back(library);
    }

    FfmpegLibraries table;
    std::string missing;
    auto resolve = [&missing](void* library, const std::string& soname, const char* name, auto& into) {
        if (!missing.empty()) return;
        dlerror();
        void* address = dlsym(library, name);
        if (!address) {
            missing = fmt::format("the library {} has no function {}", soname, name);
            return;
        }
        into = reinterpret_cast<std::remove_reference_t<decltype(into)>>(address);
    };
#define ENGINE_FFMPEG_RESOLVE_AVUTIL(name) resolve(opened[0], sonames.Avutil, #name, table.name);
#define ENGINE_FFMPEG_RESOLVE_AVCODEC(name) resolve(opened[1], sonames.Avcodec, #name, table.name);
#define ENGINE_FFMPEG_RESOLVE_AVFORMAT(name) resolve(opened[2], sonames.Avformat, #name, table.name);
#define ENGINE_FFMPEG_RESOLVE_SWSCALE(name) resolve(opened[3], sonames.Swscale, #name, table.name);
    ENGINE_FFMPEG_AVUTIL_FUNCTIONS(ENGINE_FFMPEG_RESOLVE_AVUTIL)
    ENGINE_FFMPEG_AVCODEC_FUNCTIONS(ENGINE_FFMPEG_RESOLVE_AVCODEC)
    ENGINE_FFMPEG_AVFORMAT_FUNCTIONS(ENGINE_FFMPEG_RESOLVE_AVFORMAT)
    ENGINE_FFMPEG_SWSCALE_FUNCTIONS(ENGINE_FFMPEG_RESOLVE_SWSCALE)
#undef ENGINE_FFMPEG_RESOLVE_AVUTIL
#undef ENGINE_FFMPEG_RESOLVE_AVCODEC
#undef ENGINE_FFMPEG_RESOLVE_AVFORMAT
#undef ENGINE_FFMPEG_RESOLVE_SWSCALE
    if (!missing.empty()) return fail(std::move(missing));
    return table;
}

Result<const FfmpegLibraries*> Ffmpeg(const FfmpegSonames& sonames) {
    static std::once_flag once;
    static std::optional<Result<FfmpegLibraries>> table;
    std::call_once(once, [&] {
        table.emplace(LoadFfmpegLibraries(sonames));
        // FFmpeg's own log would write from decoder threads straight to standard
        // error; failures are reported through the engine's log instead.
        if (*table) (*table)->av_log_set_level(AV_LOG_QUIET);
    });
    if (!*table) return Failure(table->Reason());
    return &table->Value();
}

std::string FfmpegErrorText(const FfmpegLibraries& ffmpeg, int code) {
    std::array<char, AV_ERROR_MAX_STRING_SIZE> text{};
    ffmpeg.av_strerror(code, text.data(), text.size());
    return text.data();
}

} // namespace engine
