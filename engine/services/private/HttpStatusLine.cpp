/*
 * Splits a header line at its first space into a version and the rest, checking each piece before
 * using it. Any mismatch gives nullopt, so an ordinary header such as a content type is passed
 * over.
 */
#include "engine/services/private/HttpStatusLine.h"

#include <fmt/format.h>

namespace engine {
namespace {

constexpr size_t MaxReasonLength = 120;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

std::string HttpStatusLine::Text() const {
    return Reason.empty() ? fmt::format("{} {}", Version, Code)
                          : fmt::format("{} {} {}", Version, Code, Reason);
}

std::optional<HttpStatusLine> ParseStatusLine(std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);
    if (!line.starts_with("HTTP/")) return std::nullopt;
    const size_t space = line.find(' ');
    // A space at index 5 means nothing follows the slash, as in "HTTP/ 200".
    if (space == std::string_view::npos || space == 5) return std::nullopt;
    HttpStatusLine status;
    status.Version = std::string(line.substr(0, space));
    for (char c : status.Version.substr(5)) {
        if (!IsDigit(c) && c != '.') return std::nullopt;
    }
    const std::string_view rest = line.substr(space + 1);
    if (rest.size() < 3 || !IsDigit(rest[0]) || !IsDigit(rest[1]) || !IsDigit(rest[2])) return std::nullopt;
    // Without this, "2000" would be read as code 200.
    if (rest.size() > 3 && rest[3] != ' ') return std::nullopt;
    status.Code = (rest[0] - '0') * 100 + (rest[1] - '0') * 10 + (rest[2] - '0');
    // Three digits already cap the code at 999; this turns away values such as 099.
    if (status.Code < 100) return std::nullopt;
    if (rest.size() > 4) {
        for (char c : rest.substr(4)) {
            // The limit counts characters kept, not characters read, so dropped bytes do not use
            // it up.
            if (status.Reason.size() >= MaxReasonLength) break;
            // Printable ASCII only: a control character or a newline never reaches a log line.
            if (c >= 0x20 && c < 0x7f) status.Reason.push_back(c);
        }
        while (!status.Reason.empty() && status.Reason.back() == ' ')
            status.Reason.pop_back();
    }
    return status;
}

} // namespace engine
