/*
 * Turns a source name into an open descriptor that has passed the folder, type and size checks, or
 * into a closed VideoFile carrying the reason. Open works on names first (resolve, then compare
 * with the allowed folders) and on the descriptor afterwards. The object owns that descriptor
 * alone: moves hand it on, and the last holder closes it.
 */
#include "engine/media/VideoFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace engine {
namespace {

// Both paths canonical: is `file` strictly below `folder`?
bool IsInside(const std::filesystem::path& file, const std::filesystem::path& folder) {
    // Compared component by component, not as text: "/data2/a.mp4" is not inside "/data", though
    // the strings share a prefix.
    auto f = file.begin();
    for (auto r = folder.begin(); r != folder.end(); ++r, ++f) {
        if (r->empty()) continue; // the trailing separator of "folder/"
        if (f == file.end() || *f != *r) return false;
    }
    // Something must remain after the folder's own components, so the folder itself does not count
    // as inside.
    return f != file.end();
}

} // namespace

VideoFile::~VideoFile() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

// The source is left with -1, so the descriptor is closed once.
VideoFile::VideoFile(VideoFile&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), path_(std::move(other.path_)), size_(other.size_),
      error_(std::move(other.error_)) {}

VideoFile& VideoFile::operator=(VideoFile&& other) noexcept {
    if (this != &other) {
        if (descriptor_ >= 0) ::close(descriptor_);
        descriptor_ = std::exchange(other.descriptor_, -1);
        path_ = std::move(other.path_);
        size_ = other.size_;
        error_ = std::move(other.error_);
    }
    return *this;
}

VideoFile VideoFile::Open(std::string_view source, const VideoRoots& roots, const VideoBudget& budget) {
    VideoFile file;
    auto refuse = [&file](std::string reason) {
        file.error_ = std::move(reason);
        // The explicit move is needed: file is a captured reference, and VideoFile cannot be
        // copied.
        return std::move(file);
    };
    if (source.empty()) return refuse("no file is named");
    // The system calls stop at a NUL, so the path opened would be shorter than the one named.
    if (source.find('\0') != std::string_view::npos) return refuse("the path holds a NUL character");

    std::filesystem::path named{std::string(source)};
    if (named.is_relative()) {
        if (roots.RelativeTo.empty()) return refuse("a relative path, and no folder to start it from");
        named = roots.RelativeTo / named;
    }
    std::error_code ec;
    const std::filesystem::path real = std::filesystem::canonical(named, ec);
    if (ec) return refuse("no such file");
    const bool allowed = std::any_of(roots.Allowed.begin(), roots.Allowed.end(), [&](const auto& root) {
        // Each root has its own error code, so a folder that does not exist is skipped and the
        // others still count.
        std::error_code rootError;
        const auto realRoot = std::filesystem::canonical(root, rootError);
        return !rootError && IsInside(real, realRoot);
    });
    if (!allowed) return refuse("outside the data and assets folders");

    // Non-blocking, so a pipe put in the file's place cannot stall the open.
    const int descriptor = ::open(real.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) return refuse("the file cannot be opened");
    struct stat info {};
    if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(descriptor);
        return refuse("not a regular file");
    }
    const auto size = static_cast<uint64_t>(info.st_size);
    if (size == 0) {
        ::close(descriptor);
        return refuse("the file is empty");
    }
    if (size > budget.MaxFileBytes) {
        ::close(descriptor);
        return refuse(fmt::format("{} bytes, over the budget of {}", size, budget.MaxFileBytes));
    }
    // Reads block again from here on: a regular file's reads are quick.
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    // Filled in only after the last check, so a refused file never reports open; until here each
    // refusal closes the descriptor itself.
    file.descriptor_ = descriptor;
    file.path_ = real;
    file.size_ = size;
    return file;
}

} // namespace engine
