/*
 * Decides when a request's callback may run and when the client may give the request up; with a
 * callback set, both depend on the requester named in Then.
 */
#include "engine/services/HttpRequest.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <exception>

namespace engine {

void HttpRequest::Then(Ref<Object> requester, std::function<void(const HttpRequest&)> whenDone) {
    requester_ = std::move(requester);
    // A destroyed requester later reads as null, just like none at all, so the difference is
    // recorded now.
    hasRequester_ = static_cast<bool>(requester_);
    whenDone_ = std::move(whenDone);
    if (done_) RunCallback();
}

bool HttpRequest::Abandoned(long holders) const {
    if (whenDone_) return hasRequester_ && !requester_;
    return holders <= 1; // only the client's own reference is left
}

void HttpRequest::RunCallback() {
    // Taken out before the call, so it runs at most once.
    auto callback = std::move(whenDone_);
    whenDone_ = nullptr;
    if (!callback || (hasRequester_ && !requester_)) return;
    try {
        callback(*this);
    } catch (const std::exception& e) {
        Log::Error(fmt::format("HTTP {} {}: the reply's callback threw: {}", HttpMethodText(method_), where_,
                               e.what()));
    }
}

} // namespace engine
