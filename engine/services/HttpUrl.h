#pragma once
// The addresses the HTTP client accepts: absolute http or https URLs with a
// host, read by libcurl's URL parser (the same one that will carry out the
// request, so what is checked is what is fetched). Log lines name a request
// by host and path only: a query or user part may hold a key.

#include "engine/base/Status.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct HttpUrl {
    std::string Scheme; // "http" or "https", lower case
    std::string Host;
    std::string Port; // empty when the address names none
    std::string Path; // "/" at least

    // "host[:port]/path", without scheme, user, query or fragment.
    std::string ForLog() const;
};

// The parts of an absolute http or https address, or why the text is not one
// (another scheme, no host, malformed text).
Result<HttpUrl> ParseHttpUrl(std::string_view text);

// The base address (scheme and host, perhaps a path) followed by the path,
// with exactly one slash between them.
std::string JoinUrl(std::string_view base, std::string_view path);

} // namespace engine
