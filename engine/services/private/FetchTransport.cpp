#include "engine/services/private/FetchTransport.h"

#include "engine/base/Assert.h"
#include "engine/services/private/CappedBody.h"
#include "engine/services/private/HttpStatusLine.h"
#include "engine/services/private/TransferLimits.h"
#include "engine/services/SystemTransport.h"

#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace engine {

// What the browser's callbacks leave for the next poll. The fetch itself is
// closed only from Poll, Cancel or the destructor, never inside a callback.
struct FetchTransport::Transfer {
    uint64_t Id = 0;
    emscripten_fetch_t* Fetch = nullptr;
    std::string FormBody; // the browser reads the POST body from here at the start
    HttpLimits Limits;
    double StartedAt = 0.0;
    bool Ended = false;    // success or error reported by the browser
    bool TimedOut = false; // the browser's own timeout fired
    bool OverCap = false;  // the announced or received length passed the cap
};

namespace {

using Transfer = FetchTransport::Transfer;

Transfer* TransferOf(emscripten_fetch_t* fetch) {
    return static_cast<Transfer*>(fetch->userData);
}

void Ended(emscripten_fetch_t* fetch) {
    if (auto* transfer = TransferOf(fetch)) transfer->Ended = true;
}

void TimedOutOrEnded(emscripten_fetch_t* fetch) {
    auto* transfer = TransferOf(fetch);
    if (!transfer) return;
    transfer->Ended = true;
    // Status 0 after the request's own timeout: the browser's ontimeout.
    if (fetch->status == 0 && fetch->readyState != 4) transfer->TimedOut = true;
}

void Progress(emscripten_fetch_t* fetch) {
    auto* transfer = TransferOf(fetch);
    if (!transfer) return;
    const uint64_t cap = transfer->Limits.MaxReplyBytes;
    if (fetch->totalBytes > cap || fetch->dataOffset + fetch->numBytes > cap) transfer->OverCap = true;
}

std::string StatusLineOf(const emscripten_fetch_t& fetch) {
    if (fetch.status == 0) return {};
    // The browser tells the code and reason, not the protocol version; the
    // reason goes through the same cleaning as a status line libcurl reads.
    const std::string reason(fetch.statusText, strnlen(fetch.statusText, sizeof(fetch.statusText)));
    const auto parsed = ParseStatusLine(fmt::format("HTTP/1.1 {} {}", fetch.status, reason));
    if (!parsed) return fmt::format("HTTP {}", fetch.status);
    return parsed->Reason.empty() ? fmt::format("HTTP {}", parsed->Code)
                                  : fmt::format("HTTP {} {}", parsed->Code, parsed->Reason);
}

} // namespace

std::shared_ptr<HttpTransport> MakeSystemTransport() {
    return std::make_shared<FetchTransport>();
}

FetchTransport::FetchTransport() = default;

FetchTransport::~FetchTransport() {
    while (!transfers_.empty())
        Remove(transfers_.begin()->first);
}

void FetchTransport::Start(uint64_t id, const HttpRequestSpec& request, double now) {
    auto transfer = std::make_unique<Transfer>();
    transfer->Id = id;
    transfer->Limits = request.Limits;
    transfer->StartedAt = now;

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, request.Method == HttpMethod::PostForm ? "POST" : "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.onsuccess = Ended;
    attr.onerror = TimedOutOrEnded;
    attr.onprogress = Progress;
    attr.timeoutMSecs = static_cast<unsigned long>(LimitMilliseconds(request.Limits.TotalTimeout));
    attr.userData = transfer.get();
    // Cookies and credentials stay out of every request, as with libcurl.
    attr.withCredentials = EM_FALSE;
    static const char* const kFormHeaders[] = {"Content-Type", FormContentType, nullptr};
    if (request.Method == HttpMethod::PostForm) {
        transfer->FormBody = request.FormBody;
        attr.requestData = transfer->FormBody.data();
        attr.requestDataSize = transfer->FormBody.size();
        attr.requestHeaders = kFormHeaders;
    }
    transfer->Fetch = emscripten_fetch(&attr, request.Url.c_str());
    ENGINE_ASSERT(transfer->Fetch != nullptr, "the browser could not start a request");
    transfers_[id] = std::move(transfer);
}

void FetchTransport::Cancel(uint64_t id) {
    Remove(id);
}

void FetchTransport::Remove(uint64_t id) {
    const auto found = transfers_.find(id);
    if (found == transfers_.end()) return;
    Transfer& transfer = *found->second;
    if (transfer.Fetch) {
        transfer.Fetch->userData = nullptr; // late callbacks find no transfer
        // emscripten 3.1.6's close frees the fetch but leaves the browser's
        // request running, whose handlers would then write into the freed
        // memory: the request is aborted first (a finished one ignores it).
        EM_ASM(
            {
                const request = Fetch.xhrs[$0 - 1];
                if (request) request.abort();
            },
            transfer.Fetch->id);
        emscripten_fetch_close(transfer.Fetch);
    }
    transfers_.erase(found);
}

void FetchTransport::Poll(double now, std::vector<HttpOutcome>& finished) {
    std::vector<uint64_t> done;
    for (auto& [id, transferPointer] : transfers_) {
        Transfer& transfer = *transferPointer;
        const emscripten_fetch_t& fetch = *transfer.Fetch;
        const double elapsed = now - transfer.StartedAt;
        HttpOutcome outcome;
        outcome.Id = id;
        if (transfer.OverCap) {
            FailOverCap(outcome, transfer.Limits.MaxReplyBytes);
            outcome.Status = fetch.status;
            outcome.StatusLine = StatusLineOf(fetch);
        } else if (transfer.Ended) {
            outcome.Status = fetch.status;
            outcome.StatusLine = StatusLineOf(fetch);
            if (transfer.TimedOut) {
                outcome.Error = HttpErrorKind::Connection;
                outcome.ErrorText = fmt::format("Operation timed out after {:.0f} ms", elapsed * 1000.0);
            } else if (fetch.status == 0) {
                // Refused, unreachable, or refused by the browser for want of
                // CORS headers: the page is told no more than that.
                outcome.Error = HttpErrorKind::Connection;
                outcome.ErrorText = "the browser could not reach the server (no connection, or no CORS headers)";
            } else if (fetch.numBytes > transfer.Limits.MaxReplyBytes) {
                FailOverCap(outcome, transfer.Limits.MaxReplyBytes);
            } else if (fetch.data && fetch.numBytes > 0) {
                outcome.Body.assign(fetch.data, static_cast<size_t>(fetch.numBytes));
            }
        } else if (elapsed >= transfer.Limits.TotalTimeout) {
            outcome.Error = HttpErrorKind::Connection;
            outcome.ErrorText = fmt::format("Operation timed out after {:.0f} ms", elapsed * 1000.0);
        } else if (fetch.readyState < 2 && elapsed >= transfer.Limits.ConnectTimeout) {
            // No response headers by the connect timeout.
            outcome.Error = HttpErrorKind::Connection;
            outcome.ErrorText = fmt::format("Connection timed out after {:.0f} ms", elapsed * 1000.0);
        } else {
            continue;
        }
        finished.push_back(std::move(outcome));
        done.push_back(id);
    }
    // Reported in the order the client started them, whatever the map's order.
    std::sort(finished.end() - static_cast<std::ptrdiff_t>(done.size()), finished.end(),
              [](const HttpOutcome& a, const HttpOutcome& b) { return a.Id < b.Id; });
    for (uint64_t id : done)
        Remove(id);
}

} // namespace engine
