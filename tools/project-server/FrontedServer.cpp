#include "tools/project-server/FrontedServer.h"

namespace project_server {
namespace {

// The accept loop's "task" is only a hand-over to the front, so it runs at once.
class HandOver final : public httplib::TaskQueue {
public:
    void enqueue(std::function<void()> task) override { task(); }
    void shutdown() override {}
};

} // namespace

FrontedServer::FrontedServer(const FrontLimits& limits) {
    new_task_queue = [] { return new HandOver; };
    front_ = std::make_unique<ConnectionFront>(
        limits, [this](httplib::Stream& stream, bool closeConnection, bool& connectionClosed) {
            return process_request(stream, closeConnection, connectionClosed, nullptr);
        });
}

FrontedServer::~FrontedServer() {
    stop();
    StopFront();
}

void FrontedServer::StopFront() {
    front_->Stop();
}

bool FrontedServer::process_and_close_socket(socket_t socket) {
    front_->Adopt(socket);
    return true;
}

} // namespace project_server
