#pragma once
// The HTTP library's view of one request on a connection the front has
// already read from: the bytes it buffered first, then the socket itself
// (only for a body the front left to the reader), up to the request's
// deadline. Replies go straight to the socket, each stall bounded by the
// write timeout. The socket is non-blocking throughout.

#include <httplib.h>

#include <chrono>
#include <string>

namespace project_server {

class BufferedStream final : public httplib::Stream {
public:
    using Clock = std::chrono::steady_clock;
    BufferedStream(int socket, const std::string& buffered, Clock::time_point readDeadline,
                   std::chrono::milliseconds writeTimeout);

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, size_t size) override;
    using httplib::Stream::write;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return socket_; }

    // How many of the buffered bytes the request used; the rest belong to the next one.
    size_t Consumed() const { return consumed_; }

private:
    bool WaitFor(short events, int milliseconds) const;
    int ReadWaitMilliseconds() const;

    int socket_;
    const std::string& buffered_;
    size_t consumed_ = 0;
    Clock::time_point readDeadline_;
    std::chrono::milliseconds writeTimeout_;
};

} // namespace project_server
