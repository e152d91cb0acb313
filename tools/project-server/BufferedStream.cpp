/*
 * Makes a non-blocking socket behave like a blocking stream with time limits: recv and send are
 * tried first, and poll waits only when they would block. Reads share one absolute deadline, while
 * writes get a fresh timeout for each stall. The buffered string is held by reference, so the
 * caller must keep it alive and unchanged while reading, and drop the consumed bytes afterwards.
 */
#include "tools/project-server/BufferedStream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

namespace project_server {
namespace {

void Describe(const sockaddr_storage& address, std::string& ip, int& port) {
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
        ::inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
        port = ntohs(v4.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
        ::inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
        port = ntohs(v6.sin6_port);
    }
    // An address family other than IPv4 or IPv6 gives an empty ip and leaves port as it was.
    ip = text;
}

} // namespace

BufferedStream::BufferedStream(int socket, const std::string& buffered, Clock::time_point readDeadline,
                               std::chrono::milliseconds writeTimeout)
    : socket_(socket), buffered_(buffered), readDeadline_(readDeadline), writeTimeout_(writeTimeout) {}

// Errors and hang-ups also make poll return a positive count, so true means the next recv or send
// has something to report, not that it will succeed.
bool BufferedStream::WaitFor(short events, int milliseconds) const {
    pollfd one{socket_, events, 0};
    int ready = 0;
    do {
        ready = ::poll(&one, 1, milliseconds);
    } while (ready < 0 && errno == EINTR);
    return ready > 0;
}

int BufferedStream::ReadWaitMilliseconds() const {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(readDeadline_ - Clock::now());
    // Clamped at 0 because poll takes a negative timeout as no limit: 300 ms past the deadline
    // gives 0, a check that returns at once.
    return static_cast<int>(std::max<int64_t>(0, left.count()));
}

bool BufferedStream::is_readable() const {
    return consumed_ < buffered_.size() || WaitFor(POLLIN, ReadWaitMilliseconds());
}

bool BufferedStream::is_writable() const {
    return WaitFor(POLLOUT, static_cast<int>(writeTimeout_.count()));
}

ssize_t BufferedStream::read(char* ptr, size_t size) {
    if (consumed_ < buffered_.size()) {
        const size_t n = std::min(size, buffered_.size() - consumed_);
        std::memcpy(ptr, buffered_.data() + consumed_, n);
        // Only buffered bytes count; those received below never enter the string.
        consumed_ += n;
        return static_cast<ssize_t>(n);
    }
    // Past the buffer the reader takes the socket's bytes itself, so none is left over for the next request.
    for (;;) {
        const ssize_t got = ::recv(socket_, ptr, size, 0);
        if (got >= 0) return got;
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) return -1;
        if (!WaitFor(POLLIN, ReadWaitMilliseconds())) return -1; // the request's time is up
    }
}

// Returns the full size or -1, and -1 may come after part of the data was sent. MSG_NOSIGNAL turns
// a write to a closed peer into an error instead of SIGPIPE.
ssize_t BufferedStream::write(const char* ptr, size_t size) {
    size_t sent = 0;
    while (sent < size) {
        const ssize_t n = ::send(socket_, ptr + sent, size - sent, MSG_NOSIGNAL);
        if (n >= 0) {
            sent += static_cast<size_t>(n);
            continue;
        }
        if (errno == EINTR) continue;
        if ((errno != EAGAIN && errno != EWOULDBLOCK) || !is_writable()) return -1;
    }
    return static_cast<ssize_t>(sent);
}

void BufferedStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getpeername(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0) Describe(address, ip, port);
}

void BufferedStream::get_local_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0) Describe(address, ip, port);
}

} // namespace project_server
