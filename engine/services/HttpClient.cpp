/*
 * Runs HTTP requests beside the frames. Get and PostForm end in Send, which checks the address,
 * starts the transfer and files an entry pairing the caller's request with the transport's id.
 * Poll, driven once per frame through OnInput, then drops requests no one wants, collects
 * outcomes, matches them to entries by id, lets Finish fill in the requests, and runs their
 * callbacks last. A refused address takes the same path with a prepared outcome, so callers handle
 * both failures alike.
 */
#include "engine/services/HttpClient.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/private/FormBody.h"
#include "engine/services/HttpUrl.h"
#include "engine/services/SystemTransport.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine {
namespace {

// An address from the options: kept when usable, else dropped with the reason
// logged (without the address itself, which may carry a key).
std::string CheckedAddress(const std::string& address, std::string_view what) {
    // An address that was not set is no error, so it passes without a log line.
    if (address.empty()) return {};
    const auto url = ParseHttpUrl(address);
    if (url) return address;
    Log::Error(
        fmt::format("The {} address is not usable ({}); requests to it will fail", what, url.Reason()));
    return {};
}

std::string_view KindWords(HttpErrorKind kind) {
    switch (kind) {
    case HttpErrorKind::Connection:
        return "connection error";
    case HttpErrorKind::Protocol:
        return "protocol error";
    case HttpErrorKind::DataProcessing:
        return "data processing error";
    case HttpErrorKind::None:
        break;
    }
    return "done";
}

} // namespace

// Both addresses are checked once here, so the accessors and ServerUrl later meet either a usable
// address or an empty string.
HttpClient::HttpClient(HttpSettings settings, std::shared_ptr<HttpTransport> transport)
    : transport_(transport ? std::move(transport) : MakeSystemTransport()),
      limits_(settings.Limits), serverAddress_(CheckedAddress(settings.ServerAddress, "project-server")),
      probeAddress_(CheckedAddress(settings.ProbeAddress, "connectivity-probe")) {}

// The transport is shared and may outlive the client, so its running transfers are cancelled.
// Refused entries were never started there and have nothing to cancel.
HttpClient::~HttpClient() {
    for (const Entry& entry : entries_) {
        if (entry.Sent) transport_->Cancel(entry.Id);
    }
}

std::string HttpClient::ServerUrl(std::string_view path) const {
    return serverAddress_.empty() ? std::string() : JoinUrl(serverAddress_, path);
}

std::shared_ptr<HttpRequest> HttpClient::Get(std::string_view url) {
    return Get(url, limits_);
}

std::shared_ptr<HttpRequest> HttpClient::Get(std::string_view url, const HttpLimits& limits) {
    return Send(HttpMethod::Get, url, {}, limits);
}

std::shared_ptr<HttpRequest> HttpClient::PostForm(std::string_view url,
                                                  const std::vector<FormField>& fields) {
    return PostForm(url, fields, limits_);
}

std::shared_ptr<HttpRequest> HttpClient::PostForm(std::string_view url, const std::vector<FormField>& fields,
                                                  const HttpLimits& limits) {
    return Send(HttpMethod::PostForm, url, EncodeForm(fields), limits);
}

std::shared_ptr<HttpRequest> HttpClient::Send(HttpMethod method, std::string_view url, std::string formBody,
                                              const HttpLimits& limits) {
    const auto parsed = ParseHttpUrl(url);
    // The raw text of a bad address stays out of the request's name, because Finish and
    // DropAbandoned log that name.
    auto request = std::make_shared<HttpRequest>(method, parsed ? parsed->ForLog() : "(unusable address)");
    Entry entry;
    entry.Id = nextId_++;
    entry.Request = request;
    // The time of the last poll, not of this call, so durations are counted between polls.
    entry.StartedAt = now_;
    if (parsed) {
        transport_->Start(entry.Id, {method, std::string(url), std::move(formBody), limits}, now_);
        entry.Sent = true;
    } else {
        // Refused before any traffic; it ends at the next poll like any other request.
        entry.Refusal.Id = entry.Id;
        // Connection with Status left at 0 tells the caller that no exchange with a server took
        // place.
        entry.Refusal.Error = HttpErrorKind::Connection;
        entry.Refusal.ErrorText = "the address is not usable: " + parsed.Reason();
    }
    entries_.push_back(std::move(entry));
    return request;
}

void HttpClient::OnInput(World& world) {
    Poll(world.GetTime().RealTime());
}

void HttpClient::WaitForReplies(int milliseconds) {
    if (!entries_.empty()) transport_->WaitForActivity(milliseconds);
}

void HttpClient::Poll(double now) {
    now_ = now;
    if (entries_.empty()) return;
    // Runs before the transport is polled, so an abandoned transfer is cancelled rather than
    // finished.
    DropAbandoned();
    finished_.clear();
    if (transport_->InFlight() > 0) transport_->Poll(now, finished_);
    for (Entry& entry : entries_) {
        if (!entry.Sent) finished_.push_back(std::move(entry.Refusal));
    }
    // Callbacks run after the bookkeeping, so one that starts a new request sees a consistent client.
    std::vector<std::shared_ptr<HttpRequest>> ended;
    for (HttpOutcome& outcome : finished_) {
        auto entry = std::find_if(entries_.begin(), entries_.end(),
                                  [&](const Entry& e) { return e.Id == outcome.Id; });
        if (entry == entries_.end()) continue;
        Finish(*entry, outcome);
        // Taking the pointer out keeps the request alive for its callback and leaves the entry
        // null, which marks it for the erase below.
        ended.push_back(std::move(entry->Request));
    }
    std::erase_if(entries_, [](const Entry& e) { return !e.Request; });
    for (const auto& request : ended)
        request->RunCallback();
}

void HttpClient::DropAbandoned() {
    for (Entry& entry : entries_) {
        // The count is read through the entry's own pointer; a local copy of it would add a holder
        // and make the request look wanted.
        if (!entry.Request->Abandoned(entry.Request.use_count())) continue;
        if (entry.Sent) transport_->Cancel(entry.Id);
        const HttpRequest& request = *entry.Request;
        Log::Info(fmt::format("HTTP {} {}: cancelled after {:.3f} s, no one waits for the reply",
                              HttpMethodText(request.Method()), request.Where(), now_ - entry.StartedAt));
        entry.Request.reset();
    }
    std::erase_if(entries_, [](const Entry& e) { return !e.Request; });
}

void HttpClient::Finish(Entry& entry, HttpOutcome& outcome) {
    HttpRequest& request = *entry.Request;
    request.done_ = true;
    request.status_ = outcome.Status;
    request.body_ = std::move(outcome.Body);
    request.duration_ = now_ - entry.StartedAt;
    request.error_ = outcome.Error;
    request.errorText_ = std::move(outcome.ErrorText);
    // Only an outcome without a transport error is reclassified, so a reply cut off at the size
    // cap stays DataProcessing even with status 500. A plain 404 becomes Protocol, with the status
    // line as its text, and keeps its body.
    if (request.error_ == HttpErrorKind::None && outcome.Status >= 400) {
        request.error_ = HttpErrorKind::Protocol;
        request.errorText_ =
            outcome.StatusLine.empty() ? fmt::format("HTTP error {}", outcome.Status) : outcome.StatusLine;
    }
    // Method, host and path, status and duration: never the query, the form or the reply.
    const std::string head = fmt::format("HTTP {} {}: ", HttpMethodText(request.Method()), request.Where());
    if (request.error_ == HttpErrorKind::None) {
        Log::Info(fmt::format("{}{} in {:.3f} s", head, request.status_, request.duration_));
    } else if (request.error_ == HttpErrorKind::Protocol && request.status_ >= 400) {
        // Protocol errors below 400, such as a bad redirect with status 302, fall to the last
        // branch, where the log names the kind of error instead of the code.
        Log::Warning(fmt::format("{}{} in {:.3f} s", head, request.status_, request.duration_));
    } else {
        Log::Warning(fmt::format("{}{} after {:.3f} s", head, KindWords(request.error_), request.duration_));
    }
}

} // namespace engine
