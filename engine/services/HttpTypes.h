#pragma once
// The words the HTTP client, its transports and its callers share: methods,
// form fields, the limits every request runs under, what a transport hands
// back when a transfer ends, and the three kinds of failure a caller tells
// apart.

#include "engine/assets/EnumNames.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class HttpMethod { Get, PostForm };

// "GET" or "POST", as the request goes on the wire.
std::string_view HttpMethodText(HttpMethod method);

enum class HttpErrorKind {
    None,
    Connection,     // no exchange with the server: refused, unreachable, timed out, TLS refused
    Protocol,       // the server answered with a status of 400 or more, or redirected badly
    DataProcessing, // the reply could not be taken whole: over the size cap, truncated
};

// One name/value pair of a urlencoded form; forms keep their fields in order.
struct FormField {
    std::string Name;
    std::string Value;
};

// Every request runs under these; the client's defaults are the safe ones
// documented in docs/architecture.md, and a caller may tighten or widen them
// per request (a large creative file, a quick probe).
struct HttpLimits {
    double ConnectTimeout = 10.0;            // seconds to establish the connection (TLS included)
    double TotalTimeout = 30.0;              // seconds for the whole exchange, redirects included
    size_t MaxReplyBytes = 8u * 1024 * 1024; // a longer body fails as it arrives
    int MaxRedirects = 5;                    // a GET's, to its own scheme, host and port only
};

// What a transport is asked to carry out.
struct HttpRequestSpec {
    HttpMethod Method = HttpMethod::Get;
    std::string Url;
    std::string FormBody; // urlencoded, for PostForm
    HttpLimits Limits;
};

// What a transport reports when a transfer ends. A transport reports its own
// failures (Connection, DataProcessing, and Protocol for redirects); the
// client turns a status of 400 or more into a Protocol error itself.
struct HttpOutcome {
    uint64_t Id = 0;
    int Status = 0;         // the last response's status code; 0 when none arrived
    std::string StatusLine; // the last response's status line, cleaned ("HTTP/1.1 404 Not Found")
    std::string Body;
    HttpErrorKind Error = HttpErrorKind::None;
    std::string ErrorText;
};

} // namespace engine

ENGINE_ENUM_NAMES(engine::HttpErrorKind, ENGINE_ENUM_VALUE(None), ENGINE_ENUM_VALUE(Connection),
                  ENGINE_ENUM_VALUE(Protocol), ENGINE_ENUM_VALUE(DataProcessing))
