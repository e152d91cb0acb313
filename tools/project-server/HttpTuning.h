#pragma once
// How an HTTP server of this tool takes its load, in one place so the load
// tool's constant-text baseline runs exactly as the project server does. The
// HTTP library serves a connection on one pool thread for as long as it is
// kept alive, so the pool bounds how many clients are served at once; the
// others wait, connected, in its queue. The library's listen queue is short,
// so binding raises it: a burst of new connections then waits instead of
// having its connection attempts dropped and retried a second later.

#include <cstddef>
#include <string>

namespace httplib {
class Server;
}

namespace project_server {

struct HttpTuning {
    size_t Threads = 256;           // room for 200 clients kept alive at once
    size_t KeepAliveRequests = 100; // then the connection is closed and made anew
    int KeepAliveSeconds = 2;       // an idle kept-alive connection holds a thread this long
    int ListenBacklog = 1024;
    size_t MaxBodyBytes = 64 * 1024; // form posts are small; larger bodies get 413
};

// Applies the tuning and binds; the port bound (a free one for port 0).
// Throws std::runtime_error when the address cannot be bound.
int BindTuned(httplib::Server& server, const std::string& host, int port, const HttpTuning& tuning);

} // namespace project_server
