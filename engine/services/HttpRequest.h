#pragma once
// One HTTP request as its caller sees it: an Operation a routine can await,
// and once done, its outcome. The caller owns the request; the client only
// keeps it while someone does:
//
//     auto request = GetWorld().GetServices().Http().PostForm(url, {{"ProjectId", "12"}});
//     co_await request;
//     if (!request->Succeeded()) Log::Error(request->ErrorText());
//
// A request no one holds any more (its routine ended with its behaviour, say)
// is cancelled at the next poll, and a reply that lands for it goes nowhere.
// A request given a callback with Then() is held by the client until it ends;
// the callback runs only if its requester still exists then, and the transfer
// is cancelled as soon as the requester is destroyed.

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/services/HttpTypes.h"

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class HttpRequest final : public Operation {
public:
    HttpRequest(HttpMethod method, std::string where) : method_(method), where_(std::move(where)) {}

    bool IsDone() const override { return done_; }

    HttpMethod Method() const { return method_; }
    // Host and path: how log lines and messages name the request.
    const std::string& Where() const { return where_; }

    bool Succeeded() const { return done_ && error_ == HttpErrorKind::None; }
    HttpErrorKind Error() const { return error_; }
    // Why it failed, in the transport's or the server's words; empty on success.
    const std::string& ErrorText() const { return errorText_; }
    // The final response's status code; 0 when no response arrived.
    int Status() const { return status_; }

    // The reply body as text, and the same bytes as bytes (a picture, a video).
    // A protocol error keeps the body the server sent with it.
    std::string_view Text() const { return body_; }
    std::span<const std::byte> Bytes() const {
        return std::as_bytes(std::span<const char>(body_.data(), body_.size()));
    }

    // Engine real time from the request to its end.
    double Duration() const { return duration_; }

    // Runs `whenDone` when the request ends, if `requester` still exists then
    // (at once if it has already ended). With no requester (a plain manager
    // that outlives the world) the callback always runs.
    void Then(Ref<Object> requester, std::function<void(const HttpRequest&)> whenDone);

private:
    friend class HttpClient;
    bool Abandoned(long holders) const;
    void RunCallback();

    HttpMethod method_;
    std::string where_;
    bool done_ = false;
    HttpErrorKind error_ = HttpErrorKind::None;
    std::string errorText_;
    int status_ = 0;
    std::string body_;
    double duration_ = 0.0;
    Ref<Object> requester_;
    bool hasRequester_ = false; // Then() named a requester, so its end matters
    std::function<void(const HttpRequest&)> whenDone_;
};

} // namespace engine
