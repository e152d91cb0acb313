#pragma once
// Opening a video player's source: only a regular file inside one of the
// allowed folders (the data folder, where the creative cache lives, and the
// assets folder) and within the budget's size is opened.
//
// The source is a path relative to the assets folder, or an absolute path.
// Either is resolved with every symbolic link followed, and the real file
// must lie inside an allowed folder, so neither "..", nor a link pointing
// out, reaches anything else. The file is then opened without following a
// final link and checked again on the open descriptor (a regular file, not a
// folder, device or pipe; its size), so what is checked is what is read.
// FFmpeg never opens anything by name: it reads the bytes of this
// descriptor (VideoDemuxer.h).

#include "engine/media/VideoBudget.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct VideoRoots {
    std::vector<std::filesystem::path> Allowed;
    std::filesystem::path RelativeTo; // the folder a relative source starts from
};

// An open, checked video file; closes its descriptor when it goes.
class VideoFile {
public:
    VideoFile() = default;
    ~VideoFile();
    VideoFile(VideoFile&& other) noexcept;
    VideoFile& operator=(VideoFile&& other) noexcept;
    VideoFile(const VideoFile&) = delete;
    VideoFile& operator=(const VideoFile&) = delete;

    // Resolves, checks and opens `source`; on refusal the file is not open
    // and Error() says why.
    static VideoFile Open(std::string_view source, const VideoRoots& roots, const VideoBudget& budget);

    bool IsOpen() const { return descriptor_ >= 0; }
    int Descriptor() const { return descriptor_; }
    // The real path (links resolved) and the size seen on the open descriptor.
    const std::filesystem::path& Path() const { return path_; }
    uint64_t Size() const { return size_; }
    const std::string& Error() const { return error_; }

private:
    int descriptor_ = -1;
    std::filesystem::path path_;
    uint64_t size_ = 0;
    std::string error_;
};

} // namespace engine
