// The engine's HTTP client against libcurl's multi interface used directly,
// in the same process, on the same loopback server in the same run: 200 GETs
// of a small constant reply, at most 16 in flight, a fresh easy handle per
// request as the engine makes. The engine's requests are polled once per
// frame (the frame waits for socket activity in place of drawing, as a
// window's frame would spend its time presenting); the baseline polls the
// same way with the same 5 ms wait. Goal: at most 1.1x its wall time.

#include "bench/BenchSupport.h"

#include "engine/services/private/CurlTransport.h"
#include "engine/services/EngineServices.h"

#include <httplib.h>

#include <curl/curl.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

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

// What a program using libcurl directly would do for the same work: one
// multi handle kept for the run (as the engine keeps its own, so both reuse
// kept-alive connections), a fresh easy handle per request, at most kAtOnce
// at once, each reply's body collected and its status checked.
struct DirectTransfer {
    CURL* Easy = nullptr;
    std::string Body;
};

size_t CollectBody(char* data, size_t size, size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

void LibcurlMulti(benchmark::State& state) {
    ConstantServer& server = Server();
    if (!server.Ok()) {
        state.SkipWithError("the loopback server did not start");
        return;
    }
    curl_global_init(CURL_GLOBAL_DEFAULT);
    CURLM* multi = curl_multi_init();
    for (auto _ : state) {
        const long servedBefore = server.Served();
        std::vector<std::unique_ptr<DirectTransfer>> inFlight;
        int started = 0, done = 0, failed = 0;
        while (done < kRequests) {
            while (started < kRequests && static_cast<int>(inFlight.size()) < kAtOnce) {
                auto transfer = std::make_unique<DirectTransfer>();
                transfer->Easy = curl_easy_init();
                const std::string url = server.Base() + "/r" + std::to_string(++started);
                curl_easy_setopt(transfer->Easy, CURLOPT_URL, url.c_str());
                curl_easy_setopt(transfer->Easy, CURLOPT_NOSIGNAL, 1L);
                curl_easy_setopt(transfer->Easy, CURLOPT_WRITEFUNCTION, CollectBody);
                curl_easy_setopt(transfer->Easy, CURLOPT_WRITEDATA, &transfer->Body);
                curl_easy_setopt(transfer->Easy, CURLOPT_PRIVATE, transfer.get());
                curl_multi_add_handle(multi, transfer->Easy);
                inFlight.push_back(std::move(transfer));
            }
            int running = 0;
            curl_multi_perform(multi, &running);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
                if (message->msg != CURLMSG_DONE) continue;
                DirectTransfer* transfer = nullptr;
                curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
                long status = 0;
                curl_easy_getinfo(message->easy_handle, CURLINFO_RESPONSE_CODE, &status);
                failed += message->data.result != CURLE_OK || status != 200 || transfer->Body != kReply;
                curl_multi_remove_handle(multi, message->easy_handle);
                curl_easy_cleanup(message->easy_handle);
                std::erase_if(inFlight, [transfer](const auto& t) { return t.get() == transfer; });
                ++done;
            }
            if (done < kRequests) curl_multi_poll(multi, nullptr, 0, 5, nullptr);
        }
        if (failed > 0 || server.Served() - servedBefore != kRequests) {
            state.SkipWithError("a request failed or the server did not serve every one");
            break;
        }
    }
    curl_multi_cleanup(multi);
}

} // namespace

void RegisterHttpFetch() {
    benchmark::RegisterBenchmark("HttpFetch/Engine200", EngineFetch)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("HttpFetch/LibcurlMulti200", LibcurlMulti)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    AddRatio({"http_engine_vs_libcurl_multi_200", "HttpFetch/Engine200/real_time",
              "HttpFetch/LibcurlMulti200/real_time", 1.1});
}

} // namespace bench
