/*
 * Shares client sockets between one epoll thread and a pool of workers. Adopt adds a socket to the
 * table and to epoll; the loop reads into the connection's buffer until FrameRequest finds a
 * request ready, then marks it Serving and queues it. A worker serves it, lingers for a follow-up,
 * and either parks it with the loop or closes it. mutex_ guards the table and the states, but a
 * Serving connection belongs to its worker, which uses it without that lock. Stop ends the loop
 * before the workers, as the loop is what fills the queue.
 */
#include "tools/project-server/ConnectionFront.h"

#include "tools/project-server/BufferedStream.h"
#include "tools/project-server/RequestFraming.h"

#include <algorithm>
#include <cerrno>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace project_server {
namespace {

constexpr std::string_view kTimedOut =
    "HTTP/1.1 408 Request Timeout\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
constexpr std::string_view kHeadersTooLarge =
    "HTTP/1.1 431 Request Header Fields Too Large\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
constexpr std::string_view kBusy =
    "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";

// Timeouts are checked this often: a small fraction of the shortest one.
constexpr auto kSweepEvery = std::chrono::milliseconds(100);

} // namespace

ConnectionFront::ConnectionFront(FrontLimits limits, Serve serve)
    : limits_(limits), serve_(std::move(serve)) {
    // At least 1 of each: with no worker the queue would never drain, and a request count of 0
    // would wrap to a huge number when ServeWhileBusy decrements it.
    limits_.Workers = std::max<size_t>(1, limits_.Workers);
    limits_.MaxConnections = std::max<size_t>(1, limits_.MaxConnections);
    limits_.KeepAliveRequests = std::max<size_t>(1, limits_.KeepAliveRequests);
    epoll_ = ::epoll_create1(EPOLL_CLOEXEC);
    wake_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (epoll_ < 0 || wake_ < 0) throw std::runtime_error("cannot make the connection front's event loop");
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.fd = wake_;
    ::epoll_ctl(epoll_, EPOLL_CTL_ADD, wake_, &event);
    loop_ = std::thread([this] { Loop(); });
    for (size_t i = 0; i < limits_.Workers; ++i)
        workers_.emplace_back([this] { Work(); });
}

ConnectionFront::~ConnectionFront() {
    Stop();
    ::close(wake_);
    ::close(epoll_);
}

size_t ConnectionFront::OpenConnections() const {
    std::lock_guard lock(mutex_);
    return connections_.size();
}

void ConnectionFront::Adopt(int socket) {
    std::lock_guard lock(mutex_);
    if (stopping_) {
        ::close(socket);
        return;
    }
    // ReadFrom calls recv while holding mutex_, so a blocking socket could stall the whole loop.
    const int flags = ::fcntl(socket, F_GETFL, 0);
    ::fcntl(socket, F_SETFL, flags | O_NONBLOCK);
    if (connections_.size() >= limits_.MaxConnections && !MakeRoom()) {
        Close(socket, kBusy);
        return;
    }
    auto connection = std::make_unique<Connection>();
    connection->Socket = socket;
    connection->Since = Clock::now();
    connection->RequestsLeft = limits_.KeepAliveRequests;
    epoll_event event{};
    event.events = EPOLLIN | EPOLLRDHUP | EPOLLONESHOT;
    event.data.fd = socket;
    // The loop may get an event before the emplace below, but it needs mutex_ to look the socket
    // up, so it finds the entry.
    if (::epoll_ctl(epoll_, EPOLL_CTL_ADD, socket, &event) != 0) {
        ::close(socket);
        return;
    }
    connections_.emplace(socket, std::move(connection));
}

// Needs mutex_ held. Serving connections are never picked, because a worker holds a pointer to
// them; when all are Serving this returns false and Adopt refuses the new socket.
bool ConnectionFront::MakeRoom() {
    // The longest idle first: it costs its client nothing to connect again.
    Connection* oldest = nullptr;
    // Phase outranks age: a connection idle for 1 s goes before one that has been reading for 8 s.
    for (const Phase phase : {Phase::Waiting, Phase::Reading}) {
        for (auto& [socket, connection] : connections_) {
            if (connection->State == phase && (!oldest || connection->Since < oldest->Since))
                oldest = connection.get();
        }
        if (oldest) break;
    }
    if (!oldest) return false;
    Close(oldest->Socket, oldest->State == Phase::Reading ? kTimedOut : std::string_view());
    return true;
}

// Needs mutex_ held. Destroys the Connection when the socket is in the table, so references to it
// are dead afterwards; a socket refused by Adopt is not there, and the erase does nothing.
void ConnectionFront::Close(int socket, std::string_view reply) {
    // Best effort: a client that reads nothing just misses the reason.
    if (!reply.empty()) ::send(socket, reply.data(), reply.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    connections_.erase(socket); // before the number can be handed out again
    ::close(socket);
}

// One-shot events stay off after a report until this turns them on again, so the loop is not woken
// for a connection a worker holds. A failure closes and destroys the connection, so callers must
// not touch it afterwards.
void ConnectionFront::Arm(Connection& connection) {
    epoll_event event{};
    event.events = EPOLLIN | EPOLLRDHUP | EPOLLONESHOT;
    event.data.fd = connection.Socket;
    if (::epoll_ctl(epoll_, EPOLL_CTL_MOD, connection.Socket, &event) != 0) Close(connection.Socket);
}

void ConnectionFront::Loop() {
    std::vector<epoll_event> events(256);
    auto lastSweep = Clock::now();
    for (;;) {
        const int ready = ::epoll_wait(epoll_, events.data(), static_cast<int>(events.size()),
                                       static_cast<int>(kSweepEvery.count()));
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        for (int i = 0; i < ready; ++i) {
            const int socket = events[static_cast<size_t>(i)].data.fd;
            if (socket == wake_) continue;
            auto found = connections_.find(socket);
            if (found == connections_.end() || found->second->State == Phase::Serving) continue;
            ReadFrom(*found->second);
        }
        if (const auto now = Clock::now(); now - lastSweep >= kSweepEvery) {
            Sweep(now);
            lastSweep = now;
        }
    }
}

void ConnectionFront::ReadFrom(Connection& connection) {
    char chunk[16 * 1024];
    for (;;) {
        const ssize_t got = ::recv(connection.Socket, chunk, sizeof chunk, 0);
        if (got > 0) {
            if (connection.Buffer.empty() && connection.State == Phase::Waiting) {
                connection.State = Phase::Reading;
                connection.Since = Clock::now();
            }
            connection.Buffer.append(chunk, static_cast<size_t>(got));
            // A short read is taken as the socket being drained for now; bytes left or arriving
            // later are reported after Arm, as the events are level-triggered. The size check
            // stops a fast sender: with the default limits, reading ends once the buffer passes
            // 32768 + 65536 = 98304 bytes.
            if (static_cast<size_t>(got) < sizeof chunk ||
                connection.Buffer.size() > limits_.MaxHeaderBytes + limits_.MaxBodyBytes)
                break;
            continue;
        }
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        Close(connection.Socket); // the client closed, or the socket failed
        return;
    }
    Dispatch(connection);
}

void ConnectionFront::Dispatch(Connection& connection) {
    const auto framed = FrameRequest(connection.Buffer, limits_.MaxHeaderBytes, limits_.MaxBodyBytes);
    switch (framed.State) {
    case Framing::Incomplete:
        Arm(connection);
        return;
    case Framing::TooLarge:
        Close(connection.Socket, kHeadersTooLarge);
        return;
    case Framing::Complete:
    case Framing::HeadersOnly:
        break;
    }
    // Set before queueing, so Sweep and MakeRoom cannot close the connection while the queue or a
    // worker holds its pointer.
    connection.State = Phase::Serving;
    {
        // The lock order is mutex_, then queueMutex_; Work releases queueMutex_ before it serves.
        std::lock_guard queueLock(queueMutex_);
        queue_.push_back(&connection);
    }
    queued_.notify_one();
}

void ConnectionFront::Sweep(Clock::time_point now) {
    // Collected first, because Close erases from the map being walked.
    std::vector<std::pair<int, std::string_view>> expired;
    for (const auto& [socket, connection] : connections_) {
        // State has to be tested before Since: a worker changes Since without mutex_ while the
        // connection is Serving.
        if (connection->State == Phase::Waiting && now - connection->Since > limits_.IdleTime)
            expired.emplace_back(socket, std::string_view());
        if (connection->State == Phase::Reading && now - connection->Since > limits_.RequestTime)
            expired.emplace_back(socket, kTimedOut);
    }
    for (const auto& [socket, reply] : expired)
        Close(socket, reply);
}

void ConnectionFront::Work() {
    for (;;) {
        Connection* connection = nullptr;
        {
            std::unique_lock queueLock(queueMutex_);
            queued_.wait(queueLock, [this] { return queueClosed_ || !queue_.empty(); });
            // Tests the queue rather than queueClosed_, so requests queued before the stop are
            // still served.
            if (queue_.empty()) return;
            connection = queue_.front();
            queue_.pop_front();
        }
        ServeWhileBusy(*connection);
    }
}

void ConnectionFront::ServeWhileBusy(Connection& connection) {
    // Serving: the loop leaves this connection alone until it is parked or closed.
    for (;;) {
        BufferedStream stream(connection.Socket, connection.Buffer, connection.Since + limits_.RequestTime,
                              limits_.WriteTimeout);
        bool closed = false;
        bool keep = false;
        try {
            // With RequestsLeft starting at 100, the 100th call sees 1 and asks for a close; the
            // decrement below then reaches 0 and ends the loop.
            keep = serve_(stream, connection.RequestsLeft <= 1, closed) && !closed;
        } catch (...) {
            keep = false; // the library answers handler errors itself; anything else ends the connection
        }
        // Bytes past the served request are the start of the next one and stay for AwaitNext.
        connection.Buffer.erase(0, stream.Consumed());
        if (!keep || --connection.RequestsLeft == 0) break;
        const Next next = AwaitNext(connection);
        if (next == Next::Ready) continue;
        std::lock_guard lock(mutex_);
        // Once stopping, the loop no longer watches parked connections, so this one is closed
        // instead.
        if (next == Next::Quiet && !stopping_) {
            Park(connection);
        } else {
            Close(connection.Socket, next == Next::TooLarge ? kHeadersTooLarge : std::string_view());
        }
        return;
    }
    std::lock_guard lock(mutex_);
    Close(connection.Socket);
}

ConnectionFront::Next ConnectionFront::AwaitNext(Connection& connection) {
    // A busy client sends its next request within moments of its reply; waiting
    // that long here spares the hand-over to the loop and back. The wait is
    // short and fixed, so a slow client cannot stretch it.
    const auto until = Clock::now() + limits_.Linger;
    for (;;) {
        switch (FrameRequest(connection.Buffer, limits_.MaxHeaderBytes, limits_.MaxBodyBytes).State) {
        case Framing::Complete:
        case Framing::HeadersOnly:
            return Next::Ready;
        case Framing::TooLarge:
            return Next::TooLarge;
        case Framing::Incomplete:
            break;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
        pollfd one{connection.Socket, POLLIN, 0};
        // Quiet also covers a request that has arrived in part; Park hands it to the loop as
        // Reading.
        if (left.count() <= 0 || ::poll(&one, 1, static_cast<int>(left.count())) <= 0) return Next::Quiet;
        char chunk[16 * 1024];
        const ssize_t got = ::recv(connection.Socket, chunk, sizeof chunk, MSG_DONTWAIT);
        if (got == 0) return Next::Gone;
        if (got < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) continue;
            return Next::Gone;
        }
        if (connection.Buffer.empty()) connection.Since = Clock::now(); // the request's first byte
        connection.Buffer.append(chunk, static_cast<size_t>(got));
    }
}

void ConnectionFront::Park(Connection& connection) {
    // Waiting since now, or reading a request whose first byte came earlier.
    if (connection.Buffer.empty()) {
        connection.State = Phase::Waiting;
        connection.Since = Clock::now();
    } else {
        connection.State = Phase::Reading;
    }
    Arm(connection);
}

void ConnectionFront::Stop() {
    {
        std::lock_guard lock(mutex_);
        // A later call, such as the destructor's after an explicit Stop, finds the loop already
        // joined and returns.
        if (stopping_ && !loop_.joinable()) return;
        stopping_ = true;
    }
    const uint64_t one = 1;
    // Ends epoll_wait at once rather than at its next 100 ms timeout.
    [[maybe_unused]] const auto written = ::write(wake_, &one, sizeof one);
    // Joined without holding mutex_, which the loop needs in order to see stopping_.
    if (loop_.joinable()) loop_.join();
    {
        std::lock_guard queueLock(queueMutex_);
        queueClosed_ = true;
    }
    queued_.notify_all();
    for (auto& worker : workers_)
        worker.join();
    workers_.clear();
    std::lock_guard lock(mutex_);
    // The workers are done, so what remains is Waiting or Reading. Close erases the entry, so
    // begin() is fetched anew each time.
    while (!connections_.empty())
        Close(connections_.begin()->first);
}

} // namespace project_server
