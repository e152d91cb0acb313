/*
 * Decides whether a redirect may be followed, running its checks in order and returning the text
 * of the first one that fails, or nullopt when all pass.
 */
#include "engine/services/private/HttpRedirect.h"

#include "engine/services/HttpUrl.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

std::string Lower(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for the negative values a
    // plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// "http://a" and "http://a:80" are one address.
std::string PortOf(const HttpUrl& url) {
    if (!url.Port.empty()) return url.Port;
    return url.Scheme == "https" ? "443" : "80";
}

} // namespace

std::optional<std::string> RedirectRefusal(HttpMethod method, std::string_view from, std::string_view to) {
    const auto target = ParseHttpUrl(to);
    // The target is parsed first because every later refusal that names it needs the parsed form
    // for ForLog.
    if (!target)
        return fmt::format("the redirect goes to an address that is not supported ({})", target.Reason());
    if (method == HttpMethod::PostForm)
        return fmt::format("a form post is not redirected (the server sent it on to {})", target->ForLog());
    const auto origin = ParseHttpUrl(from);
    if (!origin) return std::string("the redirect comes from an address that is not supported");
    if (origin->Scheme == "https" && target->Scheme != "https")
        return fmt::format("the redirect from https down to http ({}) was refused", target->ForLog());
    // Under http, host A without a port and host a with port 80 match, while port 8080 is refused.
    // A step up from http to https is refused here too, since the schemes differ.
    if (origin->Scheme != target->Scheme || Lower(origin->Host) != Lower(target->Host) ||
        PortOf(*origin) != PortOf(*target))
        return fmt::format("the redirect to another address ({}) was refused", target->ForLog());
    return std::nullopt;
}

} // namespace engine
