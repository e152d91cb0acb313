#pragma once
// The engine's HTTP client: GET and urlencoded form POST requests that run
// beside the frames and never block one. A frame system polls the transport
// once per frame, in the input phase, so a reply that lands is seen by the
// routines awaiting it in the same frame.
//
// Every request runs under limits (HttpLimits: connect and total timeouts,
// reply size cap, redirect count); the defaults are the safe ones, a caller
// may pass others per request. Each finished request writes one log line of
// method, host and path, status and duration, and nothing else: no query,
// no form field, no reply.
//
// The project server's base address and the connectivity probe's address
// come from the engine options (the command line's --server and --probe);
// nothing is built in. An address that is not http or https is refused at
// start-up with the reason logged, and left empty.

#include "engine/core/FrameSystem.h"
#include "engine/services/HttpRequest.h"
#include "engine/services/HttpTransport.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct HttpSettings {
    std::string ServerAddress; // the project server: scheme and host, perhaps a base path
    std::string ProbeAddress;  // fetched to learn whether the internet is reachable
    HttpLimits Limits;
};

class HttpClient final : public FrameSystem {
public:
    // No transport: libcurl.
    explicit HttpClient(HttpSettings settings, std::shared_ptr<HttpTransport> transport = nullptr);
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    std::shared_ptr<HttpRequest> Get(std::string_view url);
    std::shared_ptr<HttpRequest> Get(std::string_view url, const HttpLimits& limits);
    // The fields go in the order given.
    std::shared_ptr<HttpRequest> PostForm(std::string_view url, const std::vector<FormField>& fields);
    std::shared_ptr<HttpRequest> PostForm(std::string_view url, const std::vector<FormField>& fields,
                                          const HttpLimits& limits);

    // Empty when none was given or the one given was not usable.
    const std::string& ServerAddress() const { return serverAddress_; }
    const std::string& ProbeAddress() const { return probeAddress_; }
    // The address of a path on the project server; empty while no server address is set.
    std::string ServerUrl(std::string_view path) const;

    const HttpLimits& DefaultLimits() const { return limits_; }
    // Requests started and not yet ended or cancelled.
    size_t Pending() const { return entries_.size(); }
    HttpTransport& Transport() { return *transport_; }

    // While requests are pending, waits (at most `milliseconds` of wall time)
    // for the transport to have something to do. A run on the simulated clock
    // calls it between frames, so a reply from a real server lands within a
    // frame or two of simulated time instead of after however many frames the
    // machine races through meanwhile.
    void WaitForReplies(int milliseconds);

    // Moves every request on; `now` is the engine's real time. The frame calls it once per frame.
    void Poll(double now);
    void OnInput(World& world) override;

private:
    struct Entry {
        uint64_t Id = 0;
        std::shared_ptr<HttpRequest> Request;
        double StartedAt = 0.0;
        bool Sent = false;   // handed to the transport; otherwise refused before any traffic
        HttpOutcome Refusal; // for a request that was never sent
    };

    std::shared_ptr<HttpRequest> Send(HttpMethod method, std::string_view url, std::string formBody,
                                      const HttpLimits& limits);
    void DropAbandoned();
    void Finish(Entry& entry, HttpOutcome& outcome);

    std::shared_ptr<HttpTransport> transport_;
    HttpLimits limits_;
    std::string serverAddress_;
    std::string probeAddress_;
    std::vector<Entry> entries_;
    std::vector<HttpOutcome> finished_;
    uint64_t nextId_ = 1;
    double now_ = 0.0;
};

} // namespace engine
