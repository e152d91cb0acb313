#pragma once
// What an endpoint answers, independent of the HTTP library: the server turns
// it into a response (or, under an injected fault, into something worse).

#include <string>

namespace project_server {

struct Reply {
    int Status = 200;
    std::string ContentType = "text/plain";
    std::string Body;
};

inline Reply TextReply(std::string body) {
    return Reply{200, "text/plain", std::move(body)};
}
inline Reply JsonReply(std::string body) {
    return Reply{200, "application/json", std::move(body)};
}

} // namespace project_server
