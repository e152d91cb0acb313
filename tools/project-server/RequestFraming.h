#pragma once
// Where the first HTTP request among a connection's bytes ends, read only as
// far as needed to tell whether it has all arrived: the header block up to
// its blank line, then as many body bytes as its Content-Length announces.
// The connection front (ConnectionFront.h) holds a connection until then, so
// no request thread waits on a slow or silent client. Anything unusual is
// left to the HTTP library to answer (its reader is the one that counts).

#include <cstddef>
#include <string_view>

namespace project_server {

enum class Framing {
    Incomplete, // more bytes are needed
    Complete,   // the whole request is here: Length bytes
    HeadersOnly, // the headers are here (Length bytes); the body is the reader's to take or refuse
    TooLarge,   // no end of the headers within the limit
};

struct FramedRequest {
    Framing State = Framing::Incomplete;
    size_t Length = 0;
};

// `maxBodyBytes`: a longer announced body is left to the reader (which refuses it).
FramedRequest FrameRequest(std::string_view bytes, size_t maxHeaderBytes, size_t maxBodyBytes);

} // namespace project_server
