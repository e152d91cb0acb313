#include "engine/services/private/FormBody.h"

#include <curl/curl.h>

#include <climits>

namespace engine {
namespace {

void AppendEscaped(std::string& out, const std::string& text) {
    if (text.empty()) return;
    // The handle argument has been ignored since libcurl 7.82; escaping needs no transfer.
    const int length = text.size() > static_cast<size_t>(INT_MAX) ? INT_MAX : static_cast<int>(text.size());
    char* escaped = curl_easy_escape(nullptr, text.data(), length);
    if (!escaped) return;
    out += escaped;
    curl_free(escaped);
}

} // namespace

std::string EncodeForm(const std::vector<FormField>& fields) {
    std::string body;
    for (const FormField& field : fields) {
        if (!body.empty()) body.push_back('&');
        AppendEscaped(body, field.Name);
        body.push_back('=');
        AppendEscaped(body, field.Value);
    }
    return body;
}

} // namespace engine
