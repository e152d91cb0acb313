#include "engine/services/HttpUrlReader.h"

#include <curl/curl.h>

#include <memory>
#include <optional>

namespace engine {
namespace {

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlDeleter>;

std::string Part(CURLU* url, CURLUPart part) {
    char* value = nullptr;
    if (curl_url_get(url, part, &value, 0) != CURLUE_OK || !value) return {};
    std::string text(value);
    curl_free(value);
    return text;
}

} // namespace

Status ReadUrlParts(const std::string& text, HttpUrl& parts) {
    UrlHandle url(curl_url());
    if (!url) {
        return Failure("out of memory");
    }
    if (const CURLUcode code = curl_url_set(url.get(), CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME);
        code != CURLUE_OK) {
        return Failure(curl_url_strerror(code));
    }
    parts.Scheme = Part(url.get(), CURLUPART_SCHEME);
    parts.Host = Part(url.get(), CURLUPART_HOST);
    parts.Port = Part(url.get(), CURLUPART_PORT);
    parts.Path = Part(url.get(), CURLUPART_PATH);
    return Ok();
}

} // namespace engine
