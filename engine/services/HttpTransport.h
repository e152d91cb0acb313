#pragma once
// What carries the HTTP client's transfers: libcurl (CurlTransport) in the
// game, a scripted fake (ScriptedTransport) in tests. The client calls it on
// the main thread only, and Poll never blocks: it moves every transfer on as
// far as it can without waiting and reports the ones that ended.

#include "engine/services/HttpTypes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class HttpTransport {
public:
    virtual ~HttpTransport() = default;

    // Begins a transfer under the client's id. `now` is the engine's real time.
    virtual void Start(uint64_t id, const HttpRequestSpec& request, double now) = 0;
    // Drops a transfer; nothing is reported for it.
    virtual void Cancel(uint64_t id) = 0;
    // Appends the transfers that ended since the last poll to `finished`.
    virtual void Poll(double now, std::vector<HttpOutcome>& finished) = 0;
    virtual size_t InFlight() const = 0;
    // Returns when a transfer has something to do, or after the time given;
    // at once with nothing in flight. A transport without sockets returns at once.
    virtual void WaitForActivity(int /*milliseconds*/) {}
};

} // namespace engine
