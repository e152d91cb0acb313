#pragma once
// The game's page files carry a validator: each is answered with an ETag
// made from its bytes and "Cache-Control: no-cache", so a browser loading
// the game again asks whether its copy is current and, when it is, gets 304
// with no body and keeps its copy: the download and the wasm compilation
// (which the browser caches with the file) are then not repeated, and a new
// build is still seen at once.

#include <httplib.h>

#include <string>
#include <string_view>

namespace project_server {

// The tag of these bytes (a quoted strong validator).
std::string PageFileTag(std::string_view bytes);

// Whether an If-None-Match list (outside input) names `tag`, also weakly, or is "*".
bool IfNoneMatchNames(std::string_view list, std::string_view tag);

// For the server's file-request hook: tags a served file and turns it into
// 304 when the request's If-None-Match names its tag (or "*").
void AnswerUnchangedPageFile(const httplib::Request& request, httplib::Response& response);

} // namespace project_server
