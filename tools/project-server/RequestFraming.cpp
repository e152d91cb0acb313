/*
 * Finds where the first request in a buffer ends without consuming anything, so it can be called
 * again from the start as bytes arrive. It looks for the blank line, scans the header lines for
 * the body's length, then compares that with what is there. Doubtful framing is handed on as
 * HeadersOnly.
 */
#include "tools/project-server/RequestFraming.h"

#include <cctype>
#include <charconv>

namespace project_server {
namespace {

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

} // namespace

FramedRequest FrameRequest(std::string_view bytes, size_t maxHeaderBytes, size_t maxBodyBytes) {
    const size_t blank = bytes.find("\r\n\r\n");
    if (blank == std::string_view::npos || blank + 4 > maxHeaderBytes) {
        // Without a blank line, exactly maxHeaderBytes bytes is still Incomplete; one more is
        // TooLarge.
        const bool over = (blank == std::string_view::npos ? bytes.size() : blank + 4) > maxHeaderBytes;
        return {over ? Framing::TooLarge : Framing::Incomplete, 0};
    }
    const size_t headerLength = blank + 4;
    const std::string_view headers = bytes.substr(0, blank);
    bool announced = false;
    size_t bodyLength = 0;
    // Line by line after the request line; a line without a colon is the reader's to refuse.
    size_t at = headers.find("\r\n");
    while (at != std::string_view::npos) {
        const size_t start = at + 2;
        const size_t end = headers.find("\r\n", start);
        const std::string_view line = headers.substr(start, end == std::string_view::npos ? end : end - start);
        // Advanced before the `continue`s below, which would otherwise loop on the same line.
        at = end;
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        const std::string_view name = line.substr(0, colon);
        const std::string_view value = Trimmed(line.substr(colon + 1));
        if (SameName(name, "Transfer-Encoding")) return {Framing::HeadersOnly, headerLength};
        if (!SameName(name, "Content-Length")) continue;
        size_t length = 0;
        // from_chars takes digits only here: an empty value, "-1", "12x" or an overflowing number
        // fails the next test.
        const auto [stop, error] = std::from_chars(value.data(), value.data() + value.size(), length);
        // Unreadable, or given twice with two values: the reader decides.
        if (error != std::errc() || stop != value.data() + value.size() || (announced && length != bodyLength))
            return {Framing::HeadersOnly, headerLength};
        announced = true;
        bodyLength = length;
    }
    if (bodyLength > maxBodyBytes) return {Framing::HeadersOnly, headerLength};
    // With 40 header bytes and Content-Length 10, 45 bytes are Incomplete; 50 or 60 are Complete
    // with Length 50. Subtracting cannot wrap, as the headers are already in `bytes`.
    if (bytes.size() - headerLength < bodyLength) return {Framing::Incomplete, 0};
    return {Framing::Complete, headerLength + bodyLength};
}

} // namespace project_server
