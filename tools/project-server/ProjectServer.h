#pragma once
// The project server: every path of the protocol over HTTP, answered from the
// store and the creatives folder, with the faults of the fault table applied
// per path, and admin calls that change those faults at run time.
//
// Protocol replies carry "Access-Control-Allow-Origin: *", so the browser
// build's page may talk to the server from another origin; nothing of the
// protocol uses cookies or credentials, and admin replies carry no such header.
// With a web folder the server also serves the game's page at "/".
//
// Admin calls need a token (sent as "Authorization: Bearer <token>"); a
// server started without one has no admin calls at all. Request lines are
// logged by method, path and status only: bodies carry signatures.

#include "tools/project-server/CreativeFolder.h"
#include "tools/project-server/FaultClock.h"
#include "tools/project-server/FaultTable.h"
#include "tools/project-server/HttpTuning.h"
#include "tools/project-server/ProjectStore.h"
#include "tools/project-server/Reply.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <iosfwd>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace httplib {
struct Request;
struct Response;
} // namespace httplib

namespace project_server {

struct ServerOptions {
    std::string Host = "127.0.0.1";
    int Port = 8080; // 0: any free port
    HttpTuning Tuning;
    bool InEea = false; // what the region lookup answers
    std::string AdminToken;
    bool LogRequests = true;
    std::chrono::milliseconds HangLimit = std::chrono::minutes(10);
    // The browser build's page folder (build/web), served at "/"; empty: none.
    std::string WebFolder;
};

class FrontedServer;

class ProjectServer {
public:
    // `log` receives request lines and errors; it must outlive the server.
    ProjectServer(ProjectStore& store, CreativeFolder& creatives, FaultTable& faults, FaultClock& clock,
                  ServerOptions options, std::ostream& log);
    ~ProjectServer();
    ProjectServer(const ProjectServer&) = delete;
    ProjectServer& operator=(const ProjectServer&) = delete;

    // Binds and serves on a background thread; the port bound. Throws
    // std::runtime_error when the address cannot be bound.
    int Start();
    // Releases held requests, stops accepting and waits for the serving thread.
    void Stop();
    int Port() const { return port_; }

private:
    void Route();
    void Answer(const httplib::Request& request, httplib::Response& response, std::string_view faultPath,
                const std::function<Reply()>& answer);
    Reply AnswerCreativeFile(const std::string& link);
    void AnswerAdmin(const httplib::Request& request, httplib::Response& response);
    bool IsAdmin(const httplib::Request& request) const;
    void Log(std::string_view line);

    ProjectStore& store_;
    CreativeFolder& creatives_;
    FaultTable& faults_;
    FaultClock& clock_;
    ServerOptions options_;
    std::ostream& log_;
    std::mutex logMutex_;
    std::unique_ptr<FrontedServer> http_;
    std::thread serving_;
    std::atomic<bool> listenEnded_ = false;
    int port_ = 0;
};

} // namespace project_server
