// Runs a command beside a small HTTP server on the loopback address, for the
// end-to-end scenarios that need the project server and the region lookup:
//
//     scenario_host ROUTES.json -- survival --server @SERVER@ --eea-lookup @SERVER@ ...
//
// ROUTES.json maps "METHOD /path" to the reply body ({"GET /x": "text"}).
// Every "@SERVER@" in the command becomes the server's address. The exit code
// is the command's (2 when the server or the command cannot start). A path
// without a route answers 404.

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

int main(int argc, char** argv) {
    if (argc < 4 || std::string(argv[2]) != "--") {
        std::fprintf(stderr, "usage: scenario_host ROUTES.json -- COMMAND [ARGS...]\n");
        return 2;
    }
    std::ifstream file(argv[1]);
    const auto routes = nlohmann::json::parse(file, nullptr, false);
    if (!routes.is_object()) {
        std::fprintf(stderr, "scenario_host: %s is not a JSON object of routes\n", argv[1]);
        return 2;
    }
    std::map<std::string, std::string> replies;
    for (const auto& [route, body] : routes.items())
        replies[route] = body.get<std::string>();

    httplib::Server server;
    const auto answer = [&replies](const httplib::Request& req, httplib::Response& res) {
        const auto found = replies.find(req.method + " " + req.path);
        if (found == replies.end()) {
            res.status = 404;
            return;
        }
        res.set_content(found->second, "text/plain");
    };
    server.Get(".*", answer);
    server.Post(".*", answer);
    const int port = server.bind_to_any_port("127.0.0.1");
    if (port <= 0) {
        std::fprintf(stderr, "scenario_host: no loopback port could be bound\n");
        return 2;
    }
    std::thread serving([&server] { server.listen_after_bind(); });
    while (!server.is_running())
        std::this_thread::yield();

    const std::string address = "http://127.0.0.1:" + std::to_string(port);
    std::vector<std::string> args;
    for (int i = 3; i < argc; ++i) {
        std::string arg = argv[i];
        for (size_t at = arg.find("@SERVER@"); at != std::string::npos; at = arg.find("@SERVER@"))
            arg.replace(at, 8, address);
        args.push_back(std::move(arg));
    }
    std::vector<char*> command;
    for (auto& arg : args)
        command.push_back(arg.data());
    command.push_back(nullptr);

    pid_t child = 0;
    int code = 2;
    if (posix_spawn(&child, command[0], nullptr, nullptr, command.data(), environ) == 0) {
        int status = 0;
        if (waitpid(child, &status, 0) == child && WIFEXITED(status)) code = WEXITSTATUS(status);
    } else {
        std::fprintf(stderr, "scenario_host: cannot start %s\n", command[0]);
    }
    server.stop();
    serving.join();
    return code;
}
