/*
 * Turns relative resource and asset paths into file contents, or into a problem kind with a phrase
 * that completes a sentence about the file. LoadText and LoadAssetText put the path through
 * IsSafeRelativePath, then hand the joined path to ReadWholeFile, which opens, examines, reads and
 * closes it through the current FileSystemCalls. Type and size are tested on the open descriptor,
 * so they describe the very file that is read even if the path is replaced meanwhile.
 */
#include "engine/assets/Resources.h"

#include "engine/assets/FileSystemCalls.h"

#include <fmt/format.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

namespace engine {
namespace {

FileRead Failed(FileProblem problem, std::string reason) {
    return Failure(problem, std::move(reason));
}

FileRead TooLarge(std::uintmax_t size, std::uintmax_t limit) {
    return Failed(FileProblem::TooLarge,
                  fmt::format("is {} bytes, more than the {} bytes allowed", size, limit));
}

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "something else";
}

// Reads to the end: the size the file had when examined is only a hint, as
// the file may grow or shrink meanwhile.
FileRead ReadAll(const FileSystemCalls& calls, int fd, size_t expected, std::uintmax_t limit) {
    std::string text;
    text.reserve(expected);
    std::array<char, 64 * 1024> buffer{};
    while (true) {
        const ssize_t got = calls.Read(fd, buffer.data(), buffer.size());
        if (got < 0) {
            if (errno == EINTR) continue;
            return Failed(FileProblem::Unreadable, fmt::format("cannot be read: {}", std::strerror(errno)));
        }
        if (got == 0) break;
        text.append(buffer.data(), static_cast<size_t>(got));
        // Tested after each block, because the file may outgrow the size examined at the start.
        // The text can pass the limit by up to one 65,536-byte buffer before the read is given up,
        // and the size reported is what was read so far, not the file's length. Exactly `limit`
        // bytes are accepted.
        if (text.size() > limit) return TooLarge(text.size(), limit);
    }
    return text;
}

FileRead OutsideTheFolder() {
    return Failed(FileProblem::Missing, "is not a path inside the folder");
}

} // namespace

Resources::Resources(std::filesystem::path assetsRoot) : root_(std::move(assetsRoot)) {}

bool Resources::IsSafeRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
    // A C string ends at its first NUL, so the path opened would be shorter than the one checked
    // here.
    if (path.find('\0') != std::string_view::npos) return false;
    // Compared part by part: "a..b/c" passes, while "a/../b" is refused although it would stay
    // inside.
    for (const auto& part : std::filesystem::path(std::string(path))) {
        if (part == "..") return false;
    }
    return true;
}

std::optional<std::filesystem::path>
Resources::Find(std::string_view resourcePath, std::initializer_list<std::string_view> extensions) const {
    if (!IsSafeRelativePath(resourcePath)) return std::nullopt;
    const auto base = ResourcesRoot() / std::string(resourcePath);
    std::error_code ec;
    for (auto extension : extensions) {
        auto candidate = base;
        // Appended, not substituted: "Menu.v2" with ".json" looks for "Menu.v2.json".
        candidate += std::string(extension);
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

FileRead Resources::LoadText(std::string_view resourcePath) const {
    // Find answers none both for a refused path and for an absent file, so the path is checked
    // here first to give each its own reason.
    if (!IsSafeRelativePath(resourcePath)) return OutsideTheFolder();
    auto file = Find(resourcePath, {".json"});
    if (!file) return Failed(FileProblem::Missing, "does not exist");
    return ReadWholeFile(*file, RecordFileLimit);
}

FileRead Resources::LoadAssetText(std::string_view relativePath) const {
    if (!IsSafeRelativePath(relativePath)) return OutsideTheFolder();
    return ReadWholeFile(root_ / std::string(relativePath), NoFileLimit);
}

FileRead ReadWholeFile(const std::filesystem::path& file, std::uintmax_t limit) {
    const FileSystemCalls& calls = CurrentFileSystemCalls();
    FileRead result = Failed(FileProblem::Unreadable, "was not read");
    // Non-blocking, so opening a FIFO returns at once; it is refused below.
    const int fd = calls.Open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0);
    if (fd < 0) {
        if (errno == ENOENT) return Failed(FileProblem::Missing, "does not exist");
        return Failed(FileProblem::Unreadable, fmt::format("cannot be opened: {}", std::strerror(errno)));
    }
    struct stat info {};
    // From here each outcome goes into `result` instead of returning, so the one Close below
    // serves them all; errno is turned into text before Close can change it.
    if (calls.Fstat(fd, &info) != 0) {
        result = Failed(FileProblem::Unreadable, fmt::format("cannot be examined: {}", std::strerror(errno)));
    } else if (!S_ISREG(info.st_mode)) {
        result =
            Failed(FileProblem::NotRegular, fmt::format("is {}, not a regular file", KindOf(info.st_mode)));
    } else if (static_cast<std::uintmax_t>(info.st_size) > limit) {
        result = TooLarge(static_cast<std::uintmax_t>(info.st_size), limit);
    } else {
        result = ReadAll(calls, fd, static_cast<size_t>(info.st_size), limit);
    }
    calls.Close(fd);
    return result;
}

std::optional<std::string> ReadFileText(const std::filesystem::path& file, std::uintmax_t limit) {
    FileRead read = ReadWholeFile(file, limit);
    if (!read) return std::nullopt;
    return std::move(read).Value();
}

} // namespace engine
