#pragma once
// A creative-sized clip for the video benchmarks, made once per run by the
// ffmpeg program (SURVIVAL_FFMPEG): 30 seconds of ffmpeg's moving test
// picture at 1280x720 and 30 pictures a second, H.264, with its index at the
// front or, as some encoders leave it, at the end.

#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace bench {

inline bool MakeVideoClip(const std::filesystem::path& file, bool indexFirst) {
    if (std::filesystem::exists(file)) return true;
    std::filesystem::create_directories(file.parent_path());
    const std::string partial = file.string() + ".partial.mp4";
    std::vector<std::string> arguments{SURVIVAL_FFMPEG,
                                       "-hide_banner",
                                       "-nostdin",
                                       "-loglevel",
                                       "error",
                                       "-y",
                                       "-f",
                                       "lavfi",
                                       "-i",
                                       "testsrc2=size=1280x720:rate=30:duration=30",
                                       "-c:v",
                                       "libx264",
                                       "-preset",
                                       "veryfast",
                                       "-pix_fmt",
                                       "yuv420p"};
    if (indexFirst) arguments.insert(arguments.end(), {"-movflags", "+faststart"});
    arguments.push_back(partial);
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    int status = 0;
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
    std::filesystem::rename(partial, file);
    return true;
}

} // namespace bench
