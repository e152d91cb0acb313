// The engine's HTTP client against the curl program on the same loopback
// server in the same run: 200 GETs of a small constant reply, at most 16 in
// flight, the engine's requests polled once per frame (the frame waits for
// socket activity in place of drawing, as a window's frame would spend its
// time presenting). Goal: the engine at least 0.8x curl's throughput, that is
// its wall time at most 1.25x that of `curl --parallel`. curl's time includes
// starting its process; HttpFetch/CurlOneRequest shows what that costs.

#include "bench/BenchSupport.h"

#include "engine/services/private/CurlTransport.h"
#include "engine/services/EngineServices.h"

#include <httplib.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace bench {
namespace {

constexpr int kRequests = 200;
constexpr int kAtOnce = 16;
const std::string kReply(256, 'x');

// A cpp-httplib server on the loopback address answering every GET with the
// same small reply, counting what it served. Enough worker threads that every
// kept-alive connection of a run is served at once.
class ConstantServer {
public:
    ConstantServer() {
        server_.new_task_queue = [] { return new httplib::ThreadPool(2 * kAtOnce + 4); };
        server_.set_keep_alive_max_count(10 * kRequests);
        // Small replies on kept-alive connections otherwise wait out delayed acknowledgements.
        server_.set_tcp_nodelay(true);
        server_.Get(R"(/r\d+)", [this](const httplib::Request&, httplib::Response& response) {
            ++served_;
            response.set_content(kReply, "text/plain");
        });
        server_.set_socket_options([this](socket_t socket) {
            int yes = 1;
            ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
            listening_ = socket;
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        // The library listens with a queue of 5: sixteen connections opened at
        // once overflow it, and a dropped handshake is retried only after the
        // kernel's first one-second timeout, for either client. Listening again
        // only lengthens the queue.
        if (listening_ >= 0) ::listen(listening_, 128);
        if (port_ > 0) thread_ = std::thread([this] { server_.listen_after_bind(); });
        // The socket is bound, so early connections wait in its backlog; this only keeps the first timing
        // clean.
        for (int i = 0; i < 2000 && port_ > 0 && !server_.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~ConstantServer() {
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }
    ConstantServer(const ConstantServer&) = delete;
    ConstantServer& operator=(const ConstantServer&) = delete;
    bool Ok() const { return port_ > 0; }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    long Served() const { return served_.load(); }

private:
    httplib::Server server_;
    std::thread thread_;
    std::atomic<long> served_{0};
    int port_ = -1;
    socket_t listening_ = -1;
};

ConstantServer& Server() {
    static ConstantServer server;
    return server;
}

void EngineFetch(benchmark::State& state) {
    auto options = ScratchOptions();
    options.Platform.Transport = std::make_shared<engine::CurlTransport>();
    engine::Engine engine(std::move(options));
    engine::HttpClient& http = engine.Services().Http();
    ConstantServer& server = Server();
    if (!server.Ok()) {
        state.SkipWithError("the loopback server did not start");
        return;
    }
    for (auto _ : state) {
        const long servedBefore = server.Served();
        std::vector<std::shared_ptr<engine::HttpRequest>> inFlight;
        int started = 0, done = 0, failed = 0;
        while (done < kRequests) {
            while (started < kRequests && static_cast<int>(inFlight.size()) < kAtOnce)
                inFlight.push_back(http.Get(server.Base() + "/r" + std::to_string(++started)));
            http.WaitForReplies(5);
            engine.Step(kFrameDelta);
            std::erase_if(inFlight, [&](const std::shared_ptr<engine::HttpRequest>& request) {
                if (!request->IsDone()) return false;
                ++done;
                failed += !request->Succeeded() || request->Text() != kReply;
                return true;
            });
        }
        if (failed > 0 || server.Served() - servedBefore != kRequests) {
            state.SkipWithError("a request failed or the server did not serve every one");
            return;
        }
    }
    if (!NoEngineErrors(state)) return;
}

// Runs curl on `count` URLs with at most kAtOnce transfers at once; its output goes nowhere.
bool RunCurl(int count) {
    const std::string urls = Server().Base() + "/r[1-" + std::to_string(count) + "]";
    const std::string atOnce = std::to_string(kAtOnce);
    std::vector<std::string> args = {SURVIVAL_CURL, "-q",         "--silent",       "--fail", "--noproxy",
                                     "*",           "--parallel", "--parallel-max", atOnce,   urls};
    std::vector<char*> argv;
    for (auto& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void CurlFetch(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    if (!Server().Ok()) {
        state.SkipWithError("the loopback server did not start");
        return;
    }
    for (auto _ : state) {
        const long servedBefore = Server().Served();
        if (!RunCurl(count) || Server().Served() - servedBefore != count) {
            state.SkipWithError("curl failed or the server did not serve every request");
            return;
        }
    }
}

} // namespace

void RegisterHttpFetch() {
    benchmark::RegisterBenchmark("HttpFetch/Engine200", EngineFetch)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("HttpFetch/CurlParallel200", CurlFetch)
        ->Arg(kRequests)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("HttpFetch/CurlOneRequest", CurlFetch)
        ->Arg(1)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    AddRatio({"http_engine_vs_curl_parallel_200", "HttpFetch/Engine200/real_time",
              "HttpFetch/CurlParallel200/200/real_time", 1.25});
}

} // namespace bench
