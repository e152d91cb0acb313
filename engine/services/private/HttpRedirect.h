#pragma once
// Which redirects a transfer follows. A redirect can carry a request to an
// address its caller never named, and a 307 or 308 re-sends a form (its
// signature with it) wherever it points, so only a GET is redirected, and
// only to the same scheme, host and port: never to another server, never
// from https down to http. A refused redirect ends the request as a protocol
// error whose text says why (naming the target by host and path only).

#include "engine/services/HttpTypes.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// None when a request of `method` to `from` may follow the redirect to `to`
// (an absolute address, as libcurl resolves it); otherwise the reason.
std::optional<std::string> RedirectRefusal(HttpMethod method, std::string_view from, std::string_view to);

} // namespace engine
