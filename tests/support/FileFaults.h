#pragma once
// One failing system call under the file code (engine/assets/FileSystemCalls.h),
// for as long as an InjectedFileFault lives: the named call fails with the
// given error number, every other call is the real one. Tests run as root, so
// permissions cannot make a real file unreadable; this can, and it can also
// fail a read or a folder's flush the way a failing disk does.

#include "engine/assets/FileSystemCalls.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <ostream>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace test {

struct FileFault {
    const char* Name;         // for the test's name
    std::string Call;         // "Open", "Fstat", "Read", "Write", "Fsync", "Close" or "Rename"
    int Errno = EIO;          // what the call fails with
    bool FoldersOnly = false; // Open and Fsync: only on a folder (the atomic write's last step)
    std::string PathEnd;      // Open and Rename: only for paths that end so (empty: any)
};

inline void PrintTo(const FileFault& fault, std::ostream* out) {
    *out << fault.Name;
}

class InjectedFileFault {
public:
    explicit InjectedFileFault(FileFault fault) : replaced_(Calls()) {
        Active() = std::move(fault);
        Fired() = 0;
    }
    ~InjectedFileFault() { Active() = FileFault{}; }
    InjectedFileFault(const InjectedFileFault&) = delete;
    InjectedFileFault& operator=(const InjectedFileFault&) = delete;

    // How many calls were failed.
    static int Count() { return Fired(); }

private:
    static FileFault& Active() {
        static FileFault fault;
        return fault;
    }
    static int& Fired() {
        static int fired = 0;
        return fired;
    }
    static bool EndsWith(std::string_view text, std::string_view end) {
        return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
    }
    static bool IsFolder(int fd) {
        struct stat info {};
        return ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
    }
    static bool IsFolder(const char* path) {
        struct stat info {};
        return ::stat(path, &info) == 0 && S_ISDIR(info.st_mode);
    }
    // The path a descriptor was opened with, as the kernel names it.
    static std::string PathOf(int fd) {
        char buffer[4096];
        const std::string link = "/proc/self/fd/" + std::to_string(fd);
        const ssize_t length = ::readlink(link.c_str(), buffer, sizeof buffer);
        return length > 0 ? std::string(buffer, static_cast<size_t>(length)) : std::string();
    }
    // True when the call should fail now; sets errno for it.
    static bool Fails(std::string_view call, const char* path = nullptr, int fd = -1) {
        const FileFault& fault = Active();
        if (fault.Call != call) return false;
        if (!fault.PathEnd.empty() && !EndsWith(path ? std::string(path) : PathOf(fd), fault.PathEnd))
            return false;
        if (fault.FoldersOnly && !(path ? IsFolder(path) : IsFolder(fd))) return false;
        ++Fired();
        errno = fault.Errno;
        return true;
    }
    static engine::FileSystemCalls Calls() {
        static const engine::FileSystemCalls real = engine::FileSystemCalls::Real();
        return {
            [](const char* path, int flags, mode_t mode) {
                return Fails("Open", path) ? -1 : real.Open(path, flags, mode);
            },
            [](int fd, struct stat* info) { return Fails("Fstat", nullptr, fd) ? -1 : real.Fstat(fd, info); },
            [](int fd, void* buffer, size_t size) -> ssize_t {
                return Fails("Read", nullptr, fd) ? -1 : real.Read(fd, buffer, size);
            },
            [](int fd, const void* buffer, size_t size) -> ssize_t {
                return Fails("Write", nullptr, fd) ? -1 : real.Write(fd, buffer, size);
            },
            [](int fd) { return Fails("Fsync", nullptr, fd) ? -1 : real.Fsync(fd); },
            [](int fd) {
                // A failed close still releases the descriptor, as on Linux.
                const bool fail = Fails("Close", nullptr, fd);
                const int result = real.Close(fd);
                if (!fail) return result;
                errno = Active().Errno;
                return -1;
            },
            [](const char* from, const char* to) { return Fails("Rename", to) ? -1 : real.Rename(from, to); },
        };
    }

    engine::ReplacedFileSystemCalls replaced_;
};

} // namespace test
