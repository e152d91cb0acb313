#include "engine/services/HttpUrl.h"

#include "engine/services/HttpUrlReader.h"

#include <fmt/format.h>

namespace engine {
namespace {

std::optional<HttpUrl> Refuse(std::string* why, std::string reason) {
    if (why) *why = std::move(reason);
    return std::nullopt;
}

// libcurl passes bytes beyond ASCII through in hosts and paths; a log line
// gets them percent-encoded, so it stays one line of plain text.
void AppendForLog(std::string& out, std::string_view text) {
    for (const char c : text) {
        if (c > 0x20 && c < 0x7f) {
            out.push_back(c);
        } else {
            out += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        }
    }
}

} // namespace

std::string HttpUrl::ForLog() const {
    std::string text;
    AppendForLog(text, Host);
    if (!Port.empty()) {
        text.push_back(':');
        AppendForLog(text, Port);
    }
    AppendForLog(text, Path);
    return text;
}

std::optional<HttpUrl> ParseHttpUrl(std::string_view text, std::string* why) {
    if (text.empty()) return Refuse(why, "the address is empty");
    // The parsers read C strings: an embedded NUL would silently cut the address short.
    if (text.find('\0') != std::string_view::npos) return Refuse(why, "the address contains a NUL character");
    HttpUrl parts;
    std::string error;
    if (!ReadUrlParts(std::string(text), parts, &error))
        return Refuse(why, fmt::format("it is not a URL ({})", error));
    if (parts.Scheme != "http" && parts.Scheme != "https")
        return Refuse(why, fmt::format("only http and https addresses are allowed, not '{}'", parts.Scheme));
    if (parts.Host.empty()) return Refuse(why, "the address names no host");
    // assign(1, '/') rather than = "/": GCC 12 at -O3 warns falsely (-Wrestrict) on the latter here.
    if (parts.Path.empty()) parts.Path.assign(1, '/');
    return parts;
}

std::string JoinUrl(std::string_view base, std::string_view path) {
    while (!base.empty() && base.back() == '/')
        base.remove_suffix(1);
    while (!path.empty() && path.front() == '/')
        path.remove_prefix(1);
    return fmt::format("{}/{}", base, path);
}

} // namespace engine
