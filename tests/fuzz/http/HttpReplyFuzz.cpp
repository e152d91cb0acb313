// Fuzz target for what the HTTP client reads from outside: the header lines
// a server sends (status lines among them, whose cleaned text becomes error
// text and reaches the log), the addresses it is given (settings, redirects'
// targets as typed, the command line), the server address joined with a
// path, form encoding, and the size cap. The input's first byte picks the
// reader, the rest is its text; each reader's promises are checked and a
// broken one traps. It needs the engine_services library (and so libcurl
// and fmt) and nothing else.

#include "engine/services/private/CappedBody.h"
#include "engine/services/private/FormBody.h"
#include "engine/services/private/HttpStatusLine.h"
#include "engine/services/HttpUrl.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

void Check(bool promise) {
    if (!promise) __builtin_trap();
}

bool Printable(std::string_view text) {
    for (char c : text) {
        if (c < 0x20 || c >= 0x7f) return false;
    }
    return true;
}

void StatusLines(std::string_view text) {
    // A transfer sees the header block one line at a time.
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = text.find('\n', start);
        const std::string_view line =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start + 1);
        if (const auto status = engine::ParseStatusLine(line)) {
            Check(status->Code >= 100 && status->Code <= 999);
            Check(status->Reason.size() <= 120);
            Check(Printable(status->Text()));
            Check(status->Text().starts_with("HTTP/"));
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
}

void Addresses(std::string_view text) {
    const auto url = engine::ParseHttpUrl(text);
    if (url) {
        Check(url->Scheme == "http" || url->Scheme == "https");
        Check(!url->Host.empty());
        Check(!url->Path.empty() && url->Path.front() == '/');
        const std::string forLog = url->ForLog();
        // A log line names host and path only: never the query, fragment or user part.
        Check(forLog.find('?') == std::string::npos && forLog.find('#') == std::string::npos);
        Check(forLog.find('@') == std::string::npos || url->Path.find('@') != std::string::npos);
        Check(Printable(forLog));
        // What was accepted stays accepted once joined with a plain path.
        const std::string joined =
            engine::JoinUrl(text.substr(0, text.find_first_of("?#")), "/pfk/fetchproject.php");
        Check(engine::ParseHttpUrl(joined).IsOk());
    } else {
        Check(!url.Reason().empty());
    }
}

void Forms(std::string_view text) {
    // Fields separated by newlines, name and value by the first tab.
    std::vector<engine::FormField> fields;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        const size_t tab = line.find('\t');
        fields.push_back({std::string(line.substr(0, tab)),
                          tab == std::string_view::npos ? std::string() : std::string(line.substr(tab + 1))});
        start = end + 1;
    }
    const std::string body = engine::EncodeForm(fields);
    size_t separators = 0;
    for (char c : body) {
        const bool unreserved = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        Check(unreserved || c == '%' || c == '&' || c == '=');
        separators += c == '&' || c == '=';
    }
    // Every field adds exactly one '=' and all but the first one '&'; nothing in a value adds more.
    Check(separators == (fields.empty() ? 0 : 2 * fields.size() - 1));
}

void Bodies(std::string_view text) {
    engine::CappedBody body(64);
    size_t taken = 0;
    for (size_t i = 0; i < text.size(); i += 7) {
        const std::string_view piece = text.substr(i, 7);
        if (body.Append(piece)) taken += piece.size();
        Check(body.Size() <= body.Cap());
    }
    Check(body.Size() == taken);
    Check(body.Exceeded() == (taken < text.size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 4) {
    case 0:
        StatusLines(text);
        break;
    case 1:
        Addresses(text);
        break;
    case 2:
        Forms(text);
        break;
    default:
        Bodies(text);
        break;
    }
    return 0;
}
