/*
 * Runs HTTP requests as libcurl easy handles on one shared multi handle. Start configures a handle
 * and adds it; Poll drives the transfers, collects the ended ones and either sends a redirect on
 * its next hop or reports an outcome and removes the transfer. libcurl writes straight into the
 * Transfer through raw pointers, so that object must outlive its handle. When libcurl cannot be
 * loaded, Start queues a failed outcome instead, and the code that runs without any transfer must
 * not touch the function table.
 */
#include "engine/services/private/CurlTransport.h"

#include "engine/base/Assert.h"
#include "engine/services/private/CappedBody.h"
#include "engine/services/private/CurlLibrary.h"
#include "engine/services/private/HttpRedirect.h"
#include "engine/services/private/HttpStatusLine.h"
#include "engine/services/private/TransferLimits.h"
#include "engine/services/SystemTransport.h"

#include <fmt/format.h>

#include <algorithm>
#include <mutex>
#include <string>

namespace engine {

// The state of one request across all its hops. The easy handle holds the addresses of the body,
// the status line, the error buffer and the object itself, so it is kept behind a unique_ptr and
// must not move while the handle lives.
struct CurlTransport::Transfer {
    uint64_t Id = 0;
    CURL* Easy = nullptr;
    HttpMethod Method = HttpMethod::Get;
    std::string Url;        // of the hop in progress
    HttpLimits Limits;
    int Redirects = 0;      // followed so far
    curl_off_t SpentMicros = 0; // by the hops before this one, against the total timeout
    CappedBody Body;
    std::string FormBody; // libcurl reads the POST body from here, so it lives as long as the transfer
    std::string StatusLine;
    curl_slist* Headers = nullptr;
    char ErrorBuffer[CURL_ERROR_SIZE] = {};

    explicit Transfer(size_t cap) : Body(cap) {}
};

namespace {

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<CappedBody*>(user);
    const size_t bytes = size * count;
    // Returning less than was offered makes libcurl end the transfer with CURLE_WRITE_ERROR.
    return body->Append(std::string_view(data, bytes)) ? bytes : 0;
}

// libcurl calls this once per header line. Lines that are no status line leave the stored one
// alone, and returning the full size lets the transfer go on.
size_t ReadHeader(char* data, size_t size, size_t count, void* user) {
    auto* statusLine = static_cast<std::string*>(user);
    const size_t bytes = size * count;
    // Each response of a redirect chain starts with its status line; the last one wins.
    if (auto status = ParseStatusLine(std::string_view(data, bytes))) *statusLine = status->Text();
    return bytes;
}

// Sorts failures by where they arose: a reply that arrived but could not be taken in whole, a
// broken protocol rule, and, for anything else, the connection, timeouts and TLS failures
// included.
HttpErrorKind KindOf(CURLcode code) {
    switch (code) {
    case CURLE_WRITE_ERROR:
    case CURLE_FILESIZE_EXCEEDED:
    case CURLE_PARTIAL_FILE:
    case CURLE_BAD_CONTENT_ENCODING:
        return HttpErrorKind::DataProcessing;
    case CURLE_TOO_MANY_REDIRECTS:
    case CURLE_UNSUPPORTED_PROTOCOL:
        return HttpErrorKind::Protocol;
    default:
        return HttpErrorKind::Connection;
    }
}

} // namespace

std::shared_ptr<HttpTransport> MakeSystemTransport() {
    return std::make_shared<CurlTransport>();
}

// libcurl is loaded with the first transfer; nothing calls it before.
CurlTransport::CurlTransport() = default;

// The easy handles must leave the multi handle before it is cleaned up. Without a successful load
// `multi_` is null and the table is not used.
CurlTransport::~CurlTransport() {
    while (!transfers_.empty())
        Remove(*transfers_.begin()->second);
    if (multi_) Lib().curl_multi_cleanup(multi_);
}

// Call only after a Start has loaded libcurl; before that the pointer is null.
const CurlLibrary& CurlTransport::Lib() const {
    return *curl_;
}

void CurlTransport::Start(uint64_t id, const HttpRequestSpec& request, double /*now*/) {
    if (!curl_) {
        std::string why;
        curl_ = Curl(&why);
        if (!curl_) {
            // Reported by the next Poll, as any transfer's end is.
            HttpOutcome outcome;
            outcome.Id = id;
            outcome.Error = HttpErrorKind::Connection;
            outcome.ErrorText = "HTTP is unavailable: " + why;
            unavailable_.push_back(std::move(outcome));
            return;
        }
        // Made once, right after the load; later calls to Start reuse it.
        multi_ = curl_->curl_multi_init();
        ENGINE_ASSERT(multi_ != nullptr, "libcurl could not create a multi handle");
    }
    auto transfer = std::make_unique<Transfer>(request.Limits.MaxReplyBytes);
    transfer->Id = id;
    transfer->Method = request.Method;
    transfer->Url = request.Url;
    transfer->Limits = request.Limits;
    CURL* easy = Lib().curl_easy_init();
    ENGINE_ASSERT(easy != nullptr, "libcurl could not create a transfer");
    transfer->Easy = easy;
    const HttpLimits& limits = request.Limits;
    Lib().curl_easy_setopt(easy, CURLOPT_URL, request.Url.c_str());
    // Poll gets from a finished easy handle back to its Transfer through this pointer.
    Lib().curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    Lib().curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->ErrorBuffer);
    // Keeps libcurl from using signals for timeouts, which do not mix with a process that has
    // several threads.
    Lib().curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    Lib().curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are followed here, hop by hop, so each one's target is checked first (FollowOrRefuse).
    Lib().curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    Lib().curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    Lib().curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    Lib().curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, LimitMilliseconds(limits.ConnectTimeout));
    Lib().curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, LimitMilliseconds(limits.TotalTimeout));
    // This refuses a reply by its announced length; WriteBody counts the bytes that really arrive.
    Lib().curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.MaxReplyBytes));
    Lib().curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteBody);
    Lib().curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer->Body);
    Lib().curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, ReadHeader);
    Lib().curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer->StatusLine);
    if (request.Method == HttpMethod::PostForm) {
        transfer->FormBody = request.FormBody;
        Lib().curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // libcurl keeps this pointer without copying the text, so FormBody must be filled before
        // and left unchanged afterwards.
        Lib().curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->FormBody.c_str());
        Lib().curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                               static_cast<curl_off_t>(transfer->FormBody.size()));
        // The form type explicitly, and no "Expect: 100-continue" round trip for larger bodies.
        const std::string contentType = fmt::format("Content-Type: {}", FormContentType);
        transfer->Headers = Lib().curl_slist_append(transfer->Headers, contentType.c_str());
        // A header name with nothing after the colon tells libcurl to leave that header out.
        transfer->Headers = Lib().curl_slist_append(transfer->Headers, "Expect:");
        Lib().curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->Headers);
    }
    Lib().curl_multi_add_handle(multi_, easy);
    // Only ownership moves; the Transfer keeps its address, so the pointers given to libcurl stay
    // valid.
    transfers_[id] = std::move(transfer);
}

// The id may belong to a queued refusal or to a running transfer; an unknown one does nothing.
void CurlTransport::Cancel(uint64_t id) {
    std::erase_if(unavailable_, [id](const HttpOutcome& refused) { return refused.Id == id; });
    if (auto found = transfers_.find(id); found != transfers_.end()) Remove(*found->second);
}

// The handle is detached and cleaned up first, because it still refers to the header list and to
// the buffers inside `transfer`.
void CurlTransport::Remove(Transfer& transfer) {
    Lib().curl_multi_remove_handle(multi_, transfer.Easy);
    Lib().curl_easy_cleanup(transfer.Easy);
    Lib().curl_slist_free_all(transfer.Headers);
    transfers_.erase(transfer.Id); // destroys `transfer`
}

void CurlTransport::Poll(double /*now*/, std::vector<HttpOutcome>& finished) {
    for (HttpOutcome& refused : unavailable_)
        finished.push_back(std::move(refused));
    unavailable_.clear();
    // Besides saving work, this keeps Lib() from being used when libcurl was not loaded.
    if (transfers_.empty()) return;
    int running = 0;
    Lib().curl_multi_perform(multi_, &running);
    int left = 0;
    while (CURLMsg* message = Lib().curl_multi_info_read(multi_, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        Transfer* transfer = nullptr;
        Lib().curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        if (!transfer) continue;
        HttpOutcome outcome;
        outcome.Id = transfer->Id;
        long status = 0;
        Lib().curl_easy_getinfo(transfer->Easy, CURLINFO_RESPONSE_CODE, &status);
        outcome.Status = static_cast<int>(status);
        outcome.StatusLine = transfer->StatusLine;
        // Copied now: the message is no longer valid once the handle is removed from the multi
        // handle, which FollowOrRefuse may do.
        const CURLcode code = message->data.result;
        // True means the next hop is under way, so this outcome is thrown away. On false the
        // outcome is reported, either as the reply or with the refusal's error already set.
        if (code == CURLE_OK && FollowOrRefuse(*transfer, outcome)) continue;
        if (code != CURLE_OK) {
            // A write error alone does not prove an oversized reply, so the body's own mark is
            // checked too.
            const bool overCap =
                code == CURLE_FILESIZE_EXCEEDED || (code == CURLE_WRITE_ERROR && transfer->Body.Exceeded());
            if (overCap) {
                FailOverCap(outcome, transfer->Body.Cap());
            } else {
                outcome.Error = KindOf(code);
                // The buffer holds the detailed message when libcurl wrote one; otherwise the
                // general text for the code is used.
                outcome.ErrorText =
                    transfer->ErrorBuffer[0] ? transfer->ErrorBuffer : Lib().curl_easy_strerror(code);
            }
        }
        outcome.Body = transfer->Body.Take();
        finished.push_back(std::move(outcome));
        Remove(*transfer);
    }
}

bool CurlTransport::FollowOrRefuse(Transfer& transfer, HttpOutcome& outcome) {
    char* location = nullptr;
    Lib().curl_easy_getinfo(transfer.Easy, CURLINFO_REDIRECT_URL, &location);
    // Both are needed: a 304 without a Location, for example, is an ordinary reply.
    if (outcome.Status < 300 || outcome.Status > 399 || !location) return false; // no redirect: the reply
    // Copied because the string belongs to the handle, which is about to be given a new URL.
    const std::string target(location);
    if (auto why = RedirectRefusal(transfer.Method, transfer.Url, target)) {
        outcome.Error = HttpErrorKind::Protocol;
        outcome.ErrorText = std::move(*why);
        return false;
    }
    // With a limit of 5, the fifth redirect is followed (4 so far) and the sixth refused. A
    // negative limit counts as 0.
    if (transfer.Redirects >= std::max(0, transfer.Limits.MaxRedirects)) {
        outcome.Error = HttpErrorKind::Protocol;
        outcome.ErrorText = fmt::format("too many redirects (more than {})", transfer.Limits.MaxRedirects);
        return false;
    }
    // The next hop on the same handle (and its kept-alive connection), with what is left of the total time.
    curl_off_t hop = 0;
    Lib().curl_easy_getinfo(transfer.Easy, CURLINFO_TOTAL_TIME_T, &hop);
    // Total time is measured per hop, so it is summed here. With a 10 s limit and hops of 1.5 s
    // and 2.5 s, 4,000,000 microseconds are spent and 6 s are left.
    transfer.SpentMicros += hop;
    const double left = transfer.Limits.TotalTimeout - static_cast<double>(transfer.SpentMicros) / 1e6;
    ++transfer.Redirects;
    transfer.Url = target;
    // The redirect's own body neither reaches the caller nor counts against the cap. The
    // assignment keeps the member's address, so the write callback's pointer still holds.
    transfer.Body = CappedBody(transfer.Limits.MaxReplyBytes);
    transfer.StatusLine.clear();
    transfer.ErrorBuffer[0] = '\0';
    // A finished handle starts again only when it is removed and added anew; the options are
    // changed in between.
    Lib().curl_multi_remove_handle(multi_, transfer.Easy);
    Lib().curl_easy_setopt(transfer.Easy, CURLOPT_URL, transfer.Url.c_str());
    Lib().curl_easy_setopt(transfer.Easy, CURLOPT_TIMEOUT_MS, LimitMilliseconds(left));
    Lib().curl_multi_add_handle(multi_, transfer.Easy);
    return true;
}

// Returns at once with no transfers, when there may be no multi handle to wait on.
void CurlTransport::WaitForActivity(int milliseconds) {
    if (transfers_.empty()) return;
    Lib().curl_multi_poll(multi_, nullptr, 0, milliseconds, nullptr);
}

} // namespace engine
