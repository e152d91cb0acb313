#include "engine/services/HttpUrl.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <memory>

namespace engine {
namespace {

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlDeleter>;

std::optional<std::string> Part(CURLU* url, CURLUPart part) {
    char* value = nullptr;
    if (curl_url_get(url, part, &value, 0) != CURLUE_OK || !value) return std::nullopt;
    std::string text(value);
    curl_free(value);
    return text;
}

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
    // libcurl reads a C string: an embedded NUL would silently cut the address short.
    if (text.find('\0') != std::string_view::npos) return Refuse(why, "the address contains a NUL character");
    UrlHandle url(curl_url());
    if (!url) return Refuse(why, "out of memory");
    const std::string copy(text);
    // Any scheme is parsed, so another one is refused by name below rather than as malformed.
    if (const CURLUcode code = curl_url_set(url.get(), CURLUPART_URL, copy.c_str(), CURLU_NON_SUPPORT_SCHEME);
        code != CURLUE_OK)
        return Refuse(why, fmt::format("it is not a URL ({})", curl_url_strerror(code)));
    HttpUrl parts;
    parts.Scheme = Part(url.get(), CURLUPART_SCHEME).value_or("");
    if (parts.Scheme != "http" && parts.Scheme != "https")
        return Refuse(why, fmt::format("only http and https addresses are allowed, not '{}'", parts.Scheme));
    parts.Host = Part(url.get(), CURLUPART_HOST).value_or("");
    if (parts.Host.empty()) return Refuse(why, "the address names no host");
    parts.Port = Part(url.get(), CURLUPART_PORT).value_or("");
    parts.Path = Part(url.get(), CURLUPART_PATH).value_or("");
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
