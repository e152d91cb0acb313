#pragma once
// An HTTP server on 127.0.0.1, on a port the system picks, serving on its own
// threads inside the test process. Tests add routes before Start(). A route
// that must not answer yet calls Hold(), which returns when the test calls
// Release() (or after five seconds, so a failing test never hangs).

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace test {

class LoopbackServer {
public:
    explicit LoopbackServer(std::unique_ptr<httplib::Server> server = std::make_unique<httplib::Server>(),
                            std::string scheme = "http")
        : server_(std::move(server)), scheme_(std::move(scheme)) {}
    ~LoopbackServer() {
        Release();
        server_->stop();
        if (thread_.joinable()) thread_.join();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    httplib::Server& Routes() { return *server_; }

    // False when no port could be bound.
    bool Start() {
        port_ = server_->bind_to_any_port("127.0.0.1");
        if (port_ <= 0) return false;
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        // stop() only reaches a loop that has started, so the destructor must not run before it has.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (!server_->is_running() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        return server_->is_running();
    }

    std::string Url(std::string_view path) const {
        return scheme_ + "://127.0.0.1:" + std::to_string(port_) + std::string(path);
    }
    std::string Where(std::string_view path) const {
        return "127.0.0.1:" + std::to_string(port_) + std::string(path);
    }

    void Hold() {
        std::unique_lock lock(mutex_);
        released_.wait_for(lock, std::chrono::seconds(5), [this] { return isReleased_; });
    }
    void Release() {
        {
            std::lock_guard lock(mutex_);
            isReleased_ = true;
        }
        released_.notify_all();
    }

    std::atomic<int> Hits{0};

private:
    std::unique_ptr<httplib::Server> server_;
    std::string scheme_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool isReleased_ = false;
};

} // namespace test
