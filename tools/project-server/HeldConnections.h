#pragma once
// Connections that hold a server's sockets without finishing a request, for
// the load tool's slow-client run: idle ones connect and send nothing; slow
// ones send a request's headers one byte at a time, never reaching their
// end. Whichever the server closes is opened again at once, so the number
// held stays put for the whole run. Loopback only; a fixed number of
// sockets; the thread stops with the object.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

namespace project_server {

struct HoldPlan {
    int Port = 0;
    int Idle = 0;
    int Slow = 0;
    std::chrono::milliseconds SlowByteEvery{2000};
};

class HeldConnections {
public:
    explicit HeldConnections(const HoldPlan& plan);
    ~HeldConnections();
    HeldConnections(const HeldConnections&) = delete;
    HeldConnections& operator=(const HeldConnections&) = delete;

    // Connections the server closed and that were opened again.
    int64_t Reopened() const { return reopened_.load(); }
    // Connections that could not be opened at all (the server refused them).
    int64_t Refused() const { return refused_.load(); }

private:
    struct Held {
        int Socket = -1;
        bool Slow = false;
        size_t Sent = 0; // bytes of the slow request sent
    };
    void Open(Held& held);
    void Run();

    HoldPlan plan_;
    std::vector<Held> held_;
    std::atomic<bool> stopping_{false};
    std::atomic<int64_t> reopened_{0}, refused_{0};
    std::thread thread_;
};

} // namespace project_server
