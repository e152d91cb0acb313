// Runs a command beside the real project server, for the end-to-end scenarios
// of the game against it:
//
//     project_server_host SERVER WORK [--admin "COMMAND ARGS"]... [SERVER-FLAGS...] -- survival --server
//     @SERVER@ ...
//
// Starts SERVER as a child process on a free loopback port with its store and
// creatives in WORK (seeded with the demo: --demo --port 0 --db --creatives
// are added), waits for it to say where it serves, and runs the command with
// every "@SERVER@" replaced by the server's address and every "@REFUSED@" by
// a loopback address where nothing listens (a port held bound, so no one
// else takes it). The server's output goes to WORK/server.out and
// WORK/server.log. Each --admin names an admin command of SERVER (its words
// separated by spaces) that changes the demo: the demo is then seeded first
// (seed-demo), the commands run in order on the same store, and the server
// starts without --demo so it serves what they left. When the command ends the server is asked to stop
// (SIGTERM) and must exit 0 within ten seconds; it also gets SIGTERM if this
// launcher dies first.
//
// Exit code: the command's; 2 when the server or the command cannot start;
// 3 when the command passed but the server crashed or did not stop cleanly.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* ServingLine = "project-server: serving the ";

std::vector<char*> Argv(std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (auto& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    return argv;
}

// Starts the server with its output in files; it gets SIGTERM should this process die.
pid_t StartServer(std::vector<std::string> args, const std::filesystem::path& out,
                  const std::filesystem::path& log) {
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child != 0) return child;
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent) _exit(127); // the launcher is gone already
    const int outFd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int logFd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (outFd < 0 || logFd < 0) _exit(127);
    dup2(outFd, STDOUT_FILENO);
    dup2(logFd, STDERR_FILENO);
    auto argv = Argv(args);
    execv(argv[0], argv.data());
    _exit(127);
}

// Runs SERVER with the store's flags and ARGS to its end, its output added to
// the server's files; true on exit code 0.
bool RunAdmin(const std::string& server, const std::filesystem::path& work,
              const std::vector<std::string>& words) {
    std::vector<std::string> args = {server, "--db", (work / "server.db").string(), "--creatives",
                                     (work / "creatives").string()};
    args.insert(args.end(), words.begin(), words.end());
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        const int outFd = open((work / "admin.out").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (outFd < 0) _exit(127);
        dup2(outFd, STDOUT_FILENO);
        dup2(outFd, STDERR_FILENO);
        auto argv = Argv(args);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// The address from the server's "serving" line, once it is written; nothing
// while the server is still seeding or when it has exited.
std::optional<std::string> ServingAddress(const std::filesystem::path& out) {
    std::ifstream file(out);
    std::string line;
    while (std::getline(file, line)) {
        if (!line.starts_with(ServingLine)) continue;
        const auto at = line.find(" on http://");
        if (at == std::string::npos) return std::nullopt;
        std::string address = line.substr(at + 4);
        if (const auto space = address.find(' '); space != std::string::npos) address.resize(space);
        return address;
    }
    return std::nullopt;
}

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A loopback port that is bound but never listens: connecting to it is refused.
class RefusingPort {
public:
    RefusingPort() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (fd_ >= 0 && bind(fd_, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
            getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            port_ = ntohs(address.sin_port);
    }
    ~RefusingPort() {
        if (fd_ >= 0) close(fd_);
    }
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;
    std::string Address() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    int fd_ = -1;
    int port_ = 0;
};

// SIGTERM, then up to ten seconds for a clean exit; SIGKILL after that. True on exit code 0.
bool StopServer(pid_t server) {
    int status = 0;
    if (waitpid(server, &status, WNOHANG) == server) {
        std::fprintf(stderr, "project_server_host: the server ended during the run (status %d)\n", status);
        return false;
    }
    kill(server, SIGTERM);
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < deadline) {
        if (waitpid(server, &status, WNOHANG) == server) {
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
            std::fprintf(stderr, "project_server_host: the server stopped with status %d\n", status);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(server, SIGKILL);
    waitpid(server, &status, 0);
    std::fprintf(stderr, "project_server_host: the server did not stop within 10 s of SIGTERM\n");
    return false;
}

void Replace(std::string& text, const std::string& marker, const std::string& value) {
    for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + value.size()))
        text.replace(at, marker.size(), value);
}

} // namespace

int main(int argc, char** argv) {
    int separator = 3;
    while (separator < argc && std::string(argv[separator]) != "--")
        ++separator;
    if (argc < 3 || separator + 1 >= argc) {
        std::fprintf(stderr,
                     "usage: project_server_host SERVER WORK [SERVER-FLAGS...] -- COMMAND [ARGS...]\n");
        return 2;
    }
    const std::filesystem::path work = argv[2];
    std::error_code error;
    std::filesystem::create_directories(work, error);
    if (error) {
        std::fprintf(stderr, "project_server_host: cannot make %s: %s\n", work.c_str(),
                     error.message().c_str());
        return 2;
    }
    std::vector<std::string> serverArgs = {
        argv[1],  "--db", (work / "server.db").string(), "--creatives", (work / "creatives").string(),
        "--port", "0"};
    std::vector<std::vector<std::string>> adminCommands;
    for (int i = 3; i < separator; ++i) {
        if (std::string(argv[i]) == "--admin" && i + 1 < separator) {
            adminCommands.push_back(Words(argv[++i]));
        } else {
            serverArgs.emplace_back(argv[i]);
        }
    }
    if (adminCommands.empty()) {
        serverArgs.emplace_back("--demo");
    } else {
        adminCommands.insert(adminCommands.begin(), {"seed-demo"});
        for (const auto& words : adminCommands) {
            if (!RunAdmin(argv[1], work, words)) {
                std::fprintf(stderr, "project_server_host: the admin command '%s' failed:\n%s",
                             words[0].c_str(), ReadAll(work / "admin.out").c_str());
                return 2;
            }
        }
    }
    const auto out = work / "server.out";
    const auto log = work / "server.log";
    // An earlier run's output would give its address before this server truncates the file.
    std::filesystem::remove(out, error);
    std::filesystem::remove(log, error);
    const pid_t server = StartServer(serverArgs, out, log);
    if (server < 0) {
        std::fprintf(stderr, "project_server_host: cannot start %s\n", argv[1]);
        return 2;
    }

    // Seeding the demo draws pictures (and with ffmpeg, videos) first.
    std::optional<std::string> address;
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    while (!(address = ServingAddress(out))) {
        int status = 0;
        if (waitpid(server, &status, WNOHANG) == server || Clock::now() > deadline) {
            if (Clock::now() > deadline) {
                kill(server, SIGKILL);
                waitpid(server, &status, 0);
            }
            std::fprintf(stderr, "project_server_host: the server did not start:\n%s%s", ReadAll(out).c_str(),
                         ReadAll(log).c_str());
            return 2;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

    const RefusingPort refusing;
    std::vector<std::string> command;
    for (int i = separator + 1; i < argc; ++i) {
        std::string arg = argv[i];
        Replace(arg, "@SERVER@", *address);
        Replace(arg, "@REFUSED@", refusing.Address());
        command.push_back(std::move(arg));
    }
    auto commandArgv = Argv(command);
    pid_t child = 0;
    int code = 2;
    if (posix_spawn(&child, commandArgv[0], nullptr, nullptr, commandArgv.data(), environ) == 0) {
        int status = 0;
        if (waitpid(child, &status, 0) == child && WIFEXITED(status)) code = WEXITSTATUS(status);
    } else {
        std::fprintf(stderr, "project_server_host: cannot start %s\n", commandArgv[0]);
    }
    const bool stoppedCleanly = StopServer(server);
    if (!stoppedCleanly) std::fprintf(stderr, "%s", ReadAll(log).c_str());
    return code == 0 && !stoppedCleanly ? 3 : code;
}
