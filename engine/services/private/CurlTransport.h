#pragma once
// HTTP on libcurl's multi interface: every transfer shares one multi handle,
// and each poll runs curl_multi_perform once, which does whatever reading and
// writing the sockets allow at that moment and returns. Name resolution runs
// on libcurl's resolver thread, so no frame waits for the network.
//
// Every transfer is held to its limits by libcurl itself: connect and total
// timeouts, TLS peer and host verification, http/https as the only protocols,
// and the reply size cap in the write callback, which sees every byte of the
// body (chunked or not); an announced length over the cap is refused before
// the body starts. Redirects are followed here rather than by libcurl, so
// each target is checked before anything is sent to it (HttpRedirect.h),
// up to the redirect count, within the total timeout of the first hop.

#include "engine/services/HttpTransport.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

struct CurlLibrary;

class CurlTransport final : public HttpTransport {
public:
    CurlTransport();
    ~CurlTransport() override;
    CurlTransport(const CurlTransport&) = delete;
    CurlTransport& operator=(const CurlTransport&) = delete;

    void Start(uint64_t id, const HttpRequestSpec& request, double now) override;
    void Cancel(uint64_t id) override;
    void Poll(double now, std::vector<HttpOutcome>& finished) override;
    size_t InFlight() const override { return transfers_.size() + unavailable_.size(); }

    // Blocks up to `milliseconds` until a socket of a transfer is ready. Never
    // called by the frame; for tests and tools that have nothing else to do.
    void WaitForActivity(int milliseconds) override;

private:
    struct Transfer;
    void Remove(Transfer& transfer);
    // True when the finished hop was a redirect that is now being followed;
    // a refused one sets the outcome's error.
    bool FollowOrRefuse(Transfer& transfer, HttpOutcome& outcome);

    // Loaded by the first Start; set whenever a transfer exists.
    const CurlLibrary& Lib() const;

    const CurlLibrary* curl_ = nullptr;
    void* multi_ = nullptr; // CURLM*, kept out of this header
    // Requests refused because libcurl cannot be loaded, ended at the next Poll.
    std::vector<HttpOutcome> unavailable_;
    std::unordered_map<uint64_t, std::unique_ptr<Transfer>> transfers_;
};

} // namespace engine
