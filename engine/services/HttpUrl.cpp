#include "engine/services/HttpUrl.h"

#include "engine/services/HttpUrlReader.h"

#include <fmt/format.h>

namespace engine {
namespace {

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

Result<HttpUrl> ParseHttpUrl(std::string_view text) {
    if (text.empty()) return Failure("the address is empty");
    // The parsers read C strings: an embedded NUL would silently cut the address short.
    if (text.find('\0') != std::string_view::npos) return Failure("the address contains a NUL character");
    HttpUrl parts;
    if (const Status read = ReadUrlParts(std::string(text), parts); !read)
        return Failure(fmt::format("it is not a URL ({})", read.Reason()));
    if (parts.Scheme != "http" && parts.Scheme != "https")
        return Failure(fmt::format("only http and https addresses are allowed, not '{}'", parts.Scheme));
    if (parts.Host.empty()) return Failure("the address names no host");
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
