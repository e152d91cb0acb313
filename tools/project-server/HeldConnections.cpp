#include "tools/project-server/HeldConnections.h"

#include <string_view>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace project_server {
namespace {

constexpr std::string_view kSlowStart = "POST /pfk/fetchproject.php HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ";

} // namespace

HeldConnections::HeldConnections(const HoldPlan& plan) : plan_(plan) {
    held_.resize(static_cast<size_t>(plan.Idle + plan.Slow));
    for (size_t i = 0; i < held_.size(); ++i) {
        held_[i].Slow = i >= static_cast<size_t>(plan.Idle);
        Open(held_[i]);
    }
    thread_ = std::thread([this] { Run(); });
}

HeldConnections::~HeldConnections() {
    stopping_ = true;
    thread_.join();
    for (auto& held : held_)
        if (held.Socket >= 0) ::close(held.Socket);
}

void HeldConnections::Open(Held& held) {
    if (held.Socket >= 0) ::close(held.Socket);
    held.Sent = 0;
    held.Socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(plan_.Port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (held.Socket < 0 || ::connect(held.Socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ++refused_;
        if (held.Socket >= 0) ::close(held.Socket);
        held.Socket = -1;
    }
}

void HeldConnections::Run() {
    using Clock = std::chrono::steady_clock;
    auto nextByte = Clock::now() + plan_.SlowByteEvery;
    std::vector<pollfd> polled(held_.size());
    while (!stopping_) {
        for (size_t i = 0; i < held_.size(); ++i)
            polled[i] = {held_[i].Socket, POLLIN, 0};
        ::poll(polled.data(), polled.size(), 20);
        for (size_t i = 0; i < held_.size(); ++i) {
            Held& held = held_[i];
            if (held.Socket < 0) {
                Open(held);
                continue;
            }
            if (!(polled[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            // The server only ever answers these with a refusal (408) or a close: the connection is over.
            Open(held);
            ++reopened_;
        }
        if (Clock::now() < nextByte) continue;
        nextByte += plan_.SlowByteEvery;
        for (Held& held : held_) {
            if (!held.Slow || held.Socket < 0) continue;
            const char byte = held.Sent < kSlowStart.size() ? kSlowStart[held.Sent] : 'a';
            if (::send(held.Socket, &byte, 1, MSG_NOSIGNAL | MSG_DONTWAIT) == 1) ++held.Sent;
        }
    }
}

} // namespace project_server
