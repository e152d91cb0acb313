#include "tools/project-server/PageRevalidation.h"

#include <fmt/format.h>

#include <cstdint>

namespace project_server {
namespace {

// FNV-1a over the bytes: not a digest against an attacker (the page files
// are the server's own), only a change detector that is the same in every
// run of the server, so a restart does not invalidate the browser's copy.
uint64_t Fnv1a(std::string_view bytes) {
    uint64_t hash = 14695981039346656037ull;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

} // namespace

// If-None-Match is a list of tags; a weak one ("W/...") matches by its tag.
bool IfNoneMatchNames(std::string_view list, std::string_view tag) {
    while (!list.empty()) {
        const size_t comma = list.find(',');
        std::string_view item = Trimmed(list.substr(0, comma));
        if (item == "*") return true;
        if (item.substr(0, 2) == "W/") item.remove_prefix(2);
        if (item == tag) return true;
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return false;
}

std::string PageFileTag(std::string_view bytes) {
    return fmt::format("\"{:016x}-{:x}\"", Fnv1a(bytes), bytes.size());
}

void AnswerUnchangedPageFile(const httplib::Request& request, httplib::Response& response) {
    // Ranges are answered as they come: a partial reply has no single tag here.
    if (response.status != 200) return;
    const std::string tag = PageFileTag(response.body);
    response.set_header("ETag", tag);
    response.set_header("Cache-Control", "no-cache");
    if (request.has_header("If-None-Match") && IfNoneMatchNames(request.get_header_value("If-None-Match"), tag)) {
        response.status = 304;
        response.body.clear();
    }
}

} // namespace project_server
