#pragma once
// How an HTTP server of this tool takes its load, in one place so the load
// tool's constant-text baseline runs exactly as the project server does.
// Connections are held by a connection front until a request has arrived
// whole (FrontedServer.h); the request threads only serve ready requests, so
// their number bounds how many are answered at once (a delay fault holds
// one), not how many clients may be connected. The library's listen queue is
// short, so binding raises it: a burst of new connections then waits instead
// of having its connection attempts dropped and retried a second later.

#include "tools/project-server/ConnectionFront.h"

#include <chrono>
#include <cstddef>
#include <string>

namespace project_server {

class FrontedServer;

struct HttpTuning {
    size_t Threads = 256;           // requests answered at once
    size_t MaxConnections = 4096;   // open at once; at the cap the longest idle is closed first
    size_t KeepAliveRequests = 100; // then the connection is closed and made anew
    std::chrono::milliseconds IdleTime{2000};     // a connection waiting for its next request
    std::chrono::milliseconds RequestTime{10000}; // a request's first byte to its last
    int ListenBacklog = 1024;
    size_t MaxBodyBytes = 64 * 1024; // form posts are small; larger bodies get 413

    FrontLimits Front() const;
};

// Applies the tuning and binds; the port bound (a free one for port 0).
// Throws std::runtime_error when the address cannot be bound.
int BindTuned(FrontedServer& server, const std::string& host, int port, const HttpTuning& tuning);

} // namespace project_server
