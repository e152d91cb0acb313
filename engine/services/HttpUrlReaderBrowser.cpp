#include "engine/services/HttpUrlReader.h"

#include <emscripten/emscripten.h>

#include <cstdlib>

namespace engine {
namespace {

// The browser's own URL parser (the one its fetch uses). Hands back
// "scheme\nhost\nport\npath" in a malloc'd string, or "!reason".
EM_JS(char*, survival_read_url, (const char* text), {
    let out;
    try {
        const url = new URL(UTF8ToString(text));
        // The parser lower-cases the scheme and ends it with ':'.
        out = [url.protocol.replace(/:$/, ""), url.hostname, url.port, url.pathname].join("\n");
    } catch (e) {
        out = "!" + String(e.message || e).split("\n")[0];
    }
    const size = lengthBytesUTF8(out) + 1;
    const copy = _malloc(size);
    stringToUTF8(out, copy, size);
    return copy;
});

} // namespace

Status ReadUrlParts(const std::string& text, HttpUrl& parts) {
    char* answer = survival_read_url(text.c_str());
    const std::string reply(answer ? answer : "!out of memory");
    std::free(answer);
    if (!reply.empty() && reply.front() == '!') {
        return Failure(reply.substr(1));
    }
    std::string* fields[] = {&parts.Scheme, &parts.Host, &parts.Port, &parts.Path};
    size_t start = 0;
    for (std::string* field : fields) {
        const size_t end = reply.find('\n', start);
        *field = reply.substr(start, end == std::string::npos ? std::string::npos : end - start);
        start = end == std::string::npos ? reply.size() : end + 1;
    }
    return Ok();
}

} // namespace engine
