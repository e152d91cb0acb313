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

bool ReadUrlParts(const std::string& text, HttpUrl& parts, std::string* error) {
    UrlHandle url(curl_url());
    if (!url) {
        if (error) *error = "out of memory";
        return false;
    }
    if (const CURLUcode code = curl_url_set(url.get(), CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME);
        code != CURLUE_OK) {
        if (error) *error = curl_url_strerror(code);
        return false;
    }
    parts.Scheme = Part(url.get(), CURLUPART_SCHEME);
    parts.Host = Part(url.get(), CURLUPART_HOST);
    parts.Port = Part(url.get(), CURLUPART_PORT);
    parts.Path = Part(url.get(), CURLUPART_PATH);
    return true;
}

} // namespace engine
