#pragma once
// Sends bytes to the server exactly as written and reads everything it sends
// back until it closes the connection: for requests an HTTP client would
// tidy up, and for replies a client would refuse to show.

#include <string>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace project_server::test {

inline std::string RawExchange(int port, const std::string& request) {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    if (socket < 0) return {};
    timeval bound{60, 0}; // a bound for a broken test only
    ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &bound, sizeof bound);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string reply;
    if (::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::send(socket, request.data(), request.size(), 0) == static_cast<ssize_t>(request.size())) {
        char chunk[65536];
        for (;;) {
            const ssize_t got = ::recv(socket, chunk, sizeof chunk, 0);
            if (got <= 0) break;
            reply.append(chunk, static_cast<size_t>(got));
        }
    }
    ::close(socket);
    return reply;
}

inline std::string RawGet(int port, const std::string& target) {
    return RawExchange(port, "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
}

// The status code of a raw reply ("HTTP/1.1 404 Not Found" gives 404), or 0.
inline int RawStatus(const std::string& reply) {
    if (reply.size() < 12 || !reply.starts_with("HTTP/1.")) return 0;
    return std::stoi(reply.substr(9, 3));
}

inline std::string RawBody(const std::string& reply) {
    const auto end = reply.find("\r\n\r\n");
    return end == std::string::npos ? std::string() : reply.substr(end + 4);
}

} // namespace project_server::test
