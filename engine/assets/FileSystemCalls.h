#pragma once
// The system calls through which files are read whole (Resources.h) and
// replaced atomically (AtomicFile.h). The game always uses the real ones.
// Tests put others in place to make one call fail the way a failing disk, a
// permission problem or a full descriptor table would: failures no test can
// arrange with real files, not least because the tests run as root.

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>

namespace engine {

struct FileSystemCalls {
    int (*Open)(const char* path, int flags, mode_t mode);
    int (*Fstat)(int fd, struct stat* info);
    ssize_t (*Read)(int fd, void* buffer, size_t size);
    ssize_t (*Write)(int fd, const void* buffer, size_t size);
    int (*Fsync)(int fd);
    int (*Close)(int fd);
    int (*Rename)(const char* from, const char* to);

    // The operating system's own.
    static FileSystemCalls Real();
};

const FileSystemCalls& CurrentFileSystemCalls();

// Puts other calls in place for its lifetime, then the previous ones back.
class ReplacedFileSystemCalls {
public:
    explicit ReplacedFileSystemCalls(const FileSystemCalls& calls);
    ~ReplacedFileSystemCalls();
    ReplacedFileSystemCalls(const ReplacedFileSystemCalls&) = delete;
    ReplacedFileSystemCalls& operator=(const ReplacedFileSystemCalls&) = delete;

private:
    FileSystemCalls previous_;
};

} // namespace engine
