#pragma once
// HTTP in the browser build, on emscripten_fetch (the browser's
// XMLHttpRequest). The browser runs each transfer on its own and reports to
// callbacks between frames; they only record what happened, and each poll
// hands the ended transfers to the client, so a reply is seen in a frame as
// with libcurl.
//
// The limits, as far as a page can hold them:
//   - total timeout: the request's own timeout, and checked again at each poll;
//   - connect timeout: a transfer whose response headers have not arrived by
//     then is abandoned as a connection error (a page cannot see the
//     connection itself);
//   - reply size cap: an announced length over the cap, or a body growing
//     past it, ends the transfer at the next poll as a data-processing error,
//     and no byte of it is handed on;
//   - TLS and redirects are the browser's: certificates are always verified,
//     only http and https are ever fetched, and the browser follows at most
//     20 redirects on its own (a page cannot lower that or see them);
//   - cross-origin replies need the server's CORS headers; without them the
//     browser reports no status, which is a connection error.
// The first address must be absolute http or https, as everywhere (the
// client checks before any transport sees it).

#include "engine/services/HttpTransport.h"

#include <memory>
#include <unordered_map>

namespace engine {

class FetchTransport final : public HttpTransport {
public:
    FetchTransport();
    ~FetchTransport() override;
    FetchTransport(const FetchTransport&) = delete;
    FetchTransport& operator=(const FetchTransport&) = delete;

    void Start(uint64_t id, const HttpRequestSpec& request, double now) override;
    void Cancel(uint64_t id) override;
    void Poll(double now, std::vector<HttpOutcome>& finished) override;
    size_t InFlight() const override { return transfers_.size(); }

    struct Transfer;

private:
    void Remove(uint64_t id);

    std::unordered_map<uint64_t, std::unique_ptr<Transfer>> transfers_;
};

} // namespace engine
