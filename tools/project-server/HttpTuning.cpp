#include "tools/project-server/HttpTuning.h"

#include "tools/project-server/FrontedServer.h"

#include <httplib.h>

#include <memory>
#include <stdexcept>

#include <sys/socket.h>

namespace project_server {

FrontLimits HttpTuning::Front() const {
    FrontLimits limits;
    limits.Workers = Threads;
    limits.MaxConnections = MaxConnections;
    limits.KeepAliveRequests = KeepAliveRequests;
    limits.IdleTime = IdleTime;
    limits.RequestTime = RequestTime;
    limits.MaxBodyBytes = MaxBodyBytes;
    return limits;
}

int BindTuned(FrontedServer& server, const std::string& host, int port, const HttpTuning& tuning) {
    server.set_payload_max_length(tuning.MaxBodyBytes);
    // Replies go out at once rather than waiting on the client's acknowledgement.
    server.set_tcp_nodelay(true);
    auto listening = std::make_shared<int>(-1);
    server.set_socket_options([listening](socket_t socket) {
        int yes = 1;
        ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        *listening = socket;
    });
    int bound = -1;
    if (port == 0) {
        bound = server.bind_to_any_port(host);
    } else if (server.bind_to_port(host, port)) {
        bound = port;
    }
    if (bound <= 0) throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(port));
    // Listening again on a listening socket only changes its queue length.
    if (*listening >= 0) ::listen(*listening, tuning.ListenBacklog);
    return bound;
}

} // namespace project_server
