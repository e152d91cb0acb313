// What the HTTP client costs a frame in which no reply is due: with nothing
// pending (a frame of almost every session), and with eight requests sent to
// a loopback server that accepts connections and never answers, so every
// poll finds libcurl's sockets with nothing to read. Measured as the poll
// alone and as a whole frame of an otherwise empty world. Each must stay
// under 20 us, an absolute budget rather than a ratio: the poll runs in every
// frame, and a phone's 60 Hz frame is 16.7 ms.

#include "bench/BenchSupport.h"

#include "engine/services/private/CurlTransport.h"
#include "engine/services/EngineServices.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <string>

namespace bench {
namespace {

constexpr int kWaiting = 8;
constexpr double kBudget = 20e-6;

// A listening socket that is never accepted from: the kernel completes the
// connections and takes the requests into its buffers, and no reply comes.
class SilentServer {
public:
    SilentServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        ok_ = fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
              ::listen(fd_, 64) == 0 &&
              ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0;
        port_ = ntohs(address.sin_port);
    }
    ~SilentServer() {
        if (fd_ >= 0) ::close(fd_);
    }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;
    bool Ok() const { return ok_; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/never"; }

private:
    int fd_ = -1;
    int port_ = 0;
    bool ok_ = false;
};

// An engine on libcurl with `waiting` requests sent and nothing answered.
struct WaitingEngine {
    explicit WaitingEngine(int waiting) {
        auto curl = std::make_shared<engine::CurlTransport>();
        transport = curl.get();
        auto options = ScratchOptions();
        options.Platform.Transport = std::move(curl);
        engine = std::make_unique<engine::Engine>(std::move(options));
        for (int i = 0; i < waiting && server.Ok(); ++i)
            requests.push_back(engine->Services().Http().Get(server.Url()));
        // Let every transfer connect and send, so the timed polls only find sockets with nothing to read.
        for (int i = 0; i < 50; ++i) {
            transport->WaitForActivity(1);
            engine->Step(kFrameDelta);
        }
    }
    bool Ready() const {
        if (!server.Ok() || engine->Services().Http().Pending() != requests.size()) return false;
        for (const auto& request : requests) {
            if (request->IsDone()) return false;
        }
        return true;
    }

    SilentServer server;
    engine::CurlTransport* transport = nullptr;
    std::unique_ptr<engine::Engine> engine;
    std::vector<std::shared_ptr<engine::HttpRequest>> requests;
};

void PollNothingPending(benchmark::State& state) {
    WaitingEngine setup(0);
    if (!NoEngineErrors(state)) return;
    engine::HttpClient& http = setup.engine->Services().Http();
    double now = 0.0;
    for (auto _ : state) {
        http.Poll(now += kFrameDelta);
        benchmark::ClobberMemory();
    }
}

void PollWaiting(benchmark::State& state) {
    WaitingEngine setup(kWaiting);
    if (!setup.Ready() || !NoEngineErrors(state)) {
        state.SkipWithError("the requests did not reach the silent server, or one ended");
        return;
    }
    engine::HttpClient& http = setup.engine->Services().Http();
    double now = setup.engine->GetTime().RealTime();
    for (auto _ : state) {
        http.Poll(now += kFrameDelta);
        benchmark::ClobberMemory();
    }
    if (!setup.Ready()) state.SkipWithError("a request ended while being timed");
}

void FrameWaiting(benchmark::State& state) {
    WaitingEngine setup(kWaiting);
    if (!setup.Ready() || !NoEngineErrors(state)) {
        state.SkipWithError("the requests did not reach the silent server, or one ended");
        return;
    }
    for (auto _ : state) {
        setup.engine->Step(kFrameDelta);
        benchmark::ClobberMemory();
    }
    if (!setup.Ready()) state.SkipWithError("a request ended while being timed");
}

} // namespace

void RegisterHttpPoll() {
    benchmark::RegisterBenchmark("HttpPoll/NothingPending", PollNothingPending);
    benchmark::RegisterBenchmark("HttpPoll/EightWaiting", PollWaiting);
    benchmark::RegisterBenchmark("HttpPoll/EmptyFrameEightWaiting", FrameWaiting);
    AddGoal({"http_poll_nothing_pending", "HttpPoll/NothingPending", kBudget});
    AddGoal({"http_poll_eight_waiting", "HttpPoll/EightWaiting", kBudget});
    AddGoal({"http_empty_frame_eight_waiting", "HttpPoll/EmptyFrameEightWaiting", kBudget});
}

} // namespace bench
