#pragma once
// The connections of an HTTP server, held by one event loop (epoll) until a
// whole request has arrived, so a request thread only ever serves a request
// that is ready: an idle or slow client holds a socket and a buffer, never a
// thread. A new connection, and a kept-alive one between requests, may wait
// its idle time; a request must arrive whole within its request time from
// its first byte (else "408 Request Timeout"); a header block over its limit
// gets "431". At the connection cap the longest-idle connection is closed
// to make room (then the slowest request); with every one busy, the new one
// is refused. After a reply the request thread waits a few milliseconds for
// the client's next request before it parks the connection with the loop
// again, so a busy client is served without a hand-over per request.
//
// Accepting stays with the HTTP library (Adopt is called on its accept
// thread); parsing, routing and replying too, through `Serve`.

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace project_server {

struct FrontLimits {
    size_t Workers = 256;        // requests served at once
    size_t MaxConnections = 4096; // open at once
    size_t KeepAliveRequests = 100;
    std::chrono::milliseconds IdleTime{2000};     // waiting for a request's first byte
    std::chrono::milliseconds RequestTime{10000}; // from a request's first byte to its last
    std::chrono::milliseconds WriteTimeout{5000}; // one stall while replying
    std::chrono::milliseconds Linger{20}; // a request thread waits this long for a busy client's next request
    size_t MaxHeaderBytes = 32 * 1024;
    size_t MaxBodyBytes = 64 * 1024; // a longer body is left to the library, which refuses it
};

class ConnectionFront {
public:
    // Serves one request from the stream; false when the connection is to close.
    using Serve = std::function<bool(httplib::Stream&, bool closeConnection, bool& connectionClosed)>;

    ConnectionFront(FrontLimits limits, Serve serve);
    ~ConnectionFront();
    ConnectionFront(const ConnectionFront&) = delete;
    ConnectionFront& operator=(const ConnectionFront&) = delete;

    // Takes over an accepted socket. Any thread.
    void Adopt(int socket);
    // Closes every connection once the requests being served are done. Call
    // after the accepting has ended.
    void Stop();

    size_t OpenConnections() const;

private:
    using Clock = std::chrono::steady_clock;
    enum class Phase { Waiting, Reading, Serving };
    struct Connection {
        int Socket = -1;
        Phase State = Phase::Waiting;
        Clock::time_point Since; // waiting since, or the request's first byte
        size_t RequestsLeft = 0;
        std::string Buffer;
    };

    void Loop();
    void ReadFrom(Connection& connection);
    // With the request's bytes in: hand it to a worker; else wait for more (or refuse).
    void Dispatch(Connection& connection);
    void Arm(Connection& connection);
    void Sweep(Clock::time_point now);
    bool MakeRoom();
    void Close(int socket, std::string_view reply = {});
    enum class Next { Ready, Quiet, Gone, TooLarge };
    void Work();
    void ServeWhileBusy(Connection& connection);
    Next AwaitNext(Connection& connection);
    void Park(Connection& connection);

    FrontLimits limits_;
    Serve serve_;
    int epoll_ = -1;
    int wake_ = -1; // an eventfd that ends the loop's wait
    mutable std::mutex mutex_; // the table and every connection's state
    std::unordered_map<int, std::unique_ptr<Connection>> connections_;
    bool stopping_ = false;
    std::thread loop_;

    std::mutex queueMutex_;
    std::condition_variable queued_;
    std::deque<Connection*> queue_;
    bool queueClosed_ = false;
    std::vector<std::thread> workers_;
};

} // namespace project_server
