/*
 * Keeps one table of file system functions for the whole program, filled with the real calls on
 * first use. Code reaches it through CurrentFileSystemCalls, and a ReplacedFileSystemCalls object
 * swaps in another table for as long as it lives.
 */
#include "engine/assets/FileSystemCalls.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace engine {
namespace {

FileSystemCalls& Current() {
    static FileSystemCalls calls = FileSystemCalls::Real();
    return calls;
}

} // namespace

FileSystemCalls FileSystemCalls::Real() {
    return {
        [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); },
        [](int fd, struct stat* info) { return ::fstat(fd, info); },
        [](int fd, void* buffer, size_t size) { return ::read(fd, buffer, size); },
        [](int fd, const void* buffer, size_t size) { return ::write(fd, buffer, size); },
        [](int fd) { return ::fsync(fd); },
        [](int fd) { return ::close(fd); },
        [](const char* from, const char* to) { return std::rename(from, to); },
    };
}

const FileSystemCalls& CurrentFileSystemCalls() {
    return Current();
}

// The table in force is kept before it is overwritten; nested replacements must end in reverse
// order.
ReplacedFileSystemCalls::ReplacedFileSystemCalls(const FileSystemCalls& calls) : previous_(Current()) {
    Current() = calls;
}

ReplacedFileSystemCalls::~ReplacedFileSystemCalls() {
    Current() = previous_;
}

} // namespace engine
