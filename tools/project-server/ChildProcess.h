#pragma once
// Starts another program with an argument list (never through a shell, so no
// argument is ever read as shell syntax), optionally reading what it prints.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace project_server {

// The program's path when `name` is found on PATH (or is itself a path to an
// executable file).
std::optional<std::filesystem::path> FindProgram(std::string_view name);

class ChildProcess {
public:
    enum class Output { Discard, Capture, Inherit };
    // Throws std::runtime_error when the program cannot be started.
    ChildProcess(const std::vector<std::string>& arguments, Output output);
    ~ChildProcess(); // a child still running is killed and reaped
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // One line of what the child printed (standard output and error
    // together), without its newline; none once the child closed its output.
    std::optional<std::string> ReadLine();
    // Everything the child prints until it closes its output.
    std::string ReadAll();
    void Signal(int signal);
    // The exit code (128 + the signal when a signal ended it).
    int Wait();
    pid_t Id() const { return pid_; }

private:
    pid_t pid_ = -1;
    int output_ = -1;
    std::string buffer_;
    bool reaped_ = false;
    int status_ = 0;
};

// Runs the program to its end; its exit code. `output` receives what it printed.
int RunProgram(const std::vector<std::string>& arguments, std::string* output = nullptr);

} // namespace project_server
