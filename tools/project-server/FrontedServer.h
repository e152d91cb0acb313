#pragma once
// An HTTP server of the library whose accepted connections go to a
// connection front (ConnectionFront.h) instead of a thread each: the library
// still accepts, parses, routes and replies, but only ever for a request
// that has arrived whole, so slow and idle clients cannot starve the others.

#include "tools/project-server/ConnectionFront.h"

#include <httplib.h>

#include <memory>

namespace project_server {

class FrontedServer final : public httplib::Server {
public:
    explicit FrontedServer(const FrontLimits& limits);
    ~FrontedServer() override;

    // After stop() and once the listening thread has returned: closes every
    // connection when the requests in progress are done.
    void StopFront();
    size_t OpenConnections() const { return front_->OpenConnections(); }

private:
    // The library's accept loop hands each accepted socket here.
    bool process_and_close_socket(socket_t socket) override;

    std::unique_ptr<ConnectionFront> front_;
};

} // namespace project_server
