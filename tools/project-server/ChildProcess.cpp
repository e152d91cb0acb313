/*
 * Spawns a program with posix_spawnp, reads its output through a pipe and collects its exit
 * status. The constructor starts the child, ReadLine and ReadAll drain the pipe through a shared
 * buffer, and Wait reaps the child once and remembers the status. With captured output, read to
 * the end before calling Wait: a child blocked on a full pipe does not exit. The object owns both
 * the process and the read end of the pipe, and the destructor gives up both.
 */
#include "tools/project-server/ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace project_server {

std::optional<std::filesystem::path> FindProgram(std::string_view name) {
    if (name.find('/') != std::string_view::npos) {
        if (::access(std::string(name).c_str(), X_OK) == 0) return std::filesystem::path(name);
        return std::nullopt;
    }
    const char* path = std::getenv("PATH");
    // This fixed list stands in when PATH is not set at all.
    std::string_view folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (!folders.empty()) {
        const auto colon = folders.find(':');
        std::string_view folder = folders.substr(0, colon);
        folders = colon == std::string_view::npos ? std::string_view() : folders.substr(colon + 1);
        // An empty PATH entry is skipped, not taken as the current directory.
        if (folder.empty()) continue;
        std::filesystem::path candidate = std::filesystem::path(folder) / name;
        std::error_code error;
        // The regular-file test is needed because a directory can pass the X_OK check too.
        if (std::filesystem::is_regular_file(candidate, error) && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return std::nullopt;
}

ChildProcess::ChildProcess(const std::vector<std::string>& arguments, Output output) {
    if (arguments.empty()) throw std::runtime_error("no program to start");
    std::vector<char*> argv;
    // The pointers borrow from the caller's strings, which outlive the spawn call; the null at the
    // end marks where the list stops.
    for (const auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int pipeEnds[2] = {-1, -1};
    if (output == Output::Capture) {
        // Close-on-exec keeps the original pipe ends out of started programs, while the copies
        // made by dup2 stay open. A stray write end held by another child would keep the reader
        // from seeing the end of output.
        if (::pipe2(pipeEnds, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    } else if (output == Output::Discard) {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }
    // In every output mode the child reads end-of-file at once and cannot take the server's own
    // input.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    const int result = ::posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its write end, or read() would wait forever after the child has exited.
    if (pipeEnds[1] >= 0) ::close(pipeEnds[1]);
    // posix_spawnp returns the error number itself, so strerror gets the result and not errno.
    if (result != 0) {
        if (pipeEnds[0] >= 0) ::close(pipeEnds[0]);
        throw std::runtime_error("cannot start " + arguments.front() + ": " + std::strerror(result));
    }
    // Stays -1 unless output is captured; ReadLine then reports no lines.
    output_ = pipeEnds[0];
}

ChildProcess::~ChildProcess() {
    // Killing comes first so that Wait cannot hang on a program that would run on; reaping leaves
    // no zombie behind.
    if (!reaped_ && pid_ > 0) {
        ::kill(pid_, SIGKILL);
        Wait();
    }
    if (output_ >= 0) ::close(output_);
}

// Serves lines from the buffer and reads more only when no newline is in it. If the child prints
// "a\nb" and exits, the calls give "a", then "b", then none.
std::optional<std::string> ChildProcess::ReadLine() {
    for (;;) {
        if (auto newline = buffer_.find('\n'); newline != std::string::npos) {
            std::string line = buffer_.substr(0, newline);
            buffer_.erase(0, newline + 1);
            return line;
        }
        if (output_ < 0) break;
        char chunk[4096];
        const ssize_t got = ::read(output_, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        // End of output and a read error are treated alike: the pipe is closed, and what is
        // already buffered is still handed out.
        if (got <= 0) {
            ::close(output_);
            output_ = -1;
            break;
        }
        buffer_.append(chunk, static_cast<size_t>(got));
    }
    if (buffer_.empty()) return std::nullopt;
    std::string rest = std::move(buffer_);
    buffer_.clear();
    return rest;
}

// Puts a newline after each line, so a last line printed without one gains it.
std::string ChildProcess::ReadAll() {
    std::string all;
    while (auto line = ReadLine())
        all += *line + "\n";
    return all;
}

void ChildProcess::Signal(int signal) {
    // Once reaped, the process id may belong to another process, so nothing is sent.
    if (!reaped_ && pid_ > 0) ::kill(pid_, signal);
}

// Can be called again: later calls work from the stored status. A child ended by SIGKILL, signal
// 9, gives 128 + 9 = 137.
int ChildProcess::Wait() {
    if (!reaped_) {
        while (::waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
        }
        reaped_ = true;
    }
    if (WIFEXITED(status_)) return WEXITSTATUS(status_);
    if (WIFSIGNALED(status_)) return 128 + WTERMSIG(status_);
    return -1;
}

int RunProgram(const std::vector<std::string>& arguments, std::string* output) {
    ChildProcess child(arguments, output ? ChildProcess::Output::Capture : ChildProcess::Output::Discard);
    if (output) *output = child.ReadAll();
    return child.Wait();
}

} // namespace project_server
