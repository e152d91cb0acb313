/*
 * Writes the new contents to a temporary file beside the target, then renames it into place. Each
 * step runs only if those before it succeeded, and the first error is the one reported. Up to the
 * rename, a failure removes the temporary and leaves the target alone; after it, only the folder
 * flush can still fail. Writing, flushing, closing and renaming go through a FileSystemCalls
 * table, while creating and removing the temporary do not.
 */
#include "engine/services/AtomicFile.h"

#include "engine/assets/FileSystemCalls.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace engine {
namespace {

// Reads errno, so it must be called straight after the call that failed, before another one can
// change it.
std::string Reason(std::string_view what, const std::filesystem::path& path) {
    return fmt::format("{} '{}': {}", what, path.string(), std::strerror(errno));
}

bool WriteAll(const FileSystemCalls& calls, int fd, std::string_view contents) {
    const char* data = contents.data();
    size_t left = contents.size();
    while (left > 0) {
        // One call may take only part of the data, so the loop goes on from where it stopped. A
        // signal's interruption (EINTR) is retried.
        const ssize_t written = calls.Write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

// A writer killed between creating its temporary file and renaming it leaves
// the temporary behind; each file has one writer, so any left over is stale.
void RemoveStaleTemporaries(const std::filesystem::path& folder, const std::string& prefix) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        // The 6 is the length of the XXXXXX that mkstemp fills in. For the prefix "a.json.tmp-",
        // "a.json.tmp-x1Y2z3" is removed and "a.json.tmp-old" is kept.
        if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0) {
            std::filesystem::remove(entry.path(), ec);
        }
    }
}

// Makes the rename durable: it is on disk only once the folder entry is.
Status FlushFolder(const FileSystemCalls& calls, const std::filesystem::path& folder) {
    const int dir = calls.Open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (dir < 0) return Failure(Reason("the new file is in place, but cannot open the folder", folder));
    std::string error;
    if (calls.Fsync(dir) != 0 && errno != EINVAL)
        error = Reason("the new file is in place, but cannot flush the folder", folder);
    calls.Close(dir);
    if (!error.empty()) return Failure(std::move(error));
    return Ok();
}

} // namespace

Status WriteFileAtomically(const std::filesystem::path& file, std::string_view contents, bool* replaced) {
    const FileSystemCalls& calls = CurrentFileSystemCalls();
    if (replaced) *replaced = false;
    const std::filesystem::path folder =
        file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    RemoveStaleTemporaries(folder, file.filename().string() + ".tmp-");
    std::string pattern = (folder / (file.filename().string() + ".tmp-XXXXXX")).string();
    // Replaces the X's inside pattern itself, so pattern holds the real name only after this call.
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) return Failure(Reason("cannot create a temporary file beside", file));
    const std::filesystem::path temporary = pattern;

    std::string error;
    if (!WriteAll(calls, fd, contents)) {
        error = Reason("cannot write", temporary);
    } else if (calls.Fsync(fd) != 0) {
        error = Reason("cannot flush", temporary);
    }
    // Closed even when the write failed, so the descriptor does not leak, but a close error does
    // not hide an earlier one.
    if (calls.Close(fd) != 0 && error.empty()) error = Reason("cannot close", temporary);
    if (error.empty() && calls.Rename(temporary.c_str(), file.c_str()) != 0)
        error = Reason("cannot replace", file);
    if (!error.empty()) {
        ::unlink(temporary.c_str());
        return Failure(std::move(error));
    }
    // Set before the folder is flushed, because a failure there still leaves the new contents in
    // place.
    if (replaced) *replaced = true;
    return FlushFolder(calls, folder);
}

} // namespace engine
