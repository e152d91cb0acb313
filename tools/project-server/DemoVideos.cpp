/*
 * Has ffmpeg render a short clip into a scratch file, reads the bytes back and deletes the file,
 * trying a second encoder when the first fails.
 */
#include "tools/project-server/DemoVideos.h"

#include "tools/project-server/ChildProcess.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace project_server {
namespace {

std::string Hex(Rgb colour) {
    // Eight characters and the terminator fit easily: the colour {64, 36, 92} becomes "0x40245c".
    char text[16];
    std::snprintf(text, sizeof text, "0x%02x%02x%02x", colour.R, colour.G, colour.B);
    return text;
}

} // namespace

engine::Result<std::string> MakeDemoVideo(const std::filesystem::path& ffmpeg, const DemoLook& look,
                                          const std::filesystem::path& scratch) {
    std::string said;
    // Every argument is ours (colours as hex, a scratch path we chose), and
    // the program is started without a shell.
    auto attempt = [&](const std::string& codec) {
        // The square is 80 wide in a 640 wide picture, so x runs from 0 to 560 at 200 pixels a
        // second and wraps after 2.8 seconds; y=140 centres it in the height of 360. "-y" lets the
        // second attempt overwrite what the first left. "+faststart" moves the index to the front
        // after encoding, which needs a seekable file and not a pipe.
        return RunProgram({ffmpeg.string(),
                           "-hide_banner",
                           "-loglevel",
                           "error",
                           "-y",
                           "-f",
                           "lavfi",
                           "-i",
                           "color=c=" + Hex(look.Sky) + ":s=640x360:d=3:r=24",
                           "-f",
                           "lavfi",
                           "-i",
                           "color=c=" + Hex(look.Accent) + ":s=80x80:d=3:r=24",
                           "-filter_complex",
                           "[0][1]overlay=x='mod(t*200,560)':y=140",
                           "-c:v",
                           codec,
                           "-pix_fmt",
                           "yuv420p",
                           "-movflags",
                           "+faststart",
                           "-an",
                           scratch.string()},
                          &said);
    };
    // H.264 where this ffmpeg has it, else its own MPEG-4 encoder.
    if (attempt("libx264") != 0 && attempt("mpeg4") != 0) {
        // A failed run may or may not have left a file, so an error from the removal is ignored.
        std::error_code ignored;
        std::filesystem::remove(scratch, ignored);
        return engine::Failure(said.empty() ? std::string("ffmpeg failed") : std::move(said));
    }
    std::ifstream in(scratch, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    in.close();
    std::error_code ignored;
    std::filesystem::remove(scratch, ignored);
    // Also catches a scratch file that could not be opened, since nothing is read then either.
    if (bytes.str().empty()) return engine::Failure("ffmpeg wrote nothing");
    return bytes.str();
}

} // namespace project_server
