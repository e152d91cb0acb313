#pragma once
// Video files made at test time with the ffmpeg program (Debian's `ffmpeg`
// package; its path comes from the build as SURVIVAL_FFMPEG): short MP4s of
// plain colours one after another, plus the damaged and hostile variants the
// refusal tests need. Nothing is downloaded and nothing is committed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace test {

struct ClipSpec {
    int Width = 64;
    int Height = 48;
    int FramesPerSecond = 10;
    // One second (SecondsEach) of each colour in turn, by ffmpeg's colour names or 0xRRGGBB.
    std::vector<std::string> Colours{"red", "lime"};
    double SecondsEach = 1.0;
    std::string Encoder = "libx264";
    std::string PixelFormat = "yuv420p";
    bool AudioOnly = false;
};

// Runs ffmpeg with these arguments (no shell); false when it fails.
inline bool RunFfmpeg(const std::vector<std::string>& arguments) {
    std::vector<std::string> all{SURVIVAL_FFMPEG, "-hide_banner", "-nostdin", "-loglevel", "error", "-y"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : all)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Writes the clip to `file` (creating its folder); fails the test when ffmpeg cannot.
inline std::filesystem::path MakeClip(const std::filesystem::path& file, const ClipSpec& spec = {}) {
    std::filesystem::create_directories(file.parent_path());
    std::vector<std::string> arguments;
    if (spec.AudioOnly) {
        arguments = {"-f", "lavfi", "-i", "sine=frequency=440:duration=1", "-c:a", "aac"};
    } else {
        std::string concat;
        for (size_t i = 0; i < spec.Colours.size(); ++i) {
            // Appended piece by piece: GCC 12 at -O2 and -O3 reports operator+ on a
            // temporary string as an overlapping copy (a false -Wrestrict).
            std::string source = "color=c=";
            for (const std::string& piece :
                 {spec.Colours[i], std::string(":s="), std::to_string(spec.Width), std::string("x"),
                  std::to_string(spec.Height), std::string(":r="), std::to_string(spec.FramesPerSecond),
                  std::string(":d="), std::to_string(spec.SecondsEach)})
                source += piece;
            arguments.insert(arguments.end(), {"-f", "lavfi", "-i", source});
            concat += '[';
            concat += std::to_string(i);
            concat += ":v]";
        }
        concat += "concat=n=" + std::to_string(spec.Colours.size()) + ":v=1:a=0";
        arguments.insert(arguments.end(), {"-filter_complex", concat, "-c:v", spec.Encoder, "-pix_fmt",
                                           spec.PixelFormat, "-g", std::to_string(spec.FramesPerSecond)});
    }
    arguments.insert(arguments.end(), {"-movflags", "+faststart", file.string()});
    EXPECT_TRUE(RunFfmpeg(arguments)) << "ffmpeg could not write " << file;
    return file;
}

inline std::vector<uint8_t> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Rewrites the picture size in an H.264 clip's sample description (the
// 'avc1' entry: 24 bytes of other fields, then width and height as 16-bit
// big-endian numbers), which is where a container reader takes it from.
inline void PatchPictureSize(const std::filesystem::path& file, uint16_t width, uint16_t height) {
    std::vector<uint8_t> bytes = ReadBytes(file);
    // After the sample description box: the file type box names "avc1" as a brand too.
    const std::string box = "stsd", tag = "avc1";
    const auto descriptions = std::search(bytes.begin(), bytes.end(), box.begin(), box.end());
    const auto at = std::search(descriptions, bytes.end(), tag.begin(), tag.end());
    ASSERT_NE(at, bytes.end()) << file << " has no avc1 sample entry";
    const auto offset = static_cast<size_t>(at - bytes.begin()) + 4 + 24;
    ASSERT_LT(offset + 4, bytes.size());
    bytes[offset] = static_cast<uint8_t>(width >> 8);
    bytes[offset + 1] = static_cast<uint8_t>(width & 0xFF);
    bytes[offset + 2] = static_cast<uint8_t>(height >> 8);
    bytes[offset + 3] = static_cast<uint8_t>(height & 0xFF);
    WriteBytes(file, bytes);
}

} // namespace test
