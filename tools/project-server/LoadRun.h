#pragma once
// One measured run of many clients against one HTTP address: each client
// posts the same form over its own kept-alive connection as fast as replies
// come, for a bounded time, and every reply is checked.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace project_server {

struct LoadPlan {
    int Port = 0;
    std::string Path;
    std::string Body; // urlencoded form
    int Clients = 200;
    std::chrono::milliseconds Warmup{1000};
    std::chrono::milliseconds Measure{5000};
    int64_t MaxRequestsPerClient = 1'000'000; // a second bound besides time
    // Held beside the clients for the whole run (HeldConnections.h).
    int IdleConnections = 0;
    int SlowConnections = 0;
    // True when a reply's body is the right answer.
    std::function<bool(const std::string&)> IsRightReply;
};

struct LoadResult {
    int64_t Requests = 0;        // measured, answered rightly
    int64_t WrongReplies = 0;    // an error status or a wrong body
    int64_t LostConnections = 0; // a request that got no reply at all
    double Seconds = 0;
    double P50Ms = 0, P99Ms = 0, MaxMs = 0;
    int64_t HeldReopened = 0; // held connections the server closed (and that were opened again)
    int64_t HeldRefused = 0;
    double RequestsPerSecond() const { return Seconds > 0 ? Requests / Seconds : 0; }
};

LoadResult RunLoad(const LoadPlan& plan);

} // namespace project_server
