#pragma once
// Recognises a response's status line among the header lines a transfer
// receives ("HTTP/1.1 404 Not Found", "HTTP/2 500"). The line becomes a
// protocol error's text, which callers log, so it is cleaned here: only
// printable ASCII is kept and the length is bounded, and a hostile server
// cannot write extra lines into the log through its reason phrase.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct HttpStatusLine {
    std::string Version; // "HTTP/1.1", "HTTP/2"
    int Code = 0;        // 100 to 999
    std::string Reason;  // may be empty (HTTP/2 sends none)

    // "HTTP/1.1 404 Not Found", or "HTTP/2 404" without a reason.
    std::string Text() const;
};

// The status line's parts, or none when the header line is not a status line.
std::optional<HttpStatusLine> ParseStatusLine(std::string_view line);

} // namespace engine
