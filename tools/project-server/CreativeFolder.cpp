/*
 * Stores creative files under one root directory and finds them again by link. Storing and finding
 * both put their input through ParseCreativeLink and compare resolved paths with root_, so the
 * constructor makes root_ canonical before anything else uses it. A store writes a dot-named
 * partial file carrying the process id, then renames it; the next construction reads that id to
 * clear the leftovers of processes that have ended.
 */
#include "tools/project-server/CreativeFolder.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <fstream>
#include <stdexcept>

#include <signal.h>
#include <unistd.h>

namespace project_server {
namespace {

// Compares whole path components, so with the root /srv/ads the file /srv/ads2/a.png is refused
// although its text starts the same. The root itself does not count as inside. Both paths must
// already be resolved, since ".." and symbolic links are not interpreted here.
bool IsInside(const std::filesystem::path& file, const std::filesystem::path& root) {
    auto fileParts = file.begin();
    for (auto rootPart = root.begin(); rootPart != root.end(); ++rootPart, ++fileParts) {
        if (fileParts == file.end() || *fileParts != *rootPart) return false;
    }
    return fileParts != file.end();
}

constexpr std::string_view kPartMark = ".part-";

// The process a partial file ".NAME.part-PID" was being written by; none for any other name.
std::optional<pid_t> WriterOf(const std::string& name) {
    // The last mark counts, because the stored name may contain one too: ".a.part-1.part-77" gives
    // 77. A mark below index 2 would leave no name between it and the leading dot.
    const auto mark = name.rfind(kPartMark);
    if (!name.starts_with('.') || mark == std::string::npos || mark < 2) return std::nullopt;
    const std::string_view digits = std::string_view(name).substr(mark + kPartMark.size());
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
    // Zero and negative numbers are refused because kill() takes those as process groups.
    if (error != std::errc() || end != digits.data() + digits.size() || pid <= 0) return std::nullopt;
    return pid;
}

bool IsGone(pid_t pid) {
    // EPERM means the process exists under another user.
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

} // namespace

CreativeFolder::CreativeFolder(std::filesystem::path root) {
    std::filesystem::create_directories(root);
    root_ = std::filesystem::canonical(root);
    RemoveStalePartials();
}

void CreativeFolder::RemoveStalePartials() {
    // A process killed while storing leaves its partial file behind; one still
    // running may be writing it, so only those of processes that are gone go.
    std::error_code error;
    for (const auto& game : std::filesystem::directory_iterator(root_, error)) {
        // is_directory follows symbolic links, so the separate is_symlink test is what keeps the
        // sweep from entering a directory elsewhere.
        if (!game.is_directory(error) || game.is_symlink(error)) continue;
        for (const auto& file : std::filesystem::directory_iterator(game.path(), error)) {
            const auto writer = WriterOf(file.path().filename().string());
            if (!writer || !file.is_regular_file(error) || file.is_symlink(error) || !IsGone(*writer)) continue;
            if (std::filesystem::remove(file.path(), error)) ++removedPartials_;
        }
    }
}

std::string CreativeFolder::Store(int32_t game, std::string_view fileName, std::string_view bytes) {
    const CreativeLink link{game, std::string(fileName)};
    if (const auto parsed = ParseCreativeLink(link.Text()); !parsed)
        throw std::runtime_error("cannot store the creative: " + parsed.Reason());
    const auto folder = root_ / std::to_string(game);
    std::filesystem::create_directories(folder);
    if (!IsInside(std::filesystem::canonical(folder) / link.FileName, root_))
        throw std::runtime_error("the folder of game " + std::to_string(game) +
                                 " leads outside the creatives folder");

    const auto target = folder / link.FileName;
    // In the target's own directory, so the rename replaces the old file in one step. The leading
    // dot keeps Locate from serving it, as CheckFileName refuses such names.
    const auto partial = folder / ("." + link.FileName + std::string(kPartMark) + std::to_string(::getpid()));
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Buffered bytes may fail only when they are flushed, so the stream is tested after this.
        out.flush();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(partial, ignored);
            throw std::runtime_error("cannot write " + target.string());
        }
    }
    std::filesystem::rename(partial, target);
    return link.Text();
}

engine::Result<std::filesystem::path> CreativeFolder::Locate(std::string_view link) const {
    auto parsed = ParseCreativeLink(link);
    if (!parsed) return engine::Failure(parsed.Reason());
    std::error_code error;
    const auto file =
        std::filesystem::canonical(root_ / std::to_string(parsed->Game) / parsed->FileName, error);
    // canonical() needs an existing path, so a missing file ends here.
    if (error) return engine::Failure("no such file");
    if (!IsInside(file, root_)) return engine::Failure("the file lies outside the creatives folder");
    if (!std::filesystem::is_regular_file(file, error)) return engine::Failure("not a file");
    return file;
}

std::string CreativeContentType(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension == ".png") return "image/png";
    if (extension == ".jpg" || extension == ".jpeg") return "image/jpeg";
    if (extension == ".gif") return "image/gif";
    if (extension == ".webp") return "image/webp";
    if (extension == ".mp4") return "video/mp4";
    if (extension == ".webm") return "video/webm";
    return "application/octet-stream";
}

} // namespace project_server
