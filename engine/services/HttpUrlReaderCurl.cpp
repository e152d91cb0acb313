/*
 * Reads an address through libcurl's URL parser, reached through a table of its functions that may
 * be unavailable.
 */
#include "engine/services/HttpUrlReader.h"

#include "engine/services/private/CurlLibrary.h"

#include <memory>
#include <optional>

namespace engine {
namespace {

struct UrlDeleter {
    // A handle exists only once Curl() has returned the library, hence no null check.
    void operator()(CURLU* url) const { Curl(nullptr)->curl_url_cleanup(url); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlDeleter>;

std::string Part(const CurlLibrary& curl, CURLU* url, CURLUPart part) {
    char* value = nullptr;
    if (curl.curl_url_get(url, part, &value, 0) != CURLUE_OK || !value) return {};
    std::string text(value);
    // The text belongs to libcurl and must be released by its own function, after the copy.
    curl.curl_free(value);
    return text;
}

} // namespace

Status ReadUrlParts(const std::string& text, HttpUrl& parts) {
    std::string why;
    const CurlLibrary* curl = Curl(&why);
    if (!curl) return Failure("addresses cannot be read: " + why);
    UrlHandle url(curl->curl_url());
    if (!url) {
        return Failure("out of memory");
    }
    if (const CURLUcode code = curl->curl_url_set(url.get(), CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME);
        code != CURLUE_OK) {
        return Failure(curl->curl_url_strerror(code));
    }
    parts.Scheme = Part(*curl, url.get(), CURLUPART_SCHEME);
    parts.Host = Part(*curl, url.get(), CURLUPART_HOST);
    parts.Port = Part(*curl, url.get(), CURLUPART_PORT);
    parts.Path = Part(*curl, url.get(), CURLUPART_PATH);
    return Ok();
}

} // namespace engine
